/*
 * Works out the figures of a chart's picture from a BirthChart. For each pillar it gives the stem,
 * branch and hidden stems with their element indexes and ten gods as seen from the day stem, and
 * the 纳音. It counts the elements over the eight characters and gives the 用, 喜 or 忌 role of each
 * element from AnalyseDayMaster. ChartFigureOfBirth casts the chart from the tables first and
 * yields none when that throws.
 */
#include "chart/ChartFigure.h"

#include <stdexcept>

#include "base/Utf8.h"
#include "chart/ChartReadings.h"
#include "chart/DayMaster.h"

namespace qinghe {

int FigureElementIndex(std::string_view element) {
    for (int e = 0; e < 5; ++e)
        if (element == kFigureElements[e]) return e;
    return -1;
}

ChartFigure ChartFigureOf(const BirthChart& chart) {
    static const char* const kCaptions[4] = {"年柱", "月柱", "日柱", "时柱"};
    const GanZhi pillars[4] = {chart.YearPillar, chart.MonthPillar, chart.DayPillar,
                               chart.HourPillar};
    const std::string dayStem = StemText(chart.DayPillar.Stem);
    const auto character = [&](const std::string& text, bool stem) {
        FigureCharacter c{text, FigureElementIndex(ElementOfCharacter(text)), {}};
        // The ten god is looked up by the day stem's text followed by the character's, as "甲庚";
        // branches get none.
        if (stem) c.tenGod = TenGodOf(dayStem + text);
        return c;
    };
    ChartFigure f;
    for (int p = 0; p < 4; ++p) {
        FigurePillar& pillar = f.pillars[p];
        pillar.caption = kCaptions[p];
        pillar.stem = character(StemText(pillars[p].Stem), true);
        pillar.branch = character(BranchText(pillars[p].Branch), false);
        if (p == ChartFigure::kDayPillar) pillar.stem.tenGod = "日元";
        for (const std::string& h : Utf8Chars(chart.HiddenStems[p]))
            pillar.hidden.push_back(character(h, true));
        pillar.nayin = NayinOf(pillar.stem.text + pillar.branch.text);
        // Only the stems and branches are counted, eight characters in all, not the hidden stems;
        // an element of -1 from a table gap is skipped.
        for (const FigureCharacter* c : {&pillar.stem, &pillar.branch})
            if (c->element >= 0) ++f.counts[c->element];
    }
    const DayMasterAnalysis a = AnalyseDayMaster(chart);
    // The analysis lists elements as indexes into kGeneratingOrder, which are mapped to
    // kFigureElements order. A role is set only where none is yet, so with the calls below 用 wins
    // over 喜 and 喜 over 忌.
    const auto mark = [&](const std::vector<int>& elements, const char* role) {
        for (int e : elements)
            if (const int i = FigureElementIndex(kGeneratingOrder[static_cast<std::size_t>(e)]);
                i >= 0 && f.role[static_cast<std::size_t>(i)].empty())
                f.role[static_cast<std::size_t>(i)] = role;
    };
    mark(a.yong, "用");
    mark(a.xi, "喜");
    mark(a.ji, "忌");
    return f;
}

std::optional<ChartFigure> ChartFigureOfBirth(const BirthMoment& birth) {
    try {
        return ChartFigureOf(BirthChartFromTables(birth));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace qinghe
