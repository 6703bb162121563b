// The day master's strength and the favoured elements, step by step: the weights of the eight
// characters with their hidden stems and roots, 方 and 局 that hold the month, 天干五合 that
// transforms where the month holds the transformed element and 六冲 against the month branch, the
// season's 旺相休囚死, the verdict, the special structures, 扶抑, and 调候 for the winter and
// summer months.
#include "chart/DayMaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Utf8.h"

namespace qinghe {
namespace {

int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

// Stems are numbered 0 癸, 1 甲 ... 9 壬; branches 0 亥, 1 子 ... 11 戌.
int StemElement(int stem) {
    return Mod(stem + 9, 10) / 2;
}

int BranchElement(int branch) {
    static constexpr int kByBranch[] = {4, 4, 2, 0, 0, 2, 1, 1, 2, 3, 3, 2};
    return kByBranch[Mod(branch, 12)];
}

// 旺 相 休 囚 死 of an element in a season: the same element, the one the season generates, the
// one that generates the season, the one that overcomes it, the one it overcomes.
int StateOf(int element, int season) {
    return Mod(element - season, 5);  // 0 旺, 1 相, 3 囚, 2 死, 4 休
}
constexpr const char* kStateNames[5] = {"旺", "相", "死", "囚", "休"};
constexpr double kStateFactor[5] = {1.3, 1.15, 0.8, 0.9, 1.0};
// A stem without a root in the branches floats and counts for less.
constexpr double kUnrooted = 0.7;
// The generating element helps through another: it counts 0.85 of its weight for the party.
constexpr double kSealShare = 0.85;
// Weak and strong either side of a narrow balance at 40: the party holds two of the five
// elements, and of the other three the 食伤 overcome the 官杀, so the opposition never pulls
// as one; a party at four tenths of the weight stands even with it. The structures' bounds.
constexpr double kBalance = 40, kWeakBelow = kBalance - 1, kStrongAbove = kBalance + 1,
                 kFollowWeakAtMost = 20, kOneElementAtLeast = 80, kFollowStrongAtLeast = 85;

// The hidden stems of a branch, 本气 first, with the share of the branch each takes.
struct Hidden {
    int stem;
    double share;
};
std::vector<Hidden> HiddenOf(int branch) {
    std::vector<Hidden> h;
    for (const std::string& s : Utf8Chars(HiddenStemsOf(BranchText(branch))))
        h.push_back({StemNumber(s), 0});
    static constexpr double kShares[3][3] = {{1.0}, {0.7, 0.3}, {0.6, 0.3, 0.1}};
    for (std::size_t i = 0; i < h.size(); ++i) h[i].share = kShares[h.size() - 1][i];
    return h;
}

// 天干五合: 甲己 土, 乙庚 金, 丙辛 水, 丁壬 木, 戊癸 火; -1 for stems that do not combine.
int CombinedElement(int a, int b) {
    const int x = Mod(a - 1, 10), y = Mod(b - 1, 10);  // 0 甲 ... 9 癸
    if (Mod(x - y, 10) != 5) return -1;
    static constexpr int kTransformed[5] = {2, 3, 4, 0, 1};  // 甲己 乙庚 丙辛 丁壬 戊癸
    return kTransformed[std::min(x, y)];
}

bool Clash(int a, int b) {
    return Mod(a - b, 12) == 6;
}

std::string Elements(const std::vector<int>& es) {
    std::string text;
    for (int e : es) text += kGeneratingOrder[static_cast<std::size_t>(e)];
    return text;
}

std::string Element(int e) {
    return kGeneratingOrder[static_cast<std::size_t>(Mod(e, 5))];
}

std::string Percent(double score) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", score);
    return text;
}

// Whether 穷通宝鉴 puts warmth (火) first for a day stem born in 亥, 子 or 丑, and moisture (水)
// first for one born in 巳, 午 or 未: its first two choices hold 丙 or 丁, or 壬 or 癸. Indexed
// by the stem (甲 ... 癸) and the month in order.
constexpr const char* kWarmthFirst[10] = {"111", "111", "000", "000", "111",
                                          "111", "111", "111", "111", "011"};
constexpr const char* kMoistureFirst[10] = {"110", "111", "111", "011", "011",
                                            "111", "110", "111", "110", "000"};

// 三会方 (寅卯辰 木, 巳午未 火, 申酉戌 金, 亥子丑 水) and 三合局 (亥卯未 木, 寅午戌 火, 巳酉丑 金,
// 申子辰 水, the middle branch second), by branch number and element.
struct Gathering {
    std::array<int, 3> branches;
    int element;
    bool isDirection;  // 方 rather than 局
};
constexpr Gathering kGatherings[] = {
    {{3, 4, 5}, 0, true},  {{6, 7, 8}, 1, true},   {{9, 10, 11}, 3, true}, {{0, 1, 2}, 4, true},
    {{0, 4, 8}, 0, false}, {{3, 7, 11}, 1, false}, {{6, 10, 2}, 3, false}, {{9, 1, 5}, 4, false}};

void AddUnique(std::vector<int>& list, int e) {
    if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
}

}  // namespace

