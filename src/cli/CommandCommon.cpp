// Helpers of the commands.
#include "cli/CommandCommon.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/Utf8.h"
#include "chart/Places.h"
#include "chart/TrueSolarTime.h"
#include "generation/KeptStore.h"

namespace qinghe::cli {

// When no database comes back, the last note becomes the refusal, or empty text if there are no
// notes. Otherwise every note goes to stderr before the database is handed over.
std::unique_ptr<UserDb> OpenUserDataForTerminal() {
    UserData data = OpenUserData(UserDbPath(), KeptStorePath());
    if (data.db == nullptr) throw InputRefused(data.notes.empty() ? "" : data.notes.back());
    for (const std::string& note : data.notes) std::fprintf(stderr, "%s\n", note.c_str());
    return std::move(data.db);
}

namespace {

// The years "now" may be: the charts cover births of 1900-2100, and an age is counted to now.
constexpr int kFirstNowYear = 1900;
constexpr int kLastNowYear = 2200;

// Only a whole text that is one int passes: "12a", "" and a number past int's range fail. On
// failure from_chars leaves value as it was, so a caller keeps its starting value.
bool Number(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Degrees east of Greenwich, -180 to 180.
CLI::Validator Degrees() {
    // Under CLI11 a validator returns empty text to accept and a message to refuse. "DEG" is the
    // type name the help shows.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // LongitudeOfText reads fixed notation and nothing is trimmed here, so "1e2" and "
            // 87.6" are both refused.
            if (!LongitudeOfText(text)) return "须是东经度数，-180到180，如87.6" + NotText(text);
            return {};
        },
        "DEG");
}

}  // namespace

// The tail of every message here, e.g. "须是整数，不是“abc”".
std::string NotText(const std::string& text) {
    return "，不是“" + text + "”";
}

CLI::Validator WholeNumber(int min, int max) {
    // The help's type name: (INT_MIN, INT_MAX) gives "INT", (1, INT_MAX) gives "INT>=1", and
    // (1900, 2200) gives "1900-2200".
    const std::string range = min == INT_MIN && max == INT_MAX ? "INT"
                              : max == INT_MAX                 ? "INT>=" + std::to_string(min)
                                               : std::to_string(min) + "-" + std::to_string(max);
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            int value = 0;
            if (!Number(text, value)) return "须是整数" + NotText(text);
            // With an upper bound the message names both ends, e.g. 2300 against 1900-2200 gives
            // "须在1900到2200之间，不是“2300”".
            if (value < min || value > max)
                return (max == INT_MAX
                            ? "须不小于" + std::to_string(min)
                            : "须在" + std::to_string(min) + "到" + std::to_string(max) + "之间") +
                       NotText(text);
            return {};
        },
        range);
}

// Joins items for a message: {男, 女} gives "男或女", {木, 火, 土} gives "木、火或土". One item stands alone,
// and none gives "".
std::string SaidList(const std::vector<std::string>& items) {
    std::string said;
    for (std::size_t i = 0; i < items.size(); ++i)
        said += (i == 0 ? "" : i + 1 == items.size() ? "或" : "、") + items[i];
    return said;
}

CLI::Validator OneOf(std::initializer_list<std::string_view> choices) {
    const std::vector<std::string> list(choices.begin(), choices.end());
    std::string shown;
    // The choices joined by "/" ("男/女") become the type name in the help.
    for (const std::string& choice : list) shown += (shown.empty() ? "" : "/") + choice;
    return CLI::Validator(
        [list](std::string& text) -> std::string {
            // The match is exact with no trimming, so " 男" is refused.
            if (std::find(list.begin(), list.end(), text) != list.end()) return {};
            return "须是" + SaidList(list) + NotText(text);
        },
        shown);
}

CLI::Validator DateForm(const std::string& form) {
    return CLI::Validator(
        [form](std::string& text) -> std::string {
            // Only two hyphens are required: "2025-03" is refused and "2025-13-40" passes here.
            const std::size_t d1 = text.find('-');
            if (d1 == std::string::npos || text.find('-', d1 + 1) == std::string::npos)
                return "须是年-月-日，如2025-03-08" + NotText(text);
            return {};
        },
        form);
}

CLI::Validator OneCharacter() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Characters are counted as UTF-8 characters, so "金" passes and "金木" does not.
            const std::string trimmed = Trim(text);
            if (Utf8Chars(trimmed).size() != 1) return "须是一个字" + NotText(text);
            // The trimmed text is written back, so the option stores it without blanks.
            text = trimmed;
            return {};
        },
        "CHAR");
}

CLI::Validator FiveElements() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Characters may repeat, as in "金金". The loop passes a blank text, so the empty case
            // is refused after it.
            const std::vector<std::string> chars = Utf8Chars(Trim(text));
            for (const std::string& c : chars)
                if (std::string_view("金木水火土").find(c) == std::string_view::npos)
                    return "须由金、木、水、火、土写成" + NotText(text);
            if (chars.empty()) return "须由金、木、水、火、土写成" + NotText("");
            return {};
        },
        "金木水火土");
}

