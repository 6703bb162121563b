// What a name means: the meaning of each given character (table meanings of Redoviv.dll, with
// the reading of table word), and a full name split into surname and given name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qinghe {

struct CharacterMeaning {
    std::string zi, pinyin;
    std::string meaning;              // "水势盛大；寓意胸怀宽广、浩然正气"
    std::vector<std::string> themes;  // one to three of 光明 水 山石 草木 玉 文才 德行 ……
    std::string flag;                 // why it reads oddly in a name; empty for most
};

// The meaning of one character; nothing for a character generation never offers. Throws
// ReferenceDbError, naming the file, when the table cannot be read.
std::optional<CharacterMeaning> MeaningOf(std::string_view zi);

// A full name's surname and given name: a two-character surname when the name begins with one
// of the compound surnames (欧阳, 司马, 诸葛 …) or has four characters, otherwise one. Nothing
// for a name of one character or more than four.
struct SplitName {
    std::string surname, given;
};
std::optional<SplitName> SplitFullName(std::string_view fullName);

// Why `name` (a full name, a surname or a given name, blanks around it taken off) is no name to
// analyse: its first character that is not Chinese ("“A”不是汉字", an invisible mark by its code:
// "U+200B（看不见的字符）不是汉字"), or one the character table lacks ("“𪚥”不在字库中"). Empty for
// a name of Chinese characters the table holds.
std::string NameTextRefusal(std::string_view name);

// Where a two-character given name comes from: the best line of the poem collection (table sg
// of TalBirth.dll) holding both characters, each marked 「」, with its poem's title and author.
// Best is the two side by side in their order, as a word; then side by side the other way;
// then in one clause; then in one sentence; among equals a line of regular verse (clauses of
// four, five or seven characters) before others, then the first in the collection, whose
// books are the best known (诗经, 楚辞, 唐诗三百首, 宋词三百首 …).
struct NameSource {
    std::string line;  // "「海」上生明「月」，天涯共此时"
    std::string title, author, dynasty;
    // "「海」上生明「月」，天涯共此时（张九龄《望月怀远》）".
    std::string Text() const;
};
// Nothing for a name of another length or one no line holds. The collection is read once per
// program folder. Throws ReferenceDbError when it cannot be read.
std::optional<NameSource> SourceOf(std::string_view given);

// The meaning lines of a name's given characters, one a character: "浩 hào  水势盛大；……", or
// "浩 hào  （字库未收释义）" for a character without one.
std::vector<std::string> MeaningLines(std::string_view given);

// MeaningLines, then "出处：" and the source's text when there is one.
std::vector<std::string> NameMeaningLines(std::string_view given);

}  // namespace qinghe
