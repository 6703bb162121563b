// What the commands share: the usage error, the checks of numbers and choices where they are
// read, the birth as the pages' boxes hold it (--date, --time, --sex, --lunar, --now, --json,
// --pdf), "now" as the clock's year in China, JSON output and the PDF writer.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/BirthMoment.h"
#include "chart/ChartFigure.h"
#include "chart/SavedBirths.h"

namespace qinghe {
class UserDb;
}

namespace qinghe::cli {

// A usage error found while a command runs (options that do not go together): the command
// prints its synopsis and exits 2, as for an argument that does not read.
struct Usage {
    std::string message;
};

// Runs a command on the values its arguments were read into; returns the exit status.
using Runner = std::function<int()>;

// The end of a refusal, naming what was given: "，不是“abc”".
std::string NotText(const std::string& text);

// A whole number from `min` to `max`, checked on the text before it is converted: "须是整数，
// 不是“x”", "须在1到12之间，不是“13”".
CLI::Validator WholeNumber(int min, int max);

// "a、b或c".
std::string SaidList(const std::vector<std::string>& items);

// One of `choices` exactly: "须是男或女，不是“x”".
CLI::Validator OneOf(std::initializer_list<std::string_view> choices);

// A date's form, three parts between two dashes (the parts are read by the command): "须是
// 年-月-日，如2025-03-08，不是“x”". `form` is the value's name in the help.
CLI::Validator DateForm(const std::string& form);

// One character, blanks around it taken off (a transform: it changes the value): "须是一个字，
// 不是“明亮”".
CLI::Validator OneCharacter();

// Five elements as the pages name them, one or more of 金木水火土: "须由金、木、水、火、土写成，
// 不是“x”".
CLI::Validator FiveElements();

// The boxes of a page for YEAR-MONTH-DAY (Gregorian, or lunar with `lunar`) and HH:MM (already
// checked): the hour item ("午 12") and the minute as typed.
BirthInput BirthInputOf(const std::string& date, const std::string& time, const std::string& sex,
                        bool lunar);

// The user's database as the window uses it, what the user must be told of it (a damaged file
// set aside, a read-only one) on stderr. InputRefused when it cannot be opened.
std::unique_ptr<UserDb> OpenUserDataForTerminal();

// The current year in China Standard Time.
int CurrentYear();

// The birth options the report commands share: --date, --time and --sex (required), --lunar,
// --now YEAR, --day-starts 0|23, the birthplace (--place NAME, or --longitude DEG [--tz ZONE])
// and --json or --pdf FILE.
struct BirthOptions {
    std::string date, time, sex, dayStarts = "0", place, longitude, zone = "Asia/Shanghai", pdf;
    std::string yong, xi;  // 用神 and 喜神 set by hand
    std::string baby;      // a saved birth (宝宝档案) in place of the options of the birth
    bool lunar = false, leap = false, json = false;
    std::optional<int> now;
    std::optional<Birth> babyBirth;  // the saved birth --baby names, once Resolve read it

    // The options and --sex (required unless --baby), --now, --json and --pdf.
    void Declare(CLI::App& app);
    // Only --date, --time, --lunar, --leap, the birthplace, --day-starts and --baby, the date
    // and time required unless --baby names a saved birth (with `required`) or all optional,
    // the date and time together; returns --date.
    CLI::Option* DeclareMoment(CLI::App& app, bool required);
    // Run first by the command: reads the saved birth of --baby (InputRefused naming the saved
    // ones when there is none), or else throws Usage for a required option missing ("--sex is
    // required", "--date is required").
    void Resolve();
    // The boxes a page would hold for these options, with the 子-hour rule and the birthplace,
    // or the saved birth's.
    BirthInput Input() const;

    // What Resolve requires: set by Declare and DeclareMoment, cleared by a command that
    // checks them itself.
    bool momentRequired = false, sexRequired = false;
    // --now, otherwise the current year.
    int Year() const { return now.value_or(CurrentYear()); }
};

// A report the command writes as a PDF file (--pdf) rather than to stdout.
struct PdfReport {
    std::string path, title;
    std::optional<ChartFigure> figure;  // the chart, drawn above the lines
    std::vector<std::string> lines;
    std::vector<std::string> birth;     // PrintedBirthLines, under the title
    std::vector<std::string> meanings;  // NameMeaningLines of a name report, at the end
};

// The program's PDF writer: qinghe-cli sets it at start (it alone links Qt's GUI module); a
// writer throws ReportSaveError when the file cannot be written.
void SetPdfWriter(std::function<void(const PdfReport&)> writer);
// Writes `report` with the program's writer; refuses (InputRefused) when there is none.
void WritePdf(const PdfReport& report);

// The text of a file given on the command line (`what` names it in messages: "诗词文件"):
// UTF-8 text, refused with InputRefused when it is not a regular file (a folder, a device, a
// FIFO), cannot be read, holds more than `limit` bytes (ReadInputFile), or holds NUL bytes or
// bytes that are not UTF-8 (a binary file).
std::string TextFileOf(const std::string& file, const std::string& what, std::size_t limit);

// The limits of the files given on the command line: the chosen poems and a list of names.
inline constexpr std::size_t kPoemFileLimit = 16u << 20, kNameFileLimit = 1u << 20;

// One line of JSON; text that is not UTF-8 is written with U+FFFD in its place.
std::string JsonLine(const nlohmann::ordered_json& value);

}  // namespace qinghe::cli
