#include "chart/Places.h"

#include <algorithm>
#include <initializer_list>

#include "base/Errors.h"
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

namespace {

// A name without the ending of its kind: 乌鲁木齐市 and 乌鲁木齐 name the same city.
std::string Stem(const std::string& name, std::initializer_list<std::string_view> endings) {
    for (const std::string_view e : endings)
        if (name.size() > e.size() && name.ends_with(e))
            return name.substr(0, name.size() - e.size());
    return name;
}

std::string CityStem(const std::string& city) {
    return Stem(city, {"自治州", "地区", "市", "盟"});
}

std::string CountyStem(const std::string& county) {
    return Stem(county, {"自治县", "自治旗", "区", "县", "市", "旗"});
}

std::string ProvinceStem(const std::string& province) {
    return Stem(province,
                {"维吾尔自治区", "壮族自治区", "回族自治区", "自治区", "特别行政区", "省", "市"});
}

// Every way of writing a place's name: alone, after its city, after its province.
bool IsNamed(const Place& p, const std::string& name) {
    std::vector<std::string> forms;
    if (p.county.empty()) {
        forms = {p.city, CityStem(p.city)};
    } else {
        for (const std::string& county : {p.county, CountyStem(p.county)}) {
            forms.push_back(county);
            forms.push_back(p.city + county);
            forms.push_back(CityStem(p.city) + county);
        }
    }
    const std::size_t alone = forms.size();
    for (std::size_t i = 0; i < alone; ++i) forms.push_back(p.province + forms[i]);
    return std::find(forms.begin(), forms.end(), name) != forms.end();
}

}  // namespace

std::vector<Place> PlacesNamed(std::string_view nameText) {
    const std::string name = Trim(nameText);
    if (name.empty()) return {};
    const std::vector<Place> all = FindPlaces("");
    std::vector<Place> cities, counties, ofProvince;
    for (const Place& p : all) {
        if (IsNamed(p, name)) (p.county.empty() ? cities : counties).push_back(p);
        if (p.county.empty() && p.province == ProvinceStem(name)) ofProvince.push_back(p);
    }
    if (!cities.empty()) return cities;
    if (!counties.empty()) return counties;
    return ofProvince;
}

BirthPlace BirthPlaceNamed(std::string_view nameText) {
    const std::string name = Trim(nameText);
    const std::vector<Place> found = PlacesNamed(name);
    if (found.empty())
        throw InputRefused(Concat({"找不到地名“", name, "”，请写省、市或县区的名字。"}));
    if (found.size() > 1) {
        std::string names;
        for (const Place& p : found)
            names += Concat({names.empty() ? "" : "、", p.province, p.Name()});
        throw InputRefused(Concat({"地名“", name, "”不止一处，请写明是哪一处：", names, "。"}));
    }
    return {found[0].Name(), found[0].longitude, found[0].zone};
}

}  // namespace qinghe
