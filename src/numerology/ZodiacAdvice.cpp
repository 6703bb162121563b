// The zodiac's rules over tables bushou and shengxiao of Redoviv.dll.
#include "numerology/ZodiacAdvice.h"

#include "base/Utf8.h"
#include "calendar/Sexagenary.h"
#include "chart/BirthChart.h"
#include "refdata/ReferenceDb.h"

namespace qinghe {

// Appended, indented by two spaces, as the last line of every ZodiacAdviceLines report.
const char* const kZodiacFolkNote =
    "生肖喜忌是生肖姓名学一派的说法，属民间习俗，依部首推断，各家说法不一，并无科学依据，仅供参考"
    "。";

namespace {

// Fills both maps from the reference database: each character maps to its radical number and
// written form, and each rule is keyed by the animal's branch (from AnimalNumber) and that radical
// number. Only the text 喜 marks a rule liked; any other value is read as 忌. A later row with the
// same key overwrites the earlier one.
std::shared_ptr<const ZodiacTables> ReadTables() {
    auto t = std::make_shared<ZodiacTables>();
    for (RefQuery q(kRedoviv, "select zi,bs,bx from bushou"); !q.Eof(); q.Next())
        t->radicals[q.AsText(0)] = {static_cast<int>(q.AsInteger(1)), q.AsText(2)};
    for (RefQuery q(kRedoviv, "select sx,bs,bx,yj,ly from shengxiao"); !q.Eof(); q.Next())
        t->rules[{AnimalNumber(q.AsText(0)), static_cast<int>(q.AsInteger(1))}] = {
            q.AsText(2), q.AsText(3) == "喜", q.AsText(4)};
    return t;
}

}  // namespace

// The double modulo keeps years before 1864 in range: 1863 gives -1 % 12 = -1, then 11, then 12 %
// 12 = 0, the pig; 1875 likewise gives 0.
int ZodiacBranchOfYear(int year) {
    // 1864 was a 甲子 year, a year of the rat (子, 1).
    return (((year - 1864) % 12 + 12) % 12 + 1) % 12;
}

int ZodiacBranchOf(const BirthMoment& birth) {
    return ZodiacBranchOfYear(LiChunYearOf(CastingMomentsOf(birth).jieSide));
}

std::string ZodiacCell(const ZodiacTables& t, int branch, std::string_view given) {
    std::string cell;
    for (const std::string& zi : Utf8Chars(given)) {
        const ZodiacRule* rule = ZodiacRuleOf(t, branch, zi);
        cell += (cell.empty() ? "" : " ") + zi + (rule ? (rule->liked ? "喜" : "忌") : "平");
    }
    return cell;
}

std::shared_ptr<const ZodiacTables> LoadZodiacTables() {
    return OncePerProgramFolder(&ReadTables);
}

// Two lookups: the character to its radical number, then (branch, radical) to a rule; null when
// either is missing, so a character without a known radical and one whose radical has no rule look
// the same here.
const ZodiacRule* ZodiacRuleOf(const ZodiacTables& t, int branch, const std::string& zi) {
    const auto radical = t.radicals.find(zi);
    if (radical == t.radicals.end()) return nullptr;
    const auto rule = t.rules.find({branch, radical->second.first});
    return rule == t.rules.end() ? nullptr : &rule->second;
}

// `chosen` counts UTF-8 characters, not bytes; -1 matches no index, so every character is checked.
std::string ZodiacShunned(const ZodiacTables& t, int branch, std::string_view given, int chosen) {
    const std::vector<std::string> chars = Utf8Chars(given);
    for (std::size_t i = 0; i < chars.size(); ++i)
        if (const ZodiacRule* rule = ZodiacRuleOf(t, branch, chars[i]);
            rule && !rule->liked && static_cast<int>(i) != chosen)
            return chars[i];
    return {};
}

// Only `byLiChun` picks the rules and the animal named on each line; `byNewYear` only adds a
// clause to the heading. Each character line takes one of three forms: unknown radical, a radical
// with no rule (named by the radicals table's form), or a rule (named by its own form).
std::vector<std::string> ZodiacAdviceLines(const ZodiacTables& t, int byLiChun, int byNewYear,
                                           std::string_view given) {
    const std::string animal = AnimalText(byLiChun);
    std::string head = "生肖喜忌：属" + animal + "（以立春为界";
    if (byNewYear != byLiChun) head += "；按农历新年则属" + AnimalText(byNewYear);
    std::vector<std::string> lines = {head + "）"};
    for (const std::string& zi : Utf8Chars(given)) {
        const auto radical = t.radicals.find(zi);
        const ZodiacRule* rule = ZodiacRuleOf(t, byLiChun, zi);
        std::string line = "  " + zi + "：";
        if (radical == t.radicals.end()) {
            line += "部首不详";
        } else if (rule == nullptr) {
            line += "部首" + radical->second.second + "，生肖姓名学于属" + animal + "无喜忌之说";
        } else {
            line += "部首" + rule->form + "，属" + animal + (rule->liked ? "喜用" : "忌用") + "（" +
                    rule->note + "）";
        }
        lines.push_back(line);
    }
    lines.push_back(std::string("  ") + kZodiacFolkNote);
    return lines;
}

}  // namespace qinghe
