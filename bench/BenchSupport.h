// What the benchmarks on the built reference files share: pointing the program's folder at
// build/bin (beside the benchmarks' own folder) and the sample birth of the reports.
#pragma once

#include <string>

#include "chart/BirthMoment.h"
#include "generation/PoetryGeneration.h"
#include "refdata/ReferenceDb.h"

namespace bench {

inline void UseBuiltReferenceFiles() {
    static const bool once = [] {
        qinghe::SetProgramFolder(qinghe::ProgramFolder() + "../bin/");
        return true;
    }();
    (void)once;
}

// A boy born 1984-06-01 at the given minute past 12:00, Gregorian.
inline qinghe::BirthMoment SampleBirth(const std::string& minute) {
    UseBuiltReferenceFiles();
    // Every member named: assignments of literals here trip GCC 12's false -Wrestrict at -O3.
    const qinghe::BirthInput in{.sex = qinghe::Sex::Male,
                                .calendarKind = 0,
                                .year = "1984",
                                .month = "6",
                                .day = "1",
                                .hourText = "午 12",
                                .minute = minute,
                                .dayStart = qinghe::DayStart::Midnight,
                                .place = {},
                                .longitude = {},
                                .zone = {},
                                .yong = {},
                                .xi = {}};
    return qinghe::ReadBirthMoment(in);
}

// The first `count` poems of the collection as the poetry page's selection holds them: one
// blank line between poems.
inline std::string ChosenPoems(int count) {
    UseBuiltReferenceFiles();
    std::string text;
    for (int n = 1; n <= count; ++n) {
        if (n > 1) text += "\n\n";
        text += qinghe::PoemText(n);
    }
    return text;
}

}  // namespace bench
