// How many people bear a name (重名), estimated from how often each character occurs in real
// given names by sex (table zipin) and the shares of the most common surnames (table xingshi):
// an estimate to one figure, never a count.
//
// The model: the people of the child's sex in China (the 2020 census: 723 million men, 689
// million women), times the share of given names of that length (one character 34%, two 65%,
// three or more 1%), times each given character's share of the characters of that sex's given
// names; for the full name, times the surname's share. Two characters are paired 40 times as
// often as chance would pair them. The two settings make 张伟 come out at the 294,282 people
// of the Ministry of Public Security's name report for 2019, and 王秀英, one of the ten commonest
// full names there, at about 200,000. The character counts are mostly of people born before
// 2000: names in fashion since (子轩, 梓涵) are borne by far more than the estimate says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qinghe {

struct NameBearers {
    double given = 0;            // people of that sex with this given name, any surname
    std::optional<double> full;  // with this surname too; none for a surname not in the table
};

// Throws ReferenceDbError.
NameBearers EstimateBearers(std::string_view surname, std::string_view given, bool boy);

// An estimate to one figure of 1, 2, 3 or 5 (the nearest on a logarithmic scale): "约30万人";
// "不到10人" below ten.
std::string AboutPeople(double people);

// The comparison's cell: the full name's estimate, or "名约1万人" (the given name alone) for a
// surname the table lacks.
std::string BearersCell(const NameBearers& b);

// The report's line: "重名估计：同名同姓约30万人，名叫“伟”的男性约500万人（按用字频率估算的数量级，
// 并非统计）".
std::string BearersLine(std::string_view given, bool boy, const NameBearers& b);

}  // namespace qinghe
