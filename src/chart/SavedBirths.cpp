/*
 * Converts a Birth to and from a map of named text fields for the user database, and wraps the
 * database's named-birth calls with name checks and Chinese refusal messages. Saved births are
 * keyed by non-empty names. The birth the windows show is kept under the empty name, which the
 * named functions all refuse, so they cannot reach it. Reading back goes through Field, so a
 * missing field becomes empty text and then the box's default.
 */
#include "chart/SavedBirths.h"

#include "base/Errors.h"
#include "base/Utf8.h"

namespace qinghe {

namespace {

// The static empty string lets a missing field be returned by reference like a present one, and it
// stays valid after the call.
const std::string& Field(const std::map<std::string, std::string>& fields, const char* name) {
    static const std::string none;
    const auto at = fields.find(name);
    return at == fields.end() ? none : at->second;
}

// Names 大宝 and 二宝 give "已保存的有：大宝、二宝"; with no names the list says none are saved.
std::string SavedList(const UserDb& db) {
    std::string list;
    for (const std::string& name : db.BirthNames()) list += (list.empty() ? "" : "、") + name;
    return list.empty() ? "还没有保存的宝宝档案" : "已保存的有：" + list;
}

}  // namespace

// Equality is of the stored text, so members FieldsOfBirth does not write, such as yong and xi,
// never make two births differ.
bool Birth::operator==(const Birth& other) const {
    return FieldsOfBirth(*this) == FieldsOfBirth(other);
}

std::map<std::string, std::string> FieldsOfBirth(const Birth& b) {
    const BirthInput& in = b.input;
    return {{"surname", b.surname},
            {"sex", std::string(SexText(in.sex))},
            {"calendar", in.calendarKind == 1 ? "农历" : "公历"},
            {"year", in.year},
            {"month", in.month},
            {"leap", in.leapMonth ? "1" : "0"},
            {"day", in.day},
            {"hour", in.hourText},
            {"minute", in.minute},
            {"dayStart", in.dayStart == DayStart::Hour23 ? "23" : "0"},
            {"place", in.place},
            {"longitude", in.longitude},
            {"zone", in.zone}};
}

// Only the exact stored texts pick the other cases: 农历 for lunar and "23" for the 子-hour rule; a
// sex text SexOfText cannot read becomes male.
Birth BirthOfFields(const std::map<std::string, std::string>& fields) {
    Birth b;
    BirthInput& in = b.input;
    b.surname = Field(fields, "surname");
    in.sex = SexOfText(Field(fields, "sex")).value_or(Sex::Male);
    in.calendarKind = Field(fields, "calendar") == "农历" ? 1 : 0;
    in.year = Field(fields, "year");
    in.month = Field(fields, "month");
    // The leap flag counts only for a lunar date.
    in.leapMonth = in.calendarKind == 1 && Field(fields, "leap") == "1";
    in.day = Field(fields, "day");
    in.hourText = Field(fields, "hour");
    in.minute = Field(fields, "minute");
    in.dayStart = Field(fields, "dayStart") == "23" ? DayStart::Hour23 : DayStart::Midnight;
    in.place = Field(fields, "place");
    in.longitude = Field(fields, "longitude");
    in.zone = Field(fields, "zone");
    return b;
}

std::string CheckedBirthName(std::string_view text) {
    const std::string name = Trim(text);
    if (name.empty()) throw InputRefused("宝宝档案的名字不能为空。");
    if (Utf8Length(name) > kBirthNameLength)
        throw InputRefused(Concat(
            {"宝宝档案的名字最多", std::to_string(kBirthNameLength), "个字，“", name, "”太长。"}));
    // DecodeUtf8 moves i past each character. C0 and C1 controls, DEL and U+FFFD are refused.
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = DecodeUtf8(name, i);
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xFFFD)
            throw InputRefused("宝宝档案的名字里有不能显示的字符。");
    }
    return name;
}

std::vector<std::string> SavedBirthNames(const UserDb& db) {
    return db.BirthNames();
}

Birth SavedBirth(const UserDb& db, std::string_view text) {
    const std::string name = Trim(text);
    // An empty name is never looked up, so the current birth cannot be loaded as a saved one.
    const auto fields = name.empty() ? std::nullopt : db.Birth(name);
    if (!fields)
        throw InputRefused(Concat({"没有名为“", name, "”的宝宝档案，", SavedList(db), "。"}));
    return BirthOfFields(*fields);
}

void SaveBirth(UserDb& db, std::string_view name, const Birth& birth,
               std::chrono::sys_seconds now) {
    db.SetBirth(CheckedBirthName(name), FieldsOfBirth(birth), now);
}

void RenameSavedBirth(UserDb& db, std::string_view fromText, std::string_view toText) {
    const std::string from = Trim(fromText), to = CheckedBirthName(toText);
    // Renaming to the same name returns without touching the database.
    if (from == to) return;
    // from.empty() keeps the current birth's unnamed entry from being renamed.
    if (!db.Birth(from) || from.empty())
        throw InputRefused(Concat({"没有名为“", from, "”的宝宝档案。"}));
    if (db.Birth(to)) throw InputRefused(Concat({"已有名为“", to, "”的宝宝档案，请换一个名字。"}));
    if (!db.RenameBirth(from, to))
        throw InputRefused(Concat({"宝宝档案“", from, "”没能改名，请再试一次。"}));
}

void DeleteSavedBirth(UserDb& db, std::string_view text) {
    const std::string name = Trim(text);
    // An empty name is refused before DeleteBirth is called, so the current birth is never deleted
    // here.
    if (name.empty() || !db.DeleteBirth(name))
        throw InputRefused(Concat({"没有名为“", name, "”的宝宝档案。"}));
}

std::optional<Birth> ReadCurrentBirth(const UserDb& db) {
    const auto fields = db.Birth("");
    if (!fields) return std::nullopt;
    return BirthOfFields(*fields);
}

void WriteCurrentBirth(UserDb& db, const Birth& birth, std::chrono::sys_seconds now) {
    db.SetBirth("", FieldsOfBirth(birth), now);
}

}  // namespace qinghe