std::string DayMasterAnalysis::Favoured() const {
    std::vector<int> all = yong;
    for (int e : xi) AddUnique(all, e);
    return Elements(all);
}

std::string DayMasterAnalysis::Unfavoured() const {
    return Elements(ji);
}

DayMasterAnalysis AnalyseDayMaster(const GanZhi& year, const GanZhi& month, const GanZhi& day,
                                   const GanZhi& hour) {
    DayMasterAnalysis a;
    a.stem = day.Stem;
    a.element = StemElement(day.Stem);
    const int self = a.element, mother = Mod(self - 1, 5), child = Mod(self + 1, 5),
              wealth = Mod(self + 2, 5), officer = Mod(self + 3, 5);
    const std::array<GanZhi, 4> p = {year, month, day, hour};
    // The season's element is the month branch's: 寅卯 木, 巳午 火, 申酉 金, 亥子 水, and the
    // four earth months 辰未戌丑 土.
    int season = BranchElement(month.Branch);
    const std::string monthName = BranchText(month.Branch) + "月";
    const std::string dayMaster = StemText(day.Stem) + Element(self);

    // A 方 or 局 complete among the branches and holding the month branch: its branches count
    // wholly as the element it forms, and the season becomes that element. Four branches hold
    // at most one.
    std::array<bool, 4> gathered{};
    for (const Gathering& g : kGatherings) {
        const auto member = [&](int b) {
            return std::find(g.branches.begin(), g.branches.end(), b) != g.branches.end();
        };
        const bool complete = std::all_of(g.branches.begin(), g.branches.end(), [&](int b) {
            return std::any_of(p.begin(), p.end(), [&](const GanZhi& x) { return x.Branch == b; });
        });
        // A 局 holds the month only through its middle branch (子午卯酉), where its element
        // is at its height; a 方 through any of its three.
        if (!complete || !member(month.Branch) || (!g.isDirection && month.Branch != g.branches[1]))
            continue;
        for (std::size_t i = 0; i < 4; ++i) gathered[i] = member(p[i].Branch);
        season = g.element;
        std::string names;
        for (int b : g.branches) names += BranchText(b);
        a.reasons.push_back(
            Concat({"地支", names, g.isDirection ? "会成" : "合成", Element(season),
                    g.isDirection ? "方" : "局", "，月令从之，以", Element(season), "论"}));
        break;
    }

    // Roots: the elements among the branches' 本气 and 中气, a gathered branch rooting only
    // the element of its 方 or 局.
    std::array<bool, 5> rooted{};
    for (std::size_t b = 0; b < 4; ++b) {
        if (gathered[b]) {
            rooted[static_cast<std::size_t>(season)] = true;
            continue;
        }
        const std::vector<Hidden> h = HiddenOf(p[b].Branch);
        for (std::size_t i = 0; i < h.size() && i < 2; ++i) rooted[StemElement(h[i].stem)] = true;
    }

    // Stems: the year and month stems transform when they combine and the month holds the
    // element they combine into; the day master never transforms.
    std::array<int, 4> stemElement{};
    for (std::size_t i = 0; i < 4; ++i) stemElement[i] = StemElement(p[i].Stem);
    if (const int t = CombinedElement(year.Stem, month.Stem); t >= 0 && t == season) {
        stemElement[0] = stemElement[1] = t;
        a.reasons.push_back(
            Concat({"年干", StemText(year.Stem), "与月干", StemText(month.Stem), "相合，生于",
                    monthName, "，", Element(t), "当令，合化为", Element(t)}));
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // A stem without a root floats: it counts for less, the day master too.
        const int e = stemElement[i];
        a.weight[static_cast<std::size_t>(e)] +=
            rooted[static_cast<std::size_t>(e)] ? 1.0 : kUnrooted;
    }

    // Branches: the month's counts twice, the day's (the seat of the day master) half again; a
    // branch clashing with the month branch weakens the month and itself.
    std::array<double, 4> branchWeight = {1.0, 2.0, 1.5, 1.0};
    for (std::size_t i : {0u, 2u})
        if (Clash(p[i].Branch, month.Branch)) {
            branchWeight[1] *= 0.75;
            branchWeight[i] *= 0.75;
            a.reasons.push_back(Concat({i == 0 ? "年支" : "日支", BranchText(p[i].Branch), "冲月支",
                                        BranchText(month.Branch), "，月令受损"}));
        }
    for (std::size_t i = 0; i < 4; ++i) {
        if (gathered[i]) {
            a.weight[static_cast<std::size_t>(season)] += branchWeight[i];
            continue;
        }
        for (const Hidden& h : HiddenOf(p[i].Branch))
            a.weight[static_cast<std::size_t>(StemElement(h.stem))] += branchWeight[i] * h.share;
    }

    // The season.
    for (int e = 0; e < 5; ++e)
        a.weight[static_cast<std::size_t>(e)] *= kStateFactor[StateOf(e, season)];
    const int selfState = StateOf(self, season), motherState = StateOf(mother, season);
    const bool inSeason = selfState == 0 || selfState == 1 || motherState == 0;
    a.reasons.push_back(Concat({"日主", dayMaster, "生于", monthName, "，", Element(self), "为",
                                kStateNames[selfState], inSeason ? "，得令" : "，失令"}));
    std::string roots;
    for (std::size_t b = 0; b < 4; ++b) {
        bool root = gathered[b] && season == self;
        for (const Hidden& h : HiddenOf(p[b].Branch))
            root |= !gathered[b] && StemElement(h.stem) == self && h.share >= 0.3;
        if (root) roots += BranchText(p[b].Branch);
    }
    a.reasons.push_back(roots.empty() ? std::string("日主在地支无根，不得地")
                                      : Concat({"日主通根于", roots, "，得地"}));
    int helpers = 0;
    for (std::size_t i : {0u, 1u, 3u})
        if (stemElement[i] == self || stemElement[i] == mother) ++helpers;
    a.reasons.push_back(
        helpers == 0 ? std::string("天干无比劫、印星相助，不得势")
                     : Concat({"天干有", std::to_string(helpers), "位比劫、印星相助，得势"}));

    double total = 0;
    for (double w : a.weight) total += w;
    const double party = a.weight[static_cast<std::size_t>(self)] +
                         kSealShare * a.weight[static_cast<std::size_t>(mother)];
    total -= (1 - kSealShare) * a.weight[static_cast<std::size_t>(mother)];
    a.score = 100.0 * party / total;
    const auto w = [&](int e) { return a.weight[static_cast<std::size_t>(e)]; };
    const auto visible = [&](int e) {
        return stemElement[0] == e || stemElement[1] == e || stemElement[3] == e;
    };

    // Special structures. 食伤 showing among the stems drain a one-sided chart (秀气流行): it
    // stays a strong chart that wants them.
    const bool officerFree = w(officer) < 0.5 && !visible(officer), drained = visible(child);
    if (a.score >= kOneElementAtLeast && officerFree && !drained && season == self &&
        w(self) >= 0.5 * total) {
        static constexpr const char* kNames[5] = {"曲直格", "炎上格", "稼穑格", "从革格", "润下格"};
        a.structure = kNames[self];
        a.strength = DayMasterStrength::FollowStrong;
        a.yong = {self};
        a.xi = {child, mother};
        a.ji = {officer, wealth};
        a.reasons.push_back(Concat({"一行得气，", Element(self), "气专旺而无官杀来犯，成",
                                    a.structure, "，顺其旺势，喜", Element(child), "泄秀"}));
        return a;
    }
    if (a.score >= kFollowStrongAtLeast && officerFree && !drained && w(wealth) < 1.0) {
        a.structure = "从强格";
        a.strength = DayMasterStrength::FollowStrong;
        a.yong = {mother};
        a.xi = {self};
        a.ji = {wealth, officer};
        a.reasons.push_back("印比满局，无财官可用，从其强势，以印为用");
        return a;
    }
    // A firm root: the day master's element as the 本气 of a branch (禄, 刃) or as the element
    // its 方 or 局 forms; a firm seal: a stem of the generating element with such a root.
    std::array<bool, 5> mainRoot{};
    for (std::size_t i = 0; i < 4; ++i)
        mainRoot[static_cast<std::size_t>(gathered[i] ? season : BranchElement(p[i].Branch))] =
            true;
    const bool selfRooted = mainRoot[static_cast<std::size_t>(self)] ||
                            (visible(mother) && mainRoot[static_cast<std::size_t>(mother)]);
    if (a.score <= kFollowWeakAtMost && !selfRooted) {
        const int strongest = w(officer) >= w(wealth) && w(officer) >= w(child) ? officer
                              : w(wealth) >= w(child)                           ? wealth
                                                                                : child;
        a.structure = strongest == officer ? "从杀格" : strongest == wealth ? "从财格" : "从儿格";
        a.strength = DayMasterStrength::FollowWeak;
        a.yong = {strongest};
        a.xi = {strongest == child ? wealth : Mod(strongest - 1, 5)};
        a.ji = {mother, self};
        a.reasons.push_back(Concat({"日主无禄刃之根，又无得根的印星生扶，弃命从",
                                    Element(strongest), "，成", a.structure}));
        if (strongest == child && (self == 3 || self == 4))
            a.reasons.push_back("金水从儿，喜水之清，忌火来破格，不取调候");
        return a;
    }
    if (a.score >= 75)
        a.reasons.push_back(Concat({"日主甚旺，近于", season == self ? "专旺" : "从强", "，但",
                                    !officerFree ? "有官杀" + Element(officer) + "制身"
                                    : drained    ? "食伤" + Element(child) + "透干泄秀"
                                                 : std::string("财星有力"),
                                    "，不成格"}));
    else if (a.score <= 28)
        a.reasons.push_back(selfRooted ? "日主虽弱，但有禄刃之根或得根的印星，不能弃命相从"
                                       : "日主甚弱，近于从格，但同党尚存，不从");

    // The verdict and 扶抑.
    a.strength = a.score > kStrongAbove ? DayMasterStrength::Strong
                 : a.score < kWeakBelow ? DayMasterStrength::Weak
                                        : DayMasterStrength::Balanced;
    const bool leansStrong = a.score >= kBalance;
    a.reasons.push_back(
        Concat({"日主同党（", Element(self), Element(mother), "）占", Percent(a.score),
                "（四成为平），", StrengthText(a.strength),
                a.strength == DayMasterStrength::Balanced ? (leansStrong ? "而略偏强" : "而略偏弱")
                                                          : ""}));
    constexpr double kEven = 0.05;  // weights closer than this are even, and said so
    // A strong day master is restrained by 官杀 or drained by 食伤: by the one that shows among
    // the stems; when both or neither show, by the one with a root; then by weight, 财 counting
    // half for the 官杀 it feeds.
    const auto RestrainRatherThanDrain = [&] {
        if (visible(officer) != visible(child)) return visible(officer);
        const bool officerRoot = rooted[static_cast<std::size_t>(officer)],
                   childRoot = rooted[static_cast<std::size_t>(child)];
        if (officerRoot != childRoot) return officerRoot;
        return w(officer) + 0.5 * w(wealth) > w(child);
    };
    if (leansStrong) {
        if (w(mother) > w(self) + kEven) {
            a.yong = {wealth};
            a.xi = {child};
            a.ji = {mother, self};
            a.reasons.push_back(Concat({"身强由印星", Element(mother), "之多，取财星",
                                        Element(wealth), "损印，喜", Element(child), "生财"}));
        } else if (RestrainRatherThanDrain()) {
            a.yong = {officer};
            a.xi = {wealth};
            a.ji = {self, mother};
            a.reasons.push_back(Concat({"比劫", Element(self), "成群，官杀", Element(officer),
                                        "有力，取官杀制身，喜财生官"}));
        } else {
            a.yong = {child};
            a.xi = {wealth};
            a.ji = {self, mother};
            a.reasons.push_back(Concat({"比劫", Element(self), "成群而官杀无力，取食伤",
                                        Element(child), "泄秀，喜财星流通"}));
        }
        if (std::fabs(w(mother) - w(self)) <= kEven)
            a.reasons.push_back("印星与比劫力量相当，以比劫论");
    } else {
        const double most = std::max({w(officer), w(wealth), w(child)});
        if (w(officer) >= most - kEven) {
            a.yong = {mother};
            a.xi = {self};
            a.ji = {officer, wealth};
            a.reasons.push_back(Concat({"官杀", Element(officer), "攻身，取印星", Element(mother),
                                        "化杀生身，喜比劫帮身"}));
            if (most - w(officer) <= kEven &&
                (w(wealth) >= most - kEven || w(child) >= most - kEven))
                a.reasons.push_back("克泄耗之力相当，以官杀为先");
        } else if (w(wealth) >= most - kEven) {
            a.yong = {self};
            a.xi = {mother};
            a.ji = {wealth, officer};
            a.reasons.push_back(Concat({"财星", Element(wealth), "太重，身不胜财，取比劫",
                                        Element(self), "帮身，喜印星生扶"}));
            if (w(child) >= most - kEven) a.reasons.push_back("财与食伤力量相当，以财为先");
        } else {
            a.yong = {mother};
            a.xi = {self};
            a.ji = {child, wealth};
            a.reasons.push_back(Concat(
                {"食伤", Element(child), "泄身太过，取印星", Element(mother), "制食伤而生身"}));
        }
    }

    // 调候: the winter and summer months want warmth or moisture before anything else.
    const int stemIndex = Mod(day.Stem - 1, 10);
    const int winter = month.Branch == 0 ? 0 : month.Branch == 1 ? 1 : month.Branch == 2 ? 2 : -1;
    const int summer = month.Branch == 6 ? 0 : month.Branch == 7 ? 1 : month.Branch == 8 ? 2 : -1;
    // The element wanted for the season comes first. The 喜神 is the first of the 扶抑 用神,
    // the element that generates the wanted one and the 扶抑 喜神 that neither overcomes the
    // wanted element nor, for a weak day master, the day master.
    const auto takeFirst = [&](int wanted, const char* why) {
        const std::vector<int> formerJi = a.ji;
        int xi = -1;
        for (int e : {a.yong.front(), Mod(wanted - 1, 5), a.xi.front()}) {
            const bool overcomesWanted = Mod(e + 2, 5) == wanted;
            const bool overcomesSelf = !leansStrong && Mod(e + 2, 5) == self;
            const bool unwanted = std::find(formerJi.begin(), formerJi.end(), e) != formerJi.end();
            if (e != wanted && !overcomesWanted && !overcomesSelf && !unwanted) {
                xi = e;
                break;
            }
        }
        a.yong = {wanted};
        a.xi = {xi >= 0 ? xi : Mod(wanted - 1, 5)};
        std::vector<int> ji = {Mod(wanted + 3, 5)};  // what overcomes it
        for (int e : formerJi) AddUnique(ji, e);
        std::erase_if(ji, [&](int e) { return e == wanted || e == a.xi.front(); });
        a.ji = ji;
        a.reasons.push_back(Concat({"生于", monthName, "，", why}));
    };
    if (winter >= 0 && kWarmthFirst[stemIndex][winter] == '1' && w(1) < 1.0)
        takeFirst(1,
                  self == 0 ? "水寒木冻，局中少火，先取火调候" : "天寒地冻，局中少火，先取火调候");
    else if (summer >= 0 && kMoistureFirst[stemIndex][summer] == '1' && w(4) < 1.0)
        takeFirst(4, "炎热干燥，局中少水，先取水调候");
    return a;
}

