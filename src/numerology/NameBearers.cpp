// The estimate of how many bear a name over tables zipin and xingshi of Redoviv.dll.
#include "numerology/NameBearers.h"

#include <cmath>
#include <memory>
#include <unordered_map>

#include "base/Utf8.h"
#include "refdata/ReferenceDb.h"

namespace qinghe {
namespace {

constexpr double kMen = 723.34e6, kWomen = 688.44e6;  // the 2020 census
// The share of given names of one, two and more characters.
constexpr double kOneCharacter = 0.34, kTwoCharacters = 0.65, kLonger = 0.01;
// Two characters go together far more often than chance would pair them (秀英, 建国): the
// independent product times this comes out at 王秀英's number.
constexpr double kPairing = 40;

struct Counts {
    std::unordered_map<std::string, std::pair<double, double>> chars;  // men's, women's
    double men = 0, women = 0;                                         // all characters
    std::unordered_map<std::string, double> surnames;                  // share, 0..1
};

std::shared_ptr<const Counts> ReadCounts() {
    auto c = std::make_shared<Counts>();
    for (RefQuery q(kRedoviv, "select zi,nan,nv from zipin"); !q.Eof(); q.Next()) {
        const double men = static_cast<double>(q.AsInteger(1));
        const double women = static_cast<double>(q.AsInteger(2));
        c->chars[q.AsText(0)] = {men, women};
        c->men += men;
        c->women += women;
    }
    for (RefQuery q(kRedoviv, "select xs,bl from xingshi"); !q.Eof(); q.Next())
        c->surnames[q.AsText(0)] = std::stod(q.AsText(1)) / 100;
    return c;
}

}  // namespace

NameBearers EstimateBearers(std::string_view surname, std::string_view given, bool boy) {
    const auto counts = OncePerProgramFolder(&ReadCounts);
    const std::vector<std::string> chars = Utf8Chars(Trim(given));
    NameBearers b;
    if (chars.empty()) return b;
    double people = (boy ? kMen : kWomen) * (chars.size() == 1   ? kOneCharacter
                                             : chars.size() == 2 ? kTwoCharacters * kPairing
                                                                 : kLonger);
    for (const std::string& zi : chars) {
        const auto it = counts->chars.find(zi);
        const double n = it == counts->chars.end() ? 0 : boy ? it->second.first : it->second.second;
        people *= n / (boy ? counts->men : counts->women);
    }
    b.given = people;
    if (const auto s = counts->surnames.find(Trim(surname)); s != counts->surnames.end())
        b.full = people * s->second;
    return b;
}

std::string AboutPeople(double people) {
    if (!(people >= 10)) return "不到10人";
    // The nearest of 1, 2, 3 and 5 times a power of ten, on a logarithmic scale: one figure.
    const double log = std::log10(std::min(people, 1e9));
    double best = 10;
    for (int power = 1; power <= 9; ++power)
        for (const double lead : {1.0, 2.0, 3.0, 5.0, 10.0}) {
            const double value = lead * std::pow(10.0, power);
            if (std::abs(std::log10(value) - log) < std::abs(std::log10(best) - log)) best = value;
        }
    const long long n = std::llround(best);
    if (n >= 100000000) return "约" + std::to_string(n / 100000000) + "亿人";
    if (n >= 10000) return "约" + std::to_string(n / 10000) + "万人";
    return "约" + std::to_string(n) + "人";
}

std::string BearersCell(const NameBearers& b) {
    return b.full ? AboutPeople(*b.full) : "名" + AboutPeople(b.given);
}

std::string BearersLine(std::string_view given, bool boy, const NameBearers& b) {
    std::string line = "重名估计：";
    if (b.full) line += "同名同姓" + AboutPeople(*b.full) + "，";
    line += "名叫“" + Trim(given) + "”的" + (boy ? "男性" : "女性") + AboutPeople(b.given);
    return line + "（按用字频率估算的数量级，并非统计）";
}

}  // namespace qinghe
