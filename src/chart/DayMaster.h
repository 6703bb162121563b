// The strength of the day master (日主强弱) and the elements the chart wants (用神, 喜神, 忌神),
// by the method of the 子平 school: 扶抑 as 《子平真诠》 and 《滴天髓》 teach it (a strong day
// master is drained or restrained, a weak one supported), 调候 first for births of the winter
// and summer months as 《穷通宝鉴》 does, and the special structures (专旺 and 从格) of
// 《滴天髓》, each by the conditions stated below. The rules are the classics'; the weights and
// the words are this program's. Pure: reads no file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calendar/Sexagenary.h"
#include "chart/BirthChart.h"

namespace qinghe {

// The five elements in the order they generate each other: 0 木, 1 火, 2 土, 3 金, 4 水.
inline constexpr std::array<const char*, 5> kGeneratingOrder = {"木", "火", "土", "金", "水"};

enum class DayMasterStrength { Strong, Weak, Balanced, FollowStrong, FollowWeak };

struct DayMasterAnalysis {
    int stem = 0;     // the day stem, 0 癸 ... 9 壬
    int element = 0;  // its element, an index of kGeneratingOrder
    // The weight of each element over the eight characters (index of kGeneratingOrder): each
    // stem 1 (one without a root in the branches 0.7), each branch 1 (the month's 2, the day's
    // 1.5) shared among its hidden stems 本气 0.6, 中气 0.3, 余气 0.1 (two stems 0.7 and 0.3)
    // or, in a complete 三会方 or 三合局 that holds the month, wholly the element it forms;
    // then each element times its state in the month's season (旺 1.3, 相 1.15, 休 1, 囚 0.9,
    // 死 0.8).
    std::array<double, 5> weight{};
    // The share of the day master's party in the whole weight, 0 to 100: its own element and,
    // at 0.85 of its weight, the one that generates it. 40 stands even (two elements of five
    // against three that do not pull as one): below 39 weak, above 41 strong.
    double score = 0;
    DayMasterStrength strength = DayMasterStrength::Balanced;
    std::string structure;  // 曲直格 炎上格 稼穑格 从革格 润下格 从强格 从财格 从杀格
                            // 从儿格, or empty
    std::vector<int> yong, xi, ji;  // 用神 (one), 喜神, 忌神 (the worst first), as elements
    std::vector<std::string> reasons;  // one plain line each, in the order they were decided
    bool byHand = false;               // 用神 or 喜神 set by the user

    // 用神 then 喜神, as element characters ("火木"): what the generators filter by.
    std::string Favoured() const;
    // 忌神, the worst first.
    std::string Unfavoured() const;
};

// The method's name as the reports and the JSON give it.
inline constexpr const char* kDayMasterMethod = "子平扶抑法（调候优先，兼论专旺从格）";

// The analysis of four pillars: year, month, day, hour.
DayMasterAnalysis AnalyseDayMaster(const GanZhi& year, const GanZhi& month, const GanZhi& day,
                                   const GanZhi& hour);
// The analysis of a chart's pillars, with the 用神 and 喜神 the user set, if any, in place of
// the method's ("喜用：按使用者指定"): what the reports, the picture and the generators take.
DayMasterAnalysis AnalyseDayMaster(const BirthChart& chart);

// "身强", "身弱", "中和", "从强", "从弱"; and "strong" ... "followWeak" for the JSON.
const char* StrengthText(DayMasterStrength s);
const char* StrengthKey(DayMasterStrength s);

// The report's block "日主强弱与喜用": the weights as a small table, the verdict with its score,
// the structure, 用神 喜神 忌神 and the reasons.
std::vector<std::string> DayMasterLines(const DayMasterAnalysis& a);

// The favoured elements in one line with what they are to the day master:
// "喜用：金 土（身强，取官杀、财）", "喜用：水 金（润下格，取比劫、印）",
// "喜用：火（按使用者指定）".
std::string FavouredLine(const DayMasterAnalysis& a);

// The favoured elements of the chart of a birth as the boxes hold it (ReadBirthMoment,
// BirthChartFromTables): what the pages' 五行喜用 takes. Throws as those two do.
std::string FavouredElementsOfBirth(const BirthInput& input);

}  // namespace qinghe
