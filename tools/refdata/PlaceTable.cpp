// The birthplaces (table places of TalBirth.dll) from data/places/places.tsv, numbered in the
// file's order: by province, city, code. Table fanjian holds, from OpenCC's
// traditional-to-simplified conversion, the traditional forms of the characters their names
// use, so that a place typed as 臺北 or 澳門 is found as the file stores it, 台北 and 澳门.
#include <set>
#include <string>
#include <utility>

#include "NameTables.h"
#include "SourceFiles.h"
#include "base/Utf8.h"

namespace qinghe::refdata {

namespace {

// The unified ideographs of the basic block, extension A and the compatibility block: every
// traditional form a keyboard or an old file gives.
constexpr std::pair<char32_t, char32_t> kIdeographs[] = {
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}};

void FillTraditionalForms(BuildDb& db, const std::set<char32_t>& used, const std::string& t2s) {
    const OpenCC toSimplified(t2s);
    Inserter insert(db, "fanjian", 2);
    for (const auto& [first, last] : kIdeographs)
        for (char32_t c = first; c <= last; ++c) {
            // A character the names use stays as typed: 乾 of 乾县 is no form of 干.
            if (used.count(c)) continue;
            const std::string traditional = EncodeUtf8(c);
            const std::string simplified = toSimplified.Convert(traditional);
            std::size_t i = 0;
            const char32_t s = DecodeUtf8(simplified, i);
            if (i == simplified.size() && s != c && used.count(s))
                insert.Row(traditional, simplified);
        }
}

}  // namespace

void FillPlaceTable(BuildDb& db, const NameSources& src) {
    const Tsv t = ReadTsv(src.dataDir + "/places/places.tsv");
    const std::size_t province = t.Column("province"), city = t.Column("city"),
                      county = t.Column("county");
    std::set<char32_t> used;
    {
        Inserter insert(db, "places", 8);
        long long number = 0;
        for (const auto& r : t.rows) {
            insert.Row(++number, r[province], r[city], r[county], r[t.Column("code")],
                       std::stod(r[t.Column("longitude")]), std::stod(r[t.Column("latitude")]),
                       r[t.Column("zone")]);
            for (const std::size_t column : {province, city, county})
                for (std::size_t i = 0; i < r[column].size();)
                    used.insert(DecodeUtf8(r[column], i));
        }
    }
    FillTraditionalForms(db, used, src.openccT2s);
}

}  // namespace qinghe::refdata
