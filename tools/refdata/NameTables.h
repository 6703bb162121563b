// Builders of the name tables: `word`, `zh` and the name filter's tables of Redoviv.dll; `sancai`,
// `sancai2009` and `81` of TalFile.dll.
#pragma once

#include <string>

#include "RefDataBuilder.h"

namespace qinghe::refdata {

struct NameSources {
    std::string dataDir;    // the project's data/ folder
    std::string unihanDir;  // /usr/share/unicode
    std::string openccS2t;  // OpenCC's simplified-to-traditional configuration
    std::string openccT2s;  // and its traditional-to-simplified one
    std::string jiebaDict;  // the jieba segmenter's word list (Debian's python3-jieba)
};

// The reviewed name words of the classics both reviewers kept (data/names/poem_words.tsv, then
// classical_words.tsv), each with its sex (男, 女 or 两), in the sheets' order.
std::vector<std::pair<std::string, std::string>> KeptNameWords(const std::string& dataDir);

// The characters (word) and the radical of each (bushou).
void FillWordTable(BuildDb& db, const NameSources& sources);
// The radicals naming books call good or bad for each zodiac animal (shengxiao), from
// data/zodiac/rules.tsv.
void FillZodiacTable(BuildDb& db, const std::string& dataDir);
void FillCombinationTable(BuildDb& db);
void FillTalentTables(BuildDb& db, const NameSources& sources);
// The name filter's word and sound lists (buya, xieyin, putongci).
void FillFilterTables(BuildDb& db, const NameSources& sources);
// How often each character occurs in given names by sex (data/names/frequency/charfreq.csv),
// for which sex parents favour it today (data/names/pool.tsv's modern favourites and the
// characters of data/names/favourites.tsv) and whether it is hard to read at a glance
// (data/names/hard_chars.tsv, else Unihan's kTGH and the counts): zipin.
void FillFrequencyTable(BuildDb& db, const NameSources& sources);
// The idiom list of idiom mode (chengyu), from data/idioms/idioms.txt.
void FillIdiomTable(BuildDb& db, const NameSources& sources);
// The knowledge articles (Noter of TalBirth.dll), from data/articles/.
void FillArticleTable(BuildDb& db, const std::string& dataDir);
// The poem collection (sg of TalBirth.dll), from data/poetry/poems.tsv.
void FillPoemTable(BuildDb& db, const std::string& dataDir);
// The meanings of the characters generation offers (meanings of Redoviv.dll), from
// data/names/meanings.tsv.
void FillMeaningTable(BuildDb& db, const std::string& dataDir);
// The birthplaces (places of TalBirth.dll), from data/places/places.tsv, and the traditional
// forms of their characters (fanjian of TalBirth.dll).
void FillPlaceTable(BuildDb& db, const NameSources& sources);
// The almanac days (huangdao of TalBirth.dll), from data/almanac/almanac.tsv.xz.
void FillAlmanacTable(BuildDb& db, const std::string& dataDir);

}  // namespace qinghe::refdata
