#include "chart/Places.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "refdata/ReferenceDb.h"
#include "refdata/SqlText.h"

namespace qinghe {

namespace {

// A typed name in the characters the table stores: traditional ones (臺北, 澳門, 九龍) in their
// simplified form, by table fanjian. Names saved before the file was simplified held Taiwan's
// and Hainan's counties with a doubled ending (花蓮縣市), which reads as the county.
std::string StoredForm(std::string_view typed) {
    const std::vector<std::string> chars = Utf8Chars(Trim(typed));
    std::string quoted;  // the characters beyond ASCII, as an SQL list
    for (const std::string& c : chars)
        if (static_cast<unsigned char>(c[0]) >= 0x80)
            quoted += (quoted.empty() ? "" : ", ") + SqlQuote(c);
    std::map<std::string, std::string> simplified;
    if (!quoted.empty())
        for (RefQuery q(kTalBirth, "select ft, zi from fanjian where ft in (" + quoted + ")");
             !q.Eof(); q.Next())
            simplified[q.AsText(0)] = q.AsText(1);
    std::string text;
    for (const std::string& c : chars) {
        const auto it = simplified.find(c);
        text += it == simplified.end() ? c : it->second;
    }
    for (std::size_t at; (at = text.find("县市")) != std::string::npos;) text.erase(at + 3, 3);
    return text;
}

}  // namespace

std::vector<Place> FindPlaces(std::string_view search) {
    const std::string text = StoredForm(search);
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

// A name without the ending of its kind: 乌鲁木齐市 and 乌鲁木齐 name the same city. One
// character left is no name (北 of 北区, 沛 of 沛县): a fragment of a name never means a place.
std::string Stem(const std::string& name, std::initializer_list<std::string_view> endings) {
    for (const std::string_view e : endings)
        if (name.ends_with(e) && Utf8Length(name) >= Utf8Length(e) + 2)
            return name.substr(0, name.size() - e.size());
    return name;
}

std::string CityStem(const std::string& city) {
    return Stem(city, {"特别行政区", "自治州", "自治县", "地区", "林区", "市", "盟", "县"});
}

// Taiwan's townships end in 乡 and 镇.
std::string CountyStem(const std::string& county) {
    return Stem(county, {"自治县", "自治旗", "区", "县", "市", "旗", "乡", "镇"});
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

// A province's name, not a city's of the same stem: 吉林 and 吉林省, not 吉林市.
bool IsProvinceName(const std::string& name, const std::vector<Place>& all) {
    const std::string province = ProvinceStem(name);
    return std::any_of(all.begin(), all.end(),
                       [&](const Place& p) { return p.province == province; }) &&
           std::none_of(all.begin(), all.end(), [&](const Place& p) {
               return p.county.empty() && p.city == name && p.province == province;
           });
}

}  // namespace

std::vector<Place> PlacesNamed(std::string_view nameText) {
    const std::string name = StoredForm(nameText);
    if (name.empty()) return {};
    const std::vector<Place> all = FindPlaces("");
    std::vector<Place> cities, counties;
    std::map<std::string, int> citiesOf;  // by province
    for (const Place& p : all)
        if (p.county.empty()) {
            ++citiesOf[p.province];
            if (IsNamed(p, name)) cities.push_back(p);
        }
    // A county in a city of its own name is the city's (乌鲁木齐县 of 乌鲁木齐市).
    for (const Place& p : all)
        if (!p.county.empty() && IsNamed(p, name) &&
            std::none_of(cities.begin(), cities.end(), [&](const Place& c) {
                return c.province == p.province && c.city == p.city;
            }))
            counties.push_back(p);
    // A city's name means the city only where no county or district elsewhere bears it: 西安
    // is 西安市 and 牡丹江市西安区, and a chart between them differs by 20° of longitude. Of cities
    // alike, one that is no county itself is meant (嘉义 is 嘉义市, not 嘉义县).
    std::vector<Place> found;
    for (const Place& c : cities)
        if (!c.city.ends_with("县")) found.push_back(c);
    if (found.empty()) found = cities;
    found.insert(found.end(), counties.begin(), counties.end());
    // A province is all its cities, even where one of them bears its name (吉林 is 吉林市 and
    // 长春市 …); a municipality is its own city (北京 is 北京市).
    const std::string province = ProvinceStem(name);
    if ((citiesOf[province] > 1 && IsProvinceName(name, all)) ||
        std::none_of(found.begin(), found.end(),
                     [&](const Place& p) { return p.province == province; }))
        for (const Place& p : all)
            if (p.county.empty() && p.province == province &&
                std::none_of(found.begin(), found.end(),
                             [&](const Place& f) { return f.Name() == p.Name(); }))
                found.push_back(p);
    return found;
}

BirthPlace BirthPlaceNamed(std::string_view nameText) {
    const std::string name = Trim(nameText);
    if (name == kPlaceByLongitude) throw InputRefused("按经度和时区排盘，须填写出生地的东经度数。");
    const std::vector<Place> found = PlacesNamed(name);
    if (found.empty())
        throw InputRefused(Concat({"找不到地名“", name, "”，请写省、市或县区的名字。"}));
    // A province of several cities: its name says too little for a chart.
    const std::string stored = StoredForm(name);
    const std::string province = ProvinceStem(stored);
    const auto cities = std::count_if(found.begin(), found.end(), [&](const Place& p) {
        return p.province == province && p.county.empty();
    });
    if (cities > 1 && IsProvinceName(stored, FindPlaces(""))) {
        // Its cities for examples, those named 市 first (海口市 before 白沙黎族自治县).
        std::string examples, elsewhere;
        int shown = 0;
        for (const bool town : {true, false})
            for (const Place& p : found)
                if (p.province == province && p.county.empty() && p.city.ends_with("市") == town &&
                    shown++ < 3)
                    examples += Concat({examples.empty() ? "" : "、", p.Name()});
        for (const Place& p : found)
            if (p.province != province)
                elsewhere += Concat({elsewhere.empty() ? "" : "、", p.province, p.Name()});
        throw InputRefused(
            Concat({"“", name, "”是省名，请写明出生的市或县区，如", examples,
                    elsewhere.empty() ? "" : "；如指" + elsewhere + "，请写全名", "。"}));
    }
    if (found.size() > 1) {
        std::string names;
        for (const Place& p : found)
            names += Concat({names.empty() ? "" : "、", p.province, p.Name()});
        throw InputRefused(Concat({"地名“", name, "”不止一处，请写明是哪一处：", names, "。"}));
    }
    return {found[0].Name(), found[0].longitude, found[0].zone};
}

}  // namespace qinghe
