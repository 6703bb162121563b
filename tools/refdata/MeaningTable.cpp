// The meanings of the characters generation offers (table meanings of Redoviv.dll), from
// data/names/meanings.tsv.
#include <string>

#include "NameTables.h"
#include "SourceFiles.h"

namespace qinghe::refdata {

void FillMeaningTable(BuildDb& db, const std::string& dataDir) {
    const Tsv t = ReadTsv(dataDir + "/names/meanings.tsv");
    Inserter insert(db, "meanings", 4);
    for (const auto& r : t.rows)
        insert.Row(r[t.Column("zi")], r[t.Column("meaning")], r[t.Column("themes")],
                   r[t.Column("flag")]);
}

}  // namespace qinghe::refdata
