// The idiom list of idiom mode: data/idioms/idioms.txt, one four-character idiom a line, in
// table chengyu in the file's order, each with its sense of data/idioms/senses.tsv.
// data/idioms/check_idioms.py checks the files.
#include <fstream>
#include <map>
#include <stdexcept>

#include "NameTables.h"
#include "SourceFiles.h"
#include "base/Utf8.h"

namespace qinghe::refdata {

void FillIdiomTable(BuildDb& db, const NameSources& src) {
    const std::string path = src.dataDir + "/idioms/idioms.txt";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    const Tsv senses = ReadTsv(src.dataDir + "/idioms/senses.tsv");
    std::map<std::string, std::string> senseOf;
    for (const auto& r : senses.rows)
        senseOf[r[senses.Column("idiom")]] = r[senses.Column("sense")];
    Inserter insert(db, "chengyu", 3);
    std::string line;
    long long number = 0;
    while (std::getline(in, line)) {
        const std::string idiom = Trim(line);
        if (Utf8Length(idiom) != 4) throw std::runtime_error(path + ": not an idiom: " + line);
        const auto sense = senseOf.find(idiom);
        if (sense == senseOf.end()) throw std::runtime_error("no sense for the idiom " + idiom);
        insert.Row(++number, idiom, sense->second);
    }
}

}  // namespace qinghe::refdata
