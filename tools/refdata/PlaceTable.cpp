// The birthplaces (table places of TalBirth.dll) from data/places/places.tsv, numbered in the
// file's order: by province, city, code.
#include <string>

#include "NameTables.h"
#include "SourceFiles.h"

namespace qinghe::refdata {

void FillPlaceTable(BuildDb& db, const std::string& dataDir) {
    const Tsv t = ReadTsv(dataDir + "/places/places.tsv");
    Inserter insert(db, "places", 8);
    long long number = 0;
    for (const auto& r : t.rows)
        insert.Row(++number, r[t.Column("province")], r[t.Column("city")], r[t.Column("county")],
                   r[t.Column("code")], std::stod(r[t.Column("longitude")]),
                   std::stod(r[t.Column("latitude")]), r[t.Column("zone")]);
}

}  // namespace qinghe::refdata
