/*
 * Maps Sex to its Chinese text and back; SexOfText accepts only the exact texts SexText returns,
 * so the two round-trip.
 */
#include "base/Sex.h"

namespace qinghe {

namespace {

constexpr std::string_view kMale = "男";
constexpr std::string_view kFemale = "女";

}  // namespace

std::string_view SexText(Sex sex) {
    return sex == Sex::Male ? kMale : kFemale;
}

std::optional<Sex> SexOfText(std::string_view text) {
    if (text == kMale) return Sex::Male;
    if (text == kFemale) return Sex::Female;
    return std::nullopt;
}

}  // namespace qinghe
