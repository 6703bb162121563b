// A birth as the windows hold it (the surname with the birth boxes) and the saved births
// (宝宝档案: 大宝, 二宝, 爸爸 …) in the user's database, shared by every window and qinghe-cli.
// Each is stored as named text fields, so that a box added later reads as its default in a
// birth saved before it.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/BirthMoment.h"
#include "refdata/UserDb.h"

namespace qinghe {

struct Birth {
    std::string surname;
    BirthInput input;  // with the birthplace, the 子-hour rule and the leap month
    bool operator==(const Birth&) const;
};

std::map<std::string, std::string> FieldsOfBirth(const Birth& birth);
// The birth of stored fields; a field missing or out of its range reads as the box's default.
Birth BirthOfFields(const std::map<std::string, std::string>& fields);

// The longest name of a saved birth, in characters.
inline constexpr std::size_t kBirthNameLength = 12;

// A saved birth's name with the blanks around it taken off: InputRefused when it is empty,
// longer than kBirthNameLength characters or holds a control character.
std::string CheckedBirthName(std::string_view name);

// The saved births' names, in the order first saved.
std::vector<std::string> SavedBirthNames(const UserDb& db);
// The saved birth `name`; InputRefused naming the saved ones when there is none.
Birth SavedBirth(const UserDb& db, std::string_view name);
// Saves `birth` under `name` (CheckedBirthName), in place of one of that name.
void SaveBirth(UserDb& db, std::string_view name, const Birth& birth, std::chrono::sys_seconds now);
// InputRefused when `from` is not saved or `to` is taken.
void RenameSavedBirth(UserDb& db, std::string_view from, std::string_view to);
// InputRefused when `name` is not saved.
void DeleteSavedBirth(UserDb& db, std::string_view name);

// The birth every page of the windows shows, none before one was ever kept.
std::optional<Birth> ReadCurrentBirth(const UserDb& db);
void WriteCurrentBirth(UserDb& db, const Birth& birth, std::chrono::sys_seconds now);

}  // namespace qinghe
