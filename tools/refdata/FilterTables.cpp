// The name filter's tables of Redoviv.dll: the project's lists of words with a bad sense
// (buya) and of bad sounds (xieyin), and the everyday words that two characters of the
// pool would spell as a given name (putongci), taken from the word list of the jieba
// segmenter (word, frequency, part of speech) less the project's list of good names; the
// pool characters that only end a given name (houzi); the given names reviewers found odd
// for a sex (guaici, data/names/pair_review.tsv); and how often each character occurs
// in real given names by sex, for which sex parents favour it today and whether it is hard to
// read at a glance (zipin), which the appeal of a name reads.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "NameTables.h"
#include "SourceFiles.h"
#include "base/Utf8.h"

namespace qinghe::refdata {

namespace {

// jieba's tags for words that read as a thing, an act, a time, a place or a function word
// rather than as a quality: nouns (n, nz, ns, nt, s), verbs (v, vn, vd), times (t),
// directions (f), numerals and measures (m, q), pronouns (r), adverbs (d), conjunctions,
// prepositions and particles (c, p, u), set phrases (l, i). Adjectives (a, an, ad, z) and
// personal names (nr, nrfg, nrt) read as names and stay.
const std::set<std::string> kThingOrActTags = {"n",  "nz", "ns", "nt", "s", "v", "vn",
                                               "vd", "t",  "f",  "m",  "q", "r", "d",
                                               "c",  "p",  "u",  "l",  "i"};

// A word used this rarely in jieba's corpus is not one a reader takes for an everyday word.
constexpr long kEverydayFrequency = 20;

}  // namespace

void FillFilterTables(BuildDb& db, const NameSources& src) {
    const std::string dir = src.dataDir + "/filter/";
    {
        const Tsv t = ReadTsv(dir + "bad_words.tsv");
        Inserter insert(db, "buya", 2);
        for (const auto& r : t.rows) insert.Row(r[t.Column("word")], r[t.Column("category")]);
    }
    {
        const Tsv t = ReadTsv(dir + "bad_sounds.tsv");
        Inserter insert(db, "xieyin", 2);
        for (const auto& r : t.rows) insert.Row(r[t.Column("pinyin")], r[t.Column("word")]);
    }
    std::set<std::string> goodNames;
    {
        const Tsv t = ReadTsv(dir + "name_words.tsv");
        for (const auto& r : t.rows) goodNames.insert(r[t.Column("word")]);
        // The words of the classics two reviewers kept as names (星河 of 耿耿星河欲曙天) are
        // names, however often they serve as everyday words.
        for (const auto& [word, sex] : KeptNameWords(src.dataDir)) goodNames.insert(word);
    }
    std::set<std::string> pool;
    {
        const Tsv t = ReadTsv(src.dataDir + "/names/pool.tsv");
        Inserter insert(db, "houzi", 1);
        for (const auto& r : t.rows) {
            pool.insert(r[t.Column("zi")]);
            if (r[t.Column("second")] == "only") insert.Row(r[t.Column("zi")]);
        }
    }
    {
        // Out for a sex when one of the two reviewers found it odd or bad for that sex.
        const Tsv t = ReadTsv(src.dataDir + "/names/pair_review.tsv");
        Inserter insert(db, "guaici", 3);
        for (const auto& r : t.rows) {
            const std::string& name = r[t.Column("name")];
            const std::string& sex = r[t.Column("sex")];
            const std::string& verdict = r[t.Column("verdict")];
            if (Utf8Chars(name).size() != 2 || (sex != "男" && sex != "女") ||
                (verdict != "ok" && verdict != "odd"))
                throw std::runtime_error(
                    "pair_review.tsv: not two characters, 男 or 女, ok or odd: " + name + " " +
                    sex + " " + verdict);
            if (verdict == "odd") insert.Row(name, sex, r[t.Column("reason")]);
        }
    }
    std::ifstream in(src.jiebaDict);
    if (!in) throw std::runtime_error("cannot open " + src.jiebaDict);
    Inserter insert(db, "putongci", 3);
    std::string line;
    while (std::getline(in, line)) {
        // 记忆 1574 n
        std::istringstream fields(line);
        std::string word, tag;
        long frequency = 0;
        if (!(fields >> word >> frequency >> tag)) continue;
        const std::vector<std::string> chars = Utf8Chars(word);
        if (chars.size() != 2 || !pool.count(chars[0]) || !pool.count(chars[1])) continue;
        if (frequency < kEverydayFrequency || !kThingOrActTags.count(tag) || goodNames.count(word))
            continue;
        insert.Row(word, tag, static_cast<long long>(frequency));
    }
}

void FillFrequencyTable(BuildDb& db, const NameSources& src) {
    // Favoured today, for boys (1), girls (2) or both (3): the pool's modern favourites for the
    // sexes the pool gives them, and every character of the given names registered most often
    // in recent years for the sex it was registered for.
    std::map<std::string, int> favoured;
    {
        const Tsv t = ReadTsv(src.dataDir + "/names/pool.tsv");
        for (const auto& r : t.rows)
            if (r[t.Column("modern")] == "1") {
                const std::string& sex = r[t.Column("sex")];
                favoured[r[t.Column("zi")]] |= sex == "男" ? 1 : sex == "女" ? 2 : 3;
            }
        const Tsv top = ReadTsv(src.dataDir + "/names/favourites.tsv");
        for (const auto& r : top.rows)
            for (const std::string& c : Utf8Chars(r[top.Column("name")]))
                favoured[c] |= r[top.Column("sex")] == "男" ? 1 : 2;
    }
    // Hard to read at a glance: the reviewed pool characters outside the 3,500 common ones of
    // the 2013 general table (data/names/hard_chars.tsv); any other character outside them
    // (poetry mode's wider set) when it is not among the 800 most used in real given names.
    std::map<std::string, bool> reviewedHard;
    {
        const Tsv t = ReadTsv(src.dataDir + "/names/hard_chars.tsv");
        for (const auto& r : t.rows) {
            const std::string& zi = r[t.Column("zi")];
            const std::string& verdict = r[t.Column("verdict")];
            if (Utf8Chars(zi).size() != 1 || (verdict != "ok" && verdict != "hard") ||
                !reviewedHard.emplace(zi, verdict == "hard").second)
                throw std::runtime_error(
                    "hard_chars.tsv: not one new character with ok or hard: " + zi + " " + verdict);
        }
    }
    const UnihanField tgh =
        ReadUnihan(src.unihanDir + "/Unihan_OtherMappings.txt.bz2", {"kTGH"}).at("kTGH");
    const auto common = [&](const std::string& zi) {
        std::size_t at = 0;
        const auto it = tgh.find(DecodeUtf8(zi, at));
        return it != tgh.end() && std::stoi(it->second.substr(it->second.find(':') + 1)) <= 3500;
    };
    const std::string path = src.dataDir + "/names/frequency/charfreq.csv";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string line;
    if (!std::getline(in, line) || line != "char,male,female")
        throw std::runtime_error(path + ": the header is not char,male,female");
    struct Counts {
        std::string zi;
        long long male, female;
    };
    std::vector<Counts> counts;  // in the file's order, the most used first
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string zi, male, female;
        if (!std::getline(fields, zi, ',') || !std::getline(fields, male, ',') ||
            !std::getline(fields, female))
            throw std::runtime_error(path + ": a line is not char,male,female: " + line);
        counts.push_back({zi, std::stoll(male), std::stoll(female)});
    }
    std::stable_sort(counts.begin(), counts.end(), [](const Counts& a, const Counts& b) {
        return a.male + a.female > b.male + b.female;
    });
    const auto hard = [&](const std::string& zi, std::size_t rank) {
        if (const auto it = reviewedHard.find(zi); it != reviewedHard.end()) return it->second;
        return !common(zi) && rank > 800;
    };
    Inserter insert(db, "zipin", 5);
    std::set<std::string> counted;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const Counts& c = counts[i];
        const auto f = favoured.find(c.zi);
        insert.Row(c.zi, c.male, c.female, f == favoured.end() ? 0 : f->second,
                   hard(c.zi, i + 1) ? 1 : 0);
        counted.insert(c.zi);
    }
    // The shares of the most common surnames, for the estimate of how many bear a full name.
    {
        const Tsv shares = ReadTsv(src.dataDir + "/names/surname_shares.tsv");
        Inserter insertShare(db, "xingshi", 2);
        for (const auto& r : shares.rows) {
            const double percent = std::stod(r[shares.Column("percent")]);
            if (percent <= 0 || percent >= 100)
                throw std::runtime_error("surname_shares.tsv: not a share: " + r[0]);
            insertShare.Row(r[shares.Column("surname")], percent);
        }
    }
    // A favourite too new for the counts still has its flags.
    for (const auto& [zi, sexes] : favoured)
        if (!counted.count(zi)) insert.Row(zi, 0, 0, sexes, hard(zi, counts.size() + 1) ? 1 : 0);
}

}  // namespace qinghe::refdata
