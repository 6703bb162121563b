// True solar time at a birthplace: the clock time of the birth less any daylight saving in
// force gives the zone's standard time; the place's longitude, four minutes a degree from the
// zone's meridian, gives local mean time; the equation of time gives true solar time. Daylight
// saving comes from the system's time-zone database (tzdata) through Howard Hinnant's tz.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/CivilDate.h"

namespace qinghe {

// Where a birth took place: a name for the reports, degrees east, and the IANA zone whose
// clocks gave the time of birth.
struct BirthPlace {
    std::string name;
    double longitude = 120.0;
    std::string zone = "Asia/Shanghai";
};

// Degrees east written as a decimal number ("87.6", "-0.13"), whatever the locale, from -180 to
// 180; nothing for another text.
std::optional<double> LongitudeOfText(std::string_view text);

// A birthplace given by its longitude and the zone of its clocks, as typed. Throws InputRefused
// for a longitude LongitudeOfText refuses ("经度须是-180到180之间的度数……"), a zone the
// time-zone database does not know, or a longitude more than 30° from the zone's standard
// meridian (a zone left at Asia/Shanghai for a birth abroad), China's own extent (73° to 136°
// east) aside for Asia/Shanghai.
BirthPlace BirthPlaceAt(std::string_view longitude, const std::string& zone);

// What the clocks of a zone did at a time they showed: the daylight saving in force, the
// zone's offset from UTC then, and whether they showed that time twice.
struct ClockReading {
    std::chrono::seconds daylightSaving{};  // 3600 s in China in the summers of 1986-1991
    std::chrono::seconds offset{};          // the clocks' offset from UTC, daylight saving included
    bool repeated = false;  // the clocks showed this time twice: the first (daylight) is taken
};

// The reading of a clock time in a zone. Throws InputRefused for a time the clocks skipped
// ("出生时刻…不存在：当天夏令时开始，时钟从…直接拨到…") and for a zone the time-zone database
// does not know.
ClockReading ReadClock(Moment clock, const std::string& zone);

struct SolarTimeCorrection {
    Moment clock;                           // the time of birth as the clocks showed it
    std::chrono::seconds daylightSaving{};  // in force at the birth (3600 s in China 1986-1991)
    std::chrono::seconds longitude{};       // local mean time less the zone's standard time
    std::chrono::seconds equationOfTime{};  // true solar time less local mean time
    Moment trueSolar;                       // the clock time corrected by all three
    Moment chinaStandard;                   // the same instant on China Standard Time (UTC+8)
    bool clockRepeated = false;             // the clocks showed this time twice: the first is taken
};

// The corrections of a clock time at a place. Throws InputRefused as ReadClock does.
SolarTimeCorrection TrueSolarTime(Moment clock, const BirthPlace& place);

// The zones of the system's time-zone database, by name; whether it knows `name`.
std::vector<std::string> ZoneNames();
bool IsKnownZone(const std::string& name);

// "-2时09分36秒", "-5分54秒", "0秒": a correction as the reports show it.
std::string CorrectionText(std::chrono::seconds s);

}  // namespace qinghe
