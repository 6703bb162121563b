/*
 * Locates, reads and migrates the JSON store of earlier versions, and opens the user's database
 * together with the notes the user must be told. OpenUserData builds the UserDb with a seeding
 * callback, and ImportOldStore runs inside it. That callback reads the old store through
 * ReadKeptStore and sets a damaged one aside with SetAsideDamagedStore. Only after the database
 * has opened is an imported store renamed with the .migrated suffix. ShortlistEntries and
 * ShortlistNames convert between the list's "name(score)" entries and the database's KeptName
 * records.
 */
#include "generation/KeptStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/ReportFile.h"

namespace qinghe {

namespace {

using nlohmann::json;

// The only version ReadKeptStore accepts. A missing "version" key reads as 0 and is refused as
// DamagedStore.
constexpr int kVersion = 1;

// Appended to a note whenever the database cannot be used or is read-only.
constexpr const char* kNothingKept = "本次的已选名字和输入不会保存。";

// Imports the old store into a database being created: everything in the one transaction
// that creates it. Returns whether there was a store to import.
bool ImportOldStore(UserDb& db, const std::filesystem::path& oldStore,
                    std::vector<std::string>& notes) {
    std::error_code ec;
    // The error_code overload returns false on an error too, so a store whose existence cannot be
    // checked counts as no store and nothing is imported.
    if (!std::filesystem::exists(oldStore, ec)) return false;
    KeptState state;
    try {
        state = ReadKeptStore(oldStore);
    } catch (const DamagedStore& e) {
        try {
            notes.push_back(std::string(e.what()) + "。已改名为 " +
                            SetAsideDamagedStore(oldStore).string() + " 留存。");
        } catch (const std::filesystem::filesystem_error& f) {
            // When even the rename throws, the damaged store stays at its place and the note
            // carries the system's reason instead of a new name.
            notes.push_back(std::string(e.what()) + "，且无法改名留存：" +
                            SystemReason(f.code().value()));
        }
        // Returning false leaves the new database empty and keeps OpenUserData from renaming the
        // store to .migrated.
        return false;
    } catch (const InputRefused& e) {
        // InputRefused (not a regular file, or larger than kKeptStoreLimit) leaves the file
        // untouched, neither set aside nor renamed.
        notes.push_back(e.what());
        return false;
    }
    // One timestamp, truncated to whole seconds, is shared by every shortlist change of this
    // import.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The pages' lists join the one shortlist, the naming page's first.
    for (const auto& [page, kept] : state.pages) {
        // Each page's entries are appended to the current birth's ("") shortlist, those of the
        // poetry page marked with the mode 诗词. The std::map walks pages in key order, so
        // "TabSheet1" comes before "TabSheet6".
        db.ChangeShortlist("", ShortlistEntries(kept.kept, page == kPoetryPage ? "诗词" : ""), {},
                           now);
        db.SetBoxes(page, kept.boxes);
    }
    // The poems are kept apart in the store but land among the poetry page's boxes under
    // kChosenPoemsBox; an empty text writes nothing.
    if (!state.poems.empty())
        db.SetBoxes(kPoetryPage, {{std::string(kChosenPoemsBox), state.poems}});
    return true;
}

}  // namespace

std::filesystem::path KeptStorePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The variable is used only when it is absolute: an unset, empty or relative value falls back
    // to HomeFolder()/.config.
    const std::filesystem::path base = config != nullptr && *config == '/'
                                           ? std::filesystem::path(config)
                                           : std::filesystem::path(HomeFolder()) / ".config";
    return base / "qinghe" / "kept.json";
}

