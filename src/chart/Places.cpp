#include "chart/Places.h"

#include "base/Utf8.h"
#include "refdata/ReferenceDb.h"
#include "refdata/SqlText.h"

namespace qinghe {

std::vector<Place> FindPlaces(std::string_view search) {
    const std::string text = Trim(search);
    std::string sql = "select province, city, county, lon, lat, zone from places";
    if (!text.empty()) {
        const std::string p = SearchPattern(text);
        sql += " where province like " + p + " or city like " + p + " or county like " + p;
    }
    sql += " order by xh";
    std::vector<Place> places;
    for (RefQuery q(kTalBirth, sql); !q.Eof(); q.Next())
        places.push_back(
            {q.AsText(0), q.AsText(1), q.AsText(2), q.AsReal(3), q.AsReal(4), q.AsText(5)});
    return places;
}

}  // namespace qinghe