DayMasterAnalysis AnalyseDayMaster(const BirthChart& c) {
    DayMasterAnalysis a = AnalyseDayMaster(c.YearPillar, c.MonthPillar, c.DayPillar, c.HourPillar);
    if (c.YongByHand < 0 && c.XiByHand < 0) return a;
    // A practitioner who reads the chart otherwise: the user's elements come first, and none
    // of them stays among the unfavoured.
    const std::string method = a.Favoured();
    if (c.YongByHand >= 0) a.yong = {c.YongByHand};
    if (c.XiByHand >= 0)
        a.xi = {c.XiByHand};
    else
        std::erase(a.xi, a.yong.front());
    if (a.xi.empty()) a.xi = {Mod(a.yong.front() - 1, 5)};
    std::erase_if(a.ji, [&](int e) { return e == a.yong.front() || e == a.xi.front(); });
    a.byHand = true;
    a.reasons.push_back(Concat({"喜用：按使用者指定（本法所取为", method, "）"}));
    return a;
}

namespace {
struct StrengthNames {
    const char* text;  // as the reports say it
    const char* key;   // as the JSON gives it
};
// In the order of DayMasterStrength.
constexpr StrengthNames kStrengthNames[] = {{"身强", "strong"},
                                            {"身弱", "weak"},
                                            {"中和", "balanced"},
                                            {"从强", "followStrong"},
                                            {"从弱", "followWeak"}};
}  // namespace

