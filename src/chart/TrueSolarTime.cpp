#include "chart/TrueSolarTime.h"

#include <date/tz.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "calendar/SolarAstronomy.h"

namespace qinghe {

namespace {

using std::chrono::seconds;

const date::time_zone& ZoneOf(const std::string& name) {
    try {
        return *date::locate_zone(name);
    } catch (const std::runtime_error&) {
        throw InputRefused(Concat({"时区“", name, "”不在系统的时区数据里。"}));
    }
}

// The farthest a place lies from its zone's standard meridian, in degrees; China's one zone
// aside, no zone's clocks stray further.
constexpr double kFarFromMeridian = 30;

// "东经120°", "西经74°", or with `side` false the bare "30°": a whole or one decimal.
std::string DegreesText(double degrees, bool side = true) {
    char text[32];
    const double shown = std::round(std::abs(degrees) * 10) / 10;
    std::snprintf(text, sizeof text, shown == std::floor(shown) ? "%.0f°" : "%.1f°", shown);
    if (!side) return text;
    return (degrees < 0 ? "西经" : "东经") + std::string(text);
}

}  // namespace

std::optional<double> LongitudeOfText(std::string_view text) {
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        !(value >= -180 && value <= 180))
        return std::nullopt;
    return value;
}

BirthPlace BirthPlaceAt(std::string_view longitudeText, const std::string& zone) {
    const std::string text = Trim(longitudeText);
    const std::optional<double> longitude = LongitudeOfText(text);
    if (!longitude)
        throw InputRefused(
            Concat({"经度须是-180到180之间的度数（东经为正，西经为负），不是“", text, "”。"}));
    // A point far from its zone's standard meridian is a zone left at its default: New York's
    // longitude read on Beijing's clocks. China keeps one zone from 73° to 135° east.
    const date::sys_info info = ZoneOf(zone).get_info(date::sys_days{date::year{2000} / 1 / 1});
    const double meridian =
        static_cast<double>(
            (info.offset - std::chrono::duration_cast<seconds>(info.save)).count()) /
        240.0;
    const double away = std::abs(std::remainder(*longitude - meridian, 360.0));
    const bool china = zone == "Asia/Shanghai" && *longitude >= 73 && *longitude <= 136;
    if (away > kFarFromMeridian && !china)
        throw InputRefused(
            Concat({"经度", text, "°离时区", zone, "的标准经线（", DegreesText(meridian), "）有",
                    DegreesText(away, false), "，超过", DegreesText(kFarFromMeridian, false),
                    "：请写明出生地时钟所用的时区。"}));
    return {"", *longitude, zone};
}

ClockReading ReadClock(Moment clock, const std::string& zone) {
    const date::local_seconds local{std::chrono::floor<seconds>(clock.time_since_epoch())};
    const date::local_info info = ZoneOf(zone).get_info(local);
    if (info.result == date::local_info::nonexistent) {
        // The clocks jumped from the old offset's hour to the new one's.
        const auto clockAt = [&](std::chrono::seconds offset) {
            return MomentText(Moment{info.second.begin.time_since_epoch() + offset}).substr(11, 5);
        };
        throw InputRefused(Concat({"出生时刻", MomentText(clock).substr(0, 16),
                                   "不存在：当天夏令时开始，时钟从", clockAt(info.first.offset),
                                   "直接拨到", clockAt(info.second.offset), "，请核对出生时间。"}));
    }
    // Daylight saving was one hour wherever these zones kept it.
    return {info.first.save != std::chrono::minutes{0} ? seconds{3600} : seconds{0},
            info.first.offset, info.result == date::local_info::ambiguous};
}

SolarTimeCorrection TrueSolarTime(Moment clock, const BirthPlace& place) {
    const ClockReading reading = ReadClock(clock, place.zone);
    SolarTimeCorrection c;
    c.clock = clock;
    c.clockRepeated = reading.repeated;
    c.daylightSaving = reading.daylightSaving;
    const seconds standard = reading.offset - c.daylightSaving;
    // Local mean time: four minutes of time a degree east of the zone's meridian.
    const double meridian = static_cast<double>(standard.count()) / 240.0;
    c.longitude = seconds{std::llround((place.longitude - meridian) * 240.0)};
    const Moment utc = clock - c.daylightSaving - standard;
    const double jd =
        astro::kUnixEpochJd +
        std::chrono::duration<double, std::ratio<86400>>(utc.time_since_epoch()).count();
    c.equationOfTime = seconds{std::llround(astro::EquationOfTimeSeconds(jd))};
    c.trueSolar = clock - c.daylightSaving + c.longitude + c.equationOfTime;
    c.chinaStandard = utc + std::chrono::hours{8};
    return c;
}

std::vector<std::string> ZoneNames() {
    std::vector<std::string> names;
    for (const date::time_zone& z : date::get_tzdb().zones) names.push_back(std::string(z.name()));
    return names;
}

bool IsKnownZone(const std::string& name) {
    try {
        date::locate_zone(name);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string CorrectionText(seconds s) {
    const long long total = std::llabs(s.count());
    const long long h = total / 3600, m = total / 60 % 60, sec = total % 60;
    // Past the first unit, minutes and seconds take two digits: "1时00分05秒".
    const auto number = [](long long n, bool twoDigits) {
        return std::string(twoDigits && n < 10 ? "0" : "").append(std::to_string(n));
    };
    std::string text = s.count() < 0 ? "-" : "";
    if (h > 0) text.append(number(h, false)).append("时");
    if (h > 0 || m > 0) text.append(number(m, h > 0)).append("分");
    return text.append(number(sec, h > 0 || m > 0)).append("秒");
}

}  // namespace qinghe