// This relies on the validators having run: the date has two hyphens and the time is H:MM with the
// hour 0 to 23, so the hour is a valid index. For example, "2012-2-9" and "7:05" give year "2012",
// month "2", day "9", kHourItems[7] and minute "05", each kept as typed.
BirthInput BirthInputOf(const std::string& date, const std::string& time, const std::string& sex,
                        bool lunar) {
    const std::size_t colon = time.find(':');
    int hour = 0;
    Number(std::string_view(time).substr(0, colon), hour);

    BirthInput input;
    input.sex = SexOfText(sex).value_or(Sex::Male);  // checked where it was read
    input.calendarKind = lunar ? 1 : 0;
    // The second hyphen is searched for only after the first.
    const std::size_t d1 = date.find('-'), d2 = date.find('-', d1 + 1);
    input.year = date.substr(0, d1);
    input.month = date.substr(d1 + 1, d2 - d1 - 1);
    input.day = date.substr(d2 + 1);
    input.hourText = kHourItems[hour];
    input.minute = time.substr(colon + 1);
    return input;
}

int CurrentYear() {
    // Eight hours are added to UTC, so the year turns at midnight China Standard Time: 16:30 UTC
    // on 31 December already counts as the next year.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now() +
                                                             std::chrono::hours(8));
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

// The moment is declared required, and DeclareMoment turns that into momentRequired for Resolve.
// The sex also comes from the saved birth, so --sex cannot be given with --baby.
void BirthOptions::Declare(CLI::App& app) {
    DeclareMoment(app, true);
    // Anything but 男 once counted as 女 in the chart: the luck ran the wrong way.
    sexRequired = true;
    app.add_option("--sex", sex, "the child's sex")
        ->check(OneOf({"男", "女"}))
        ->excludes(app.get_option("--baby"));
    app.add_option("--now", now, "the year ages are counted to (default: this year)")
        ->check(WholeNumber(kFirstNowYear, kLastNowYear));
    auto* jsonOption =
        app.add_flag("--json", json, "the figures as one JSON object instead of the report");
    // The PDF and the JSON object are two alternative outputs, so they exclude each other. An
    // empty file name is refused.
    app.add_option("--pdf", pdf,
                   "write the report to FILE as an A4 PDF instead of printing it (- for stdout)")
        ->type_name("FILE")
        ->excludes(jsonOption)
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return text.empty() ? std::string("须是文件名") : std::string();
            },
            "FILE"));
}

// Returns the date option so a caller can tie further options to it.
CLI::Option* BirthOptions::DeclareMoment(CLI::App& app, bool required) {
    // The date's parts are read as the page reads its boxes, with the page's messages; here
    // only its form is checked.
    auto* dateOption =
        app.add_option("--date", date, "the birth date, YEAR-MONTH-DAY (lunar with --lunar)")
            ->required(required)
            ->check(DateForm("YEAR-MONTH-DAY"));
    auto* timeOption =
        app.add_option("--time", time, "the birth time, HH:MM, as the clocks showed it")
            ->required(required)
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    // The hour may be one digit: "7:05" passes, while "24:00", "7" and "7:60" are
                    // refused.
                    const std::size_t colon = text.find(':');
                    int hour = -1, minute = -1;
                    if (colon == std::string::npos ||
                        !Number(std::string_view(text).substr(0, colon), hour) ||
                        !Number(std::string_view(text).substr(colon + 1), minute) || hour < 0 ||
                        hour > 23 || minute < 0 || minute > 59)
                        return "须是时:分，0:00到23:59" + NotText(text);
                    return {};
                },
                "HH:MM"));
    auto* lunarOption = app.add_flag("--lunar", lunar,
                                     "the date is a lunar date (month and day of the lunar year)");
    app.add_flag("--leap", leap, "the lunar month is the leap month (闰) of that number")
        ->needs(lunarOption);
    // A blank name is refused, but the text is kept as typed; its meaning is read later.
    auto* placeOption =
        app.add_option("--place", place, "the birthplace: a county, city or province of China")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    return Trim(text).empty() ? "须是地名" + NotText(text) : "";
                },
                "NAME"));
    // A birthplace is given either by name or by longitude, never both.
    auto* longitudeOption =
        app.add_option("--longitude", longitude, "the birthplace's longitude, degrees east")
            ->check(Degrees())
            ->excludes(placeOption);
    // --tz is checked against the system's time-zone database and means something only with a
    // longitude.
    auto* zoneOption =
        app.add_option("--tz", zone, "the time zone of the clocks at --longitude (Asia/Shanghai)")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    return IsKnownZone(text)
                               ? ""
                               : "须是系统时区库里的时区，如Asia/Shanghai或Europe/London" +
                                     NotText(text);
                },
                "ZONE"))
            ->needs(longitudeOption);
    auto* dayStartOption =
        app.add_option(
               "--day-starts", dayStarts,
               "the hour the day pillar changes: 0 at midnight (default), 23 with the 子 hour")
            ->check(OneOf({"0", "23"}));
    auto* yongOption =
        app.add_option("--yong", yong, "用神 set by hand instead of the analysis's: 木 火 土 金 水")
            ->check(OneOf({"木", "火", "土", "金", "水"}));
    auto* xiOption = app.add_option("--xi", xi, "喜神 set by hand: 木 火 土 金 水")
                         ->check(OneOf({"木", "火", "土", "金", "水"}));
    auto* babyOption =
        app.add_option("--baby", baby, "a saved birth (宝宝档案) instead of the birth's options")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    return Trim(text).empty() ? "须是宝宝档案的名字" + NotText(text) : "";
                },
                "NAME"));
    // --leap needs --lunar and --tz needs --longitude, so both are shut out through those options.
    // --yong and --xi stay allowed because Input applies them to the saved birth.
    for (CLI::Option* o :
         {dateOption, timeOption, lunarOption, placeOption, longitudeOption, dayStartOption})
        babyOption->excludes(o);
    // Required unless --baby names a saved birth: Resolve says so.
    momentRequired = required;
    // The options are made not required in CLI11 so that --baby alone parses. Resolve then names
    // whichever part is missing.
    dateOption->required(false);
    timeOption->required(false);
    if (!required) {
        // Optional as a whole: the date and time go together, and the rest needs them.
        dateOption->needs(timeOption);
        timeOption->needs(dateOption);
        // --yong and --xi also need the date here.
        for (CLI::Option* o : {lunarOption, placeOption, longitudeOption, zoneOption,
                               dayStartOption, yongOption, xiOption})
            o->needs(dateOption);
    }
    return dateOption;
}

