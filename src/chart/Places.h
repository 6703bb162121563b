// Birthplaces from table places of TalBirth.dll: every county and district of China's cities,
// and each city's own row at the seat of its government, with the point and the time zone of
// its clocks. Names are stored in simplified characters; typed ones may be traditional.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/TrueSolarTime.h"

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

// The places whose province, city or county holds `search` (blanks around it ignored,
// traditional characters read as simplified: 臺北 finds 台北市), in the table's order
// (province, city, code); every place for an empty search. Throws ReferenceDbError, naming
// the file, when the table cannot be read.
std::vector<Place> FindPlaces(std::string_view search);

// The places a name given for a birthplace may mean, best first. A name matches a place by
// the place's full name or its name without the ending of its kind (市, 区, 县, 乡, 镇, 自治州
// ...), alone or after its city or province (天山区, 天山, 乌鲁木齐市天山区), traditional
// characters read as simplified; a name of one character left (北 of 北区) matches nothing. A
// county in a city of the same name is left to the city (乌鲁木齐 is the city's seat, not
// 乌鲁木齐县). A bare name means every place that bears it: 西安 is 西安市 and the 西安区 of two
// other cities, 朝阳 is 朝阳市 and two 朝阳区; of a city and a county of one name, the city is
// meant (嘉义 is 嘉义市). A province of several cities means all of them (吉林, 海南), a
// municipality its city (北京). One place means the name is clear; none, that it is unknown;
// several, that it must be written out.
std::vector<Place> PlacesNamed(std::string_view name);

// The birthplace a name means. Throws InputRefused when it means none ("找不到地名“火星”……"),
// a province ("“海南”是省名，请写明出生的市或县区，如……；如指内蒙古乌海市海南区，请写全名。")
// or several places, naming them all
// ("地名“朝阳区”不止一处，请写明是哪一处：北京北京市朝阳区、……").
BirthPlace BirthPlaceNamed(std::string_view name);

// The place box's item for a place given by longitude and time zone. As a place's name (chosen,
// its longitude left empty) it is refused: "按经度和时区排盘，须填写出生地的东经度数。"
inline constexpr const char* kPlaceByLongitude = "按经度和时区";

}  // namespace qinghe
