// Solar-term names, the mean-year formula and the look-ups of table JQ. The mean-year constants
// (a tropical year of 31556925974.7 ms, 小寒 1900 at 1900-01-06 02:05) are the almanac's own.
#include "calendar/SolarTerms.h"

#include <cmath>
#include <cstdio>

#include "refdata/ReferenceDb.h"

namespace qinghe {

// Offsets are in minutes from term 0 and grow by roughly 21000 to 22600 a term. Entry 2, at 42467
// minutes, puts 立春 about 29.5 days after 小寒.
const std::array<int, 24> SolarTermOffsets = {
    0,      21208,  42467,  63836,  85337,  107014, 128867, 150921, 173149, 195551, 218072, 240693,
    263343, 285989, 308563, 331033, 353350, 375494, 397447, 419210, 440795, 462224, 483532, 504758,
};

namespace {

constexpr std::string_view kTermNames[24] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};

}  // namespace

std::string_view SolarTermName(int n) {
    return n >= 0 && n < 24 ? kTermNames[n] : "";
}

int SolarTermNumber(std::string_view name) {
    for (int n = 0; n < 24; ++n)
        if (kTermNames[n] == name) return n;
    return -1;
}

Moment SolarTermMoment(int year, int n) {
    static const Moment start = MomentOf({1900, 1, 6}, 2, 5);
    // Both parts are in milliseconds before rounding. For 1901, term 0, the year part alone is
    // 31556925974.7, which rounds to 31556925975. at() throws std::out_of_range for n outside
    // 0..23.
    const double offset = (year - 1900) * 31556925974.7 + SolarTermOffsets.at(n) * 60000.0;
    // nearbyint under the default rounding mode rounds halves to even.
    return start + std::chrono::milliseconds{static_cast<std::int64_t>(std::nearbyint(offset))};
}

std::string SolarTermOfDate(const CivilDate& date) {
    if (date.month < 1 || date.month > 12) return {};
    // Month m holds only terms 2m - 2 and 2m - 1, so March checks 4 (惊蛰) and 5 (春分). Each
    // mean-year moment is turned into its date and compared with the given date.
    for (int n : {2 * date.month - 2, 2 * date.month - 1})
        if (DateOf(SolarTermMoment(date.year, n)) == date) return std::string(kTermNames[n]);
    return {};
}

bool IsJieTerm(std::string_view name) {
    const int n = SolarTermNumber(name);
    // Even numbers are the 节: 0 小寒, 2 立春, and so on up to 22 大雪.
    return n >= 0 && n % 2 == 0;
}

namespace {

// A moment of table JQ; a text that is no moment is a damaged file.
Moment JieMomentOf(const std::string& text) {
    const std::optional<Moment> m = ParseMoment(text);
    if (!m)
        throw ReferenceDbError(std::string(kTgcode) + ": table JQ holds '" + text +
                               "', which is no moment");
    return *m;
}

}  // namespace

bool IsBeforeJieMoment(int year, Moment birth) {
    char sql[512];
    std::snprintf(sql, sizeof sql,
                  "select top 1 SJ from JQ where YearA = %d  and JQ in "
                  "('立春','惊蛰','清明','立夏','芒种','小暑','立秋','白露','寒露','立冬','大雪',"
                  "'小寒') and FORMAT(SJ,'yyyy-mm-dd') = '%s'",
                  year, DateText(DateOf(birth)).c_str());
    RefQuery q(ReferenceDb(kTgcode).ConnectionString(), sql);
    // top 1 leaves at most one row. With none, no 节 falls on the birth date and the answer is
    // false, so a birth on any other day never counts as before a 节.
    return q.RecordCount() == 1 && birth < JieMomentOf(q.AsText(0));
}

std::optional<JieMoments> JieMomentsFromTable(int year) {
    RefQuery q(ReferenceDb(kTgcode).ConnectionString(),
               "select JQ, SJ from JQ where YearA = " + std::to_string(year));
    JieMoments moments{};
    std::array<bool, 12> found{};
    int listed = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const int n = SolarTermNumber(q.AsText(0));
        // Names that are not terms, and the twelve odd-numbered terms, are skipped. A 节 listed
        // twice overwrites its earlier moment but is counted once through found.
        if (n < 0 || n % 2 != 0) continue;
        moments[static_cast<std::size_t>(n / 2)] = JieMomentOf(q.AsText(1));
        listed += found[static_cast<std::size_t>(n / 2)] ? 0 : 1;
        found[static_cast<std::size_t>(n / 2)] = true;
    }
    // No 节 row at all means the year is not in the table. Some but not all of them is treated as a
    // damaged table, which throws.
    if (listed == 0) return std::nullopt;
    if (listed < 12)
        throw ReferenceDbError(std::string(kTgcode) + ": table JQ lists " + std::to_string(listed) +
                               " of the twelve 节 of " + std::to_string(year));
    return moments;
}

}  // namespace qinghe