void BirthOptions::Resolve() {
    if (!Trim(baby).empty()) {
        // Opening the database or finding the name may throw InputRefused. The saved birth's sex
        // is written back as text so that code reading sex works as it would with --sex.
        babyBirth = SavedBirth(*OpenUserDataForTerminal(), baby);
        sex = babyBirth->input.sex == Sex::Female ? "女" : "男";
        return;
    }
    // The checks run in this order, so the first missing option is the one named.
    if (sexRequired && sex.empty()) throw Usage{"缺少 --sex"};
    if (momentRequired && date.empty()) throw Usage{"缺少 --date"};
    if (momentRequired && time.empty()) throw Usage{"缺少 --time"};
}

BirthInput BirthOptions::Input() const {
    // A saved birth is taken whole; only yong and xi come from the command line.
    if (babyBirth) {
        BirthInput input = babyBirth->input;
        input.yong = yong;
        input.xi = xi;
        return input;
    }
    BirthInput input = BirthInputOf(date, time, sex, lunar);
    input.leapMonth = leap;
    input.yong = yong;
    input.xi = xi;
    // Only "23" picks the 子-hour rule; the default empty text means midnight.
    input.dayStart = dayStarts == "23" ? DayStart::Hour23 : DayStart::Midnight;
    // Place, longitude and zone pass through as text and are checked when the moment is read.
    input.place = place;
    input.longitude = longitude;
    input.zone = zone;
    return input;
}

std::string TextFileOf(const std::string& file, const std::string& what, std::size_t limit) {
    const std::string text = ReadInputFile(file, what, limit);
    // A NUL byte or any badly formed UTF-8 refuses the file.
    bool utf8 = text.find('\0') == std::string::npos;
    for (std::size_t i = 0; utf8 && i < text.size();) {
        const std::size_t at = i;
        // A bad byte decodes as U+FFFD. Comparing the bytes at that point with the character tells
        // a U+FFFD written in the file apart from a bad byte.
        utf8 = DecodeUtf8(text, i) != 0xFFFD || text.compare(at, 3, "\uFFFD") == 0;
    }
    if (!utf8) throw InputRefused(Concat({what, " ", file, " 不是 UTF-8 文本。"}));
    // A byte-order mark some editors write first is no part of the text.
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::string JsonLine(const nlohmann::ordered_json& value) {
    // Writes the object compactly on one line with non-ASCII kept as UTF-8, and invalid UTF-8
    // inside a string becomes U+FFFD instead of an exception. The newline ends each object as one
    // line.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

namespace {
// A function-local static exists before its first use whatever the order of static initialisation.
// It stays empty until SetPdfWriter is called.
std::function<void(const PdfReport&)>& PdfWriter() {
    static std::function<void(const PdfReport&)> writer;
    return writer;
}
}  // namespace

void SetPdfWriter(std::function<void(const PdfReport&)> writer) {
    PdfWriter() = std::move(writer);
}

void WritePdf(const PdfReport& report) {
    // With no writer set, --pdf ends in a refusal rather than a call to an empty function.
    if (!PdfWriter()) throw InputRefused("此版本的命令行程序不能写PDF文件");
    PdfWriter()(report);
}

}  // namespace qinghe::cli