const char* StrengthText(DayMasterStrength s) {
    return kStrengthNames[static_cast<int>(s)].text;
}

const char* StrengthKey(DayMasterStrength s) {
    return kStrengthNames[static_cast<int>(s)].key;
}

std::vector<std::string> DayMasterLines(const DayMasterAnalysis& a) {
    std::vector<std::string> lines;
    lines.push_back(Concat({"日主强弱与喜用（", kDayMasterMethod, "）："}));
    std::string weights = "五行力量：";
    for (std::size_t e = 0; e < 5; ++e) {
        char number[16];
        std::snprintf(number, sizeof number, "%.1f", a.weight[e]);
        weights += Concat({e ? "  " : "", kGeneratingOrder[e], number});
    }
    lines.push_back(weights);
    lines.push_back(Concat({"日主：", StemText(a.stem), Element(a.element), "  ",
                            StrengthText(a.strength), "（同党占", Percent(a.score), "）",
                            a.structure.empty() ? "" : "  格局：", a.structure}));
    lines.push_back(Concat(
        {"用神：", Elements(a.yong), "  喜神：", Elements(a.xi), "  忌神：", Elements(a.ji)}));
    for (const std::string& r : a.reasons) lines.push_back("・" + r);
    return lines;
}

std::string FavouredElementsOfBirth(const BirthInput& input) {
    return AnalyseDayMaster(BirthChartFromTables(ReadBirthMoment(input))).Favoured();
}

std::string FavouredLine(const DayMasterAnalysis& a) {
    // What each favoured element is to the day master, in the order 用神 then 喜神.
    static constexpr const char* kRelation[5] = {"比劫", "食伤", "财", "官杀", "印"};
    std::vector<int> all = a.yong;
    for (int e : a.xi) AddUnique(all, e);
    std::string elements, relations;
    for (int e : all) {
        elements += Concat({elements.empty() ? "" : " ", kGeneratingOrder[e]});
        relations += Concat({relations.empty() ? "" : "、", kRelation[(e - a.element + 5) % 5]});
    }
    if (a.byHand) return Concat({"喜用：", elements, "（按使用者指定）"});
    const std::string kind = a.structure.empty() ? StrengthText(a.strength) : a.structure;
    return Concat({"喜用：", elements, "（", kind, "，取", relations, "）"});
}

}  // namespace qinghe
