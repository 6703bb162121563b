// The shortlist side by side: for each kept name its reading, strokes, five grids, three
// talents and score as the name report gives them, each given character's element against the
// favoured elements of the birth chart, and what the name means. As rows of cells for the
// window's table, tab-separated lines for the terminal, and CSV for a spreadsheet.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numerology/FiveGrids.h"

namespace qinghe {

struct ComparedName {
    std::string surname, given;
    std::string pinyin;   // with tones, a blank between the characters: "zhāng hào rán"
    std::string sound;    // 平仄 and faults of sound, NameSoundCell: "平仄平 顺口"
    std::string strokes;  // Kangxi strokes, "11,10,12"
    FiveGrids grids;
    std::string talents;  // the three-talent configuration, "木火土"
    std::string score;    // as the report shows it
    double appeal = 0;    // NameAppeal for the child's sex: shown as ★, carried in TSV and CSV
    // Each given character's element, and whether the chart favours it (合) or not (不合);
    // no verdict without favoured elements.
    struct Element {
        std::string element;
        std::optional<bool> favoured;
    };
    std::vector<Element> elements;
    std::string themes;   // the given characters' themes, "水、志向／品格"
    std::string meaning;  // "浩：水势盛大；……　然：……"
    std::string source;   // the source line's text, or empty
    std::string zodiac;   // ZodiacCell for the child's animal ("浩喜 宇平"); empty without one
    std::string bearers;  // BearersCell: how many bear the name, "约3000人"
};

// The figures of a name against `favoured`, element characters such as "木火" (empty: no
// verdict), for a boy or a girl, and the child's animal (the branch, 1 鼠 .. 0 猪; -1 for none).
// Throws ReferenceDbError.
ComparedName CompareName(std::string_view surname, std::string_view given,
                         std::string_view favoured, bool boy, int animal = -1);
// The same for a full name split by SplitFullName; nothing for a name that does not split.
std::optional<ComparedName> CompareFullName(std::string_view fullName, std::string_view favoured,
                                            bool boy, int animal = -1);

// The table's columns and a name's cells in their order: 名字 拼音 音律 笔画 天格 人格 地格 总格
// 外格 三才 评分 推荐 第一字五行 第二字五行 生肖 重名 主题 寓意 出处. 推荐 is ★ for a name of high
// appeal, else empty. A character's element reads "木 合" or "木 不合" ("木" alone without
// favoured elements).
const std::vector<std::string>& ComparisonColumns();
std::vector<std::string> ComparisonCells(const ComparedName& n);
// The place of a column among ComparisonColumns.
std::size_t ComparisonColumn(std::string_view name);

// The table as the terminal prints it: the columns, then a line a name, cells tab-separated;
// after the columns the appeal as a whole number (吸引力), for sorting elsewhere.
std::string ComparisonTsv(const std::vector<ComparedName>& names);
// The same as CSV a spreadsheet opens: UTF-8 with a byte-order mark, CR LF line ends, one
// header row, cells quoted where they hold a comma, a quote or a line end.
std::string ComparisonCsv(const std::vector<ComparedName>& names);

}  // namespace qinghe
