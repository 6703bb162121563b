// What the picture of a chart shows, worked out without drawing: per pillar the ten god over
// the stem, the stem and branch with their elements, the hidden stems with theirs and their
// ten gods, and the 纳音; the count of each element over the eight characters and what the
// day-master analysis makes of each (用, 喜, 忌). The figures are those of the chart report, read
// from the same tables.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/BirthChart.h"

namespace qinghe {

// The five elements in the order of the report's count line.
inline constexpr std::array<const char*, 5> kFigureElements = {"金", "木", "水", "火", "土"};

// Index in kFigureElements of an element character; -1 for another text (a table gap).
int FigureElementIndex(std::string_view element);

struct FigureCharacter {
    std::string text;    // 甲, 子
    int element = -1;    // index in kFigureElements
    std::string tenGod;  // seen from the day stem: 正官 ...; 日元 for the day stem itself;
                         // empty for a branch
};

struct FigurePillar {
    std::string caption;  // 年柱 月柱 日柱 时柱
    FigureCharacter stem, branch;
    std::vector<FigureCharacter> hidden;  // the branch's hidden stems, main one first
    std::string nayin;
};

struct ChartFigure {
    std::array<FigurePillar, 4> pillars;
    static constexpr int kDayPillar = 2;  // the day master is this pillar's stem
    std::array<int, 5> counts{};          // of the eight characters, per kFigureElements
    // Per kFigureElements: "用" (用神), "喜" (喜神), "忌" (忌神) or empty.
    std::array<std::string, 5> role{};
};

ChartFigure ChartFigureOf(const BirthChart& chart);

// The figure of a birth's chart (BirthChartFromTables); none when the birth cannot be charted
// (a minute the name window takes as text, a 节 table that cannot be read).
std::optional<ChartFigure> ChartFigureOfBirth(const BirthMoment& birth);

}  // namespace qinghe
