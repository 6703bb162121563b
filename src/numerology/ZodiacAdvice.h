// The 生肖喜忌 of naming books (the school of 生肖姓名学, folk practice): each given-name
// character's radical read against the rules for the baby's zodiac animal, 鼠 likes 宀 (a
// cave) and shuns 马 (子午相冲) and the like. The radicals are Unihan's (kRSUnicode), the rules a
// reviewed table (data/zodiac).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qinghe {

struct BirthMoment;

// The branch of a birth's animal (1 鼠 .. 0 猪) by 立春, the year pillar's. Throws as the chart
// does (ReferenceDbError).
int ZodiacBranchOf(const BirthMoment& birth);
// The same from the year whose 立春 opens the birth's year of life (or a lunar year).
int ZodiacBranchOfYear(int year);

struct ZodiacRule {
    std::string form;    // the radical as the rule names it: 氵, 宀
    bool liked = false;  // 喜, else 忌
    std::string note;    // the books' reason: 鼠喜穴居，宀如洞穴
};

struct ZodiacTables {
    std::unordered_map<std::string, std::pair<int, std::string>> radicals;  // 语 -> 149, 讠
    std::map<std::pair<int, int>, ZodiacRule> rules;  // (animal's branch, radical) -> rule
};

// The tables of the program's folder, read once per folder; throws ReferenceDbError.
std::shared_ptr<const ZodiacTables> LoadZodiacTables();

// The rule a character meets for the animal of `branch` (1 鼠 .. 0 猪); null for none.
const ZodiacRule* ZodiacRuleOf(const ZodiacTables& t, int branch, const std::string& zi);

// Each given character with 喜, 忌 or 平 (no rule) for the animal: "浩喜 宇平", the
// comparison's cell.
std::string ZodiacCell(const ZodiacTables& t, int branch, std::string_view given);

// The first character of `given` the rules call bad (忌) for the animal, but for the one at
// place `chosen` (0 or 1, the user's own; -1 for none); empty for none.
std::string ZodiacShunned(const ZodiacTables& t, int branch, std::string_view given,
                          int chosen = -1);

// The report's lines: the animal by 立春 (the new year's animal named where it differs), then
// one line a given character with its radical and what the rules say, and the note that this
// is folk practice. `byLiChun` and `byNewYear` are branches (1 鼠 .. 0 猪).
std::vector<std::string> ZodiacAdviceLines(const ZodiacTables& t, int byLiChun, int byNewYear,
                                           std::string_view given);

// "生肖姓名学（民间习俗）：……，仅供参考。"
extern const char* const kZodiacFolkNote;

}  // namespace qinghe
