// qinghe-refdata OUTPUT_FOLDER DATA_FOLDER: builds the five reference files of the program's
// folder from the project's curated data (the almanac days among them) and the installed
// Unicode and OpenCC data.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "BoneWeightTables.h"
#include "CalendarTables.h"
#include "NameTables.h"
#include "RefDataBuilder.h"
#include "refdata/ReferenceDb.h"
#include "refdata/Schema.h"

// Exit codes are 2 for a wrong argument count, 1 for any build error and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qinghe-refdata OUTPUT_FOLDER DATA_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    using namespace qinghe::refdata;
    // Only the data folder comes from the command line. The Unicode and OpenCC sources are read
    // from fixed system paths.
    const NameSources names{argv[2], "/usr/share/unicode", "/usr/share/opencc/s2t.json",
                            "/usr/share/opencc/t2s.json", QINGHE_JIEBA_DICT};
    // The table fillers of each file, one line per subsystem.
    const std::vector<std::pair<std::string_view, TableFiller>> fillers = {
        {qinghe::kRedoviv, [&](BuildDb& db) { FillWordTable(db, names); }},
        {qinghe::kRedoviv, [&](BuildDb& db) { FillCombinationTable(db); }},
        {qinghe::kRedoviv, [&](BuildDb& db) { FillFilterTables(db, names); }},
        {qinghe::kRedoviv, [&](BuildDb& db) { FillFrequencyTable(db, names); }},
        {qinghe::kRedoviv, [&](BuildDb& db) { FillIdiomTable(db, names); }},
        {qinghe::kRedoviv, [&](BuildDb& db) { FillMeaningTable(db, names.dataDir); }},
        {qinghe::kRedoviv, [&](BuildDb& db) { FillZodiacTable(db, names.dataDir); }},
        {qinghe::kTalFile, [&](BuildDb& db) { FillTalentTables(db, names); }},
        {qinghe::kTgcode, FillCalendarTables},
        {qinghe::kDream, [&](BuildDb& db) { FillBoneWeightTables(db, names.dataDir); }},
        {qinghe::kTalBirth, [&](BuildDb& db) { FillArticleTable(db, names.dataDir); }},
        {qinghe::kTalBirth, [&](BuildDb& db) { FillPoemTable(db, names.dataDir); }},
        {qinghe::kTalBirth, [&](BuildDb& db) { FillAlmanacTable(db, names.dataDir); }},
        {qinghe::kTalBirth, [&](BuildDb& db) { FillPlaceTable(db, names); }},
    };
    // create_directories succeeds if the folder already exists. The first exception from any
    // reader or filler ends the run, so no reference file after the failing one is built.
    try {
        std::filesystem::create_directories(folder);
        // Each reference file gets one callback. That callback runs every filler whose target
        // matches the file name, in the vector's order; for TalBirth, for example, the order is
        // articles, poems, almanac and then places. A file with no filler gets a callback that
        // fills nothing.
        for (std::string_view file : qinghe::ReferenceFiles())
            BuildReferenceFile(folder, file, [&](BuildDb& db) {
                for (const auto& [target, fill] : fillers)
                    if (target == file) fill(db);
            });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qinghe-refdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
