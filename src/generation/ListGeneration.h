// List and idiom modes: one query joins the best stroke combinations of table `zh` for the
// surname with the pool characters of table `word`, and its rows are shown as pages of a
// grid, in order when they fit one page and drawn at random otherwise. Idiom mode admits
// only characters that occur in the idiom list. The SQL texts are the program's own.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "generation/ClassicGeneration.h"

namespace qinghe {

enum class ListMode { List, Idiom };

// A snapshot of the naming page when a list or idiom run starts.
struct ListSettings {
    ListMode mode = ListMode::List;
    std::string surname;  // one or two characters, no blanks around: its length decides the query
    bool boy = true;
    bool twoCharGiven = true;
    std::string fixedChar;  // trimmed, empty for none
    bool fixedFirst = true;
    std::optional<ComboStrokes> chosen;  // none for "电脑全自动"
    bool scoreFloorFromBox = true;       // CBFeeXX
    int minScore = 70;                   // ZuidiFee
    ElementChoice elements;              // after the five-element option (PrepareListElements)
    bool filterNames = true;             // CBGuolv
    int shunZodiac = -1;                 // CBShengxiao: as ClassicSettings
    // The rows by bands of five points of the score, best first, and by appeal within a band
    // (AppealOrder), shown page by page in that order; false: in the query's order, drawn at
    // random beyond one page.
    bool byAppeal = true;
};

// The five-element option of list and idiom modes: E1 and E2 as classic mode prepares them,
// then cleared against a fixed character's element f: with both set and f neither, E2 goes;
// then with E1 alone and f not E1, E1 goes too.
ElementChoice PrepareListElements(std::string& favoured, std::string_view surname,
                                  std::string_view fixedChar);

// The state of a run kept between pages.
struct ListRun {
    int SurnameStrokes1 = 0, SurnameStrokes2 = 0;
    std::string SurnameTrad1, SurnameTrad2;
    std::string SurnameElement1, SurnameElement2;
    std::string SurnamePinyin1, SurnamePinyin2;
    int ScoreFloor = 0;
    int TopCombos = 0;
    int GridPageSize = 500;
    int ResultCount = 0;
    int ShownCount = 0;
    int Redraws = 0;
    std::string Idioms;  // idiom mode: the idiom list (LoadIdiomList), one idiom a line
};

// 2 above 50000 rows, 3 from 10001 to 50000, 5 for 10000 or less.
int RedrawsFor(int resultCount);

// The result query of a run for the surname's length (1 or 2 characters) and the given-name
// form, with its clauses in order, each after a blank.
std::string ListQuery(const ListSettings& settings, const ListRun& run, int surnameLength);

// One row of the grid: 编号 名称 繁体字 拼音 五行 笔画 五格 三才 分数 (with ★ after the score
// for a name of high appeal).
struct GridRow {
    std::array<std::string, 9> cells;
    std::string idiom;  // idiom mode: IdiomsOfName, the idiom or idioms the name comes from
    int score = 0;
    std::string name;   // surname and given name
    int resultRow = 0;  // the result row shown, from 1 (the shown list CBName)
};

// One row of the result query.
struct ListRow {
    std::string zi, ft, wuhang, pinyin, wg, sc, bh1, bh2;
    int zf = 0;
    double appeal = 0;  // NameAppeal, when the run orders by it
};

// Why a surname cannot be used to generate names, in the program's voice: "姓不能为空!",
// "姓的前后不能有空格!", "姓只能是一个或两个汉字!", "姓里的“L”不是汉字!" and, with
// `strokesNeeded`, a character the table has no strokes for; empty when it can be used. Every
// mode of the window and qinghe-cli say it before a run.
std::string SurnameRefusal(std::string_view surname, bool strokesNeeded);

// Each idiom of table chengyu with its sense in one line; throws ReferenceDbError.
std::map<std::string, std::string> LoadIdiomSenses();
// What IdiomsOfName gave, each idiom with its sense: "知书达理：有学识，懂事理", one a line.
std::vector<std::string> IdiomSenseLines(std::string_view idioms,
                                         const std::map<std::string, std::string>& senses);

// The idioms of a list, found by the characters they hold.
class IdiomIndex {
  public:
    explicit IdiomIndex(std::string_view list);  // one idiom a line (LoadIdiomList)
    // Where a given name of idiom mode comes from: the first idiom that holds the given name
    // as it stands (知书 in 知书达理), else one that holds its characters in order, else in any
    // order; else, for each character, the first idiom that holds it, joined by "／"
    // (书香门第／仪态万方). Empty when a character is in no idiom.
    std::string IdiomsOfName(std::string_view given) const;

  private:
    std::vector<std::string> m_idioms;
    std::map<std::string, std::vector<std::size_t>> m_byChar;  // in the list's order
};

// A run's result: built by RunListGeneration, paged by NextPage.
class ListResult {
  public:
    // `run` with its surname fields and ScoreFloor set; the counts follow from `rows`.
    // `inOrder`: every page takes the next rows in order, however many there are.
    ListResult(ListRun run, std::string surname, std::vector<ListRow> rows, bool inOrder = false);

    const ListRun& Run() const { return m_run; }
    // The result rows in query order (after the filter).
    const std::vector<ListRow>& Rows() const { return m_rows; }
    // The next page of at most GridPageSize rows (ShowNextGridPage): in order while the
    // result is smaller than a page or the result is in order, else drawn at random with up
    // to Redraws new draws for a row already shown. Empty once every row has been shown.
    std::vector<GridRow> NextPage(std::mt19937& random);
    bool Exhausted() const { return m_run.ShownCount >= m_run.ResultCount; }

  private:
    GridRow GridRowOf(const ListRow& row, int number) const;

    ListRun m_run;
    std::optional<IdiomIndex> m_idioms;  // idiom mode
    std::string m_surname;               // trimmed
    std::vector<ListRow> m_rows;
    std::vector<bool> m_shown;  // by result row, the shown list CBName
    bool m_inOrder = false;
};

// One run. None for a surname SurnameRefusal refuses (the run ends without a word). Throws
// ReferenceDbError for a failed query, which the window reports: a failed run must not look
// like an empty one. A result of no rows is a result (the caller says so).
std::optional<ListResult> RunListGeneration(const ListSettings& settings);

// The idiom list (table chengyu), one idiom a line in its order; throws ReferenceDbError.
std::string LoadIdiomList();

// "张伟明(85)": the high-score copy of a grid row, without the 分 of classic mode.
std::string ListHighScoreText(const GridRow& row);
// Whether a grid row reaches the high-score threshold (Sorcss).
bool IsListHighScore(int threshold, const GridRow& row);

}  // namespace qinghe
