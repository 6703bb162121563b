// Birthplaces from table places of TalBirth.dll: every county and district of China's cities,
// and each city's own row, with the centre point and the time zone of its clocks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qinghe {

struct Place {
    std::string province, city;
    std::string county;                  // empty on a city's own row
    double longitude = 0, latitude = 0;  // degrees east and north of the centre point
    std::string zone;                    // the IANA time zone of its clocks ("Asia/Shanghai")
    // The name a report shows: the city and the county, "乌鲁木齐市天山区" ("乌鲁木齐市" for a
    // city's own row).
    std::string Name() const { return city + county; }
};

// The places whose province, city or county holds `search` (blanks around it ignored), in the
// table's order (province, city, code); every place for an empty search. Throws
// ReferenceDbError, naming the file, when the table cannot be read.
std::vector<Place> FindPlaces(std::string_view search);

}  // namespace qinghe