KeptState ReadKeptStore(const std::filesystem::path& file) {
    // Runs before the existence check, so leftovers are removed even when there is no store.
    RemoveStaleTemporaries(file.string());  // what a killed save of an older version left
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, yields an empty state rather than
    // an error.
    if (!std::filesystem::exists(file, ec)) return {};
    // A store is a regular file of a bounded size: a device or a FIFO at its place, or a
    // store grown past any sane size, is refused before it is read.
    const std::string text = ReadInputFile(file.string(), "已选名字存档", kKeptStoreLimit);
    KeptState state;
    try {
        const json j = json::parse(text);
        // A JSON array or scalar, or an object whose version is not 1, is refused before any field
        // is read.
        if (!j.is_object() || j.value("version", 0) != kVersion)
            throw DamagedStore(file.string() + " 不是本程序的存档");
        // at() throws for a missing "pages", "kept", "boxes" or "poems" key, and get<> throws for
        // a wrong type: {"Edit1":1} as boxes fails because 1 is not a string. Both are
        // json::exception, rewrapped below.
        for (const auto& [name, page] : j.at("pages").items()) {
            KeptPage& p = state.pages[name];
            p.kept = page.at("kept").get<std::vector<std::string>>();
            p.boxes = page.at("boxes").get<std::map<std::string, std::string>>();
        }
        state.poems = j.at("poems").get<std::string>();
    } catch (const json::exception& e) {
        throw DamagedStore(file.string() + " 已损坏：" + e.what());
    }
    return state;
}

std::filesystem::path SetAsideDamagedStore(const std::filesystem::path& file) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = file.string() + ".damaged-" + stamp;
    // Another set-aside of the same second gets -2, then -3 and so on. This exists() and the
    // rename below throw filesystem_error on failure, which ImportOldStore catches.
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(file, aside);
    return aside;
}

UserData OpenUserData(const std::filesystem::path& file, const std::filesystem::path& oldStore) {
    UserData data;
    bool imported = false;
    // imported stays false unless UserDb invokes the seed; the callback writes into data.notes by
    // reference.
    const auto seed = [&](UserDb& db) { imported = ImportOldStore(db, oldStore, data.notes); };
    const auto open = [&] { data.db = std::make_unique<UserDb>(file, seed); };
    try {
        try {
            open();
        } catch (const ForeignUserDb& e) {
            // The foreign file is moved aside and open() is tried exactly once more on the freed
            // path.
            const std::filesystem::path aside = UserDb::SetAside(file);
            data.notes.push_back(std::string(e.what()) + "。已改名为 " + aside.string() +
                                 " 留存，从空白开始。");
            open();
        }
    } catch (const UserDbError& e) {  // newer, unreadable, or not to be set aside
        // data.db stays null. Returning here also skips the ReadOnly check below, which would
        // dereference it.
        data.notes.push_back(std::string(e.what()) + "。" + kNothingKept);
        return data;
    }
    if (data.db->ReadOnly())
        data.notes.push_back(file.string() + " " + data.db->ReadOnlyReason() + "。" + kNothingKept);
    // This is reached only when the database opened. An import whose database then failed leaves
    // the old store under its own name.
    if (imported) {
        const std::string done = oldStore.string() + ".migrated";
        // On failure, std::rename sets errno, which is read at once for the note.
        if (std::rename(oldStore.c_str(), done.c_str()) != 0)
            data.notes.push_back("已把 " + oldStore.string() + " 的内容移入 " + file.string() +
                                 "，但无法把它改名为 " + done + "：" + SystemReason(errno));
    }
    return data;
}

std::vector<KeptName> ShortlistEntries(const std::vector<std::string>& entries,
                                       std::string_view mode) {
    std::vector<KeptName> kept;
    for (const std::string& entry : entries) {
        kept.push_back(KeptNameOf(entry));
        // Whatever mode KeptNameOf derived from the entry is overwritten with the caller's.
        kept.back().mode = std::string(mode);
    }
    return kept;
}

std::vector<std::string> ShortlistNames(const UserDb& db, std::string_view birth) {
    std::vector<std::string> names;
    // Only the names are returned; the other KeptName fields are dropped.
    for (const KeptName& kept : db.Shortlist(birth)) names.push_back(kept.name);
    return names;
}

}  // namespace qinghe
