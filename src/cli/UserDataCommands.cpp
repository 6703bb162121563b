// qinghe-cli kept list|add|remove and baby list|save|rename|remove: the shortlist (已选名字) the
// naming and poetry pages share, one for each saved birth (宝宝档案), and the saved births, in
// the user's database that the window uses, so that the terminal, the tests and the window
// agree. Each change is one transaction; several processes and windows may change the database
// at once.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "base/Utf8.h"
#include "chart/SavedBirths.h"
#include "cli/Commands.h"
#include "generation/KeptStore.h"

namespace qinghe::cli {

namespace {

// The pages' words of the options: the mode a name added on each page is kept with.
struct PageWord {
    std::string_view word, mode;
};
constexpr PageWord kPages[] = {{"naming", ""}, {"poetry", "诗词"}};

// The page a kept name shows as found on: the poetry page's names by their mode.
std::string_view PageWordOf(const KeptName& kept) {
    return kept.mode == "诗词" ? "poetry" : "naming";
}

// A full name as the lists keep it: two to six Chinese characters.
CLI::Validator FullName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::vector<std::string> chars = Utf8Chars(text);
            bool han = chars.size() >= 2 && chars.size() <= 6;
            for (std::size_t i = 0; han && i < text.size();) han = IsHan(DecodeUtf8(text, i));
            if (han) return {};
            return "须是两到六个汉字的全名" + NotText(text);
        },
        "NAME");
}

// A poem line or an idiom: one line of at most 200 characters.
CLI::Validator SourceLine() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.find_first_of("\r\n\t") == std::string::npos && Utf8Chars(text).size() <= 200)
                return {};
            return "须是一行、不超过200字的诗句或成语";
        },
        "TEXT");
}

}  // namespace

Runner DeclareKept(CLI::App& app) {
    struct Values {
        std::string action;  // the subcommand: list, add or remove
        std::string page;    // list: only this page's; add: the page it is kept from
        std::string baby;    // the saved birth whose shortlist; empty: the current birth's
        std::string source;  // add: the poem line or idiom the names come from
        std::vector<std::string> names;
        std::optional<int> score;
    };
    auto v = std::make_shared<Values>();
    app.require_subcommand(1);
    // The app is gone when the command runs: each subcommand says at parsing that it was chosen.
    const auto subcommand = [&app, v](const char* name, const char* summary) {
        CLI::App* sub = app.add_subcommand(name, summary);
        sub->parse_complete_callback([v, name] { v->action = name; });
        sub->add_option("--baby", v->baby,
                        "the shortlist of this saved birth (宝宝档案) rather than the current one");
        return sub;
    };
    subcommand("list", "the shortlist (已选名字): page, name, score, kept at (UTC), mode, source")
        ->add_option("--page", v->page, "only the names kept on this page: naming or poetry")
        ->check(OneOf({"naming", "poetry"}));
    CLI::App* add = subcommand("add", "adds names to the shortlist, after those kept");
    add->add_option("NAME", v->names, "full names, such as 张浩然")->required()->check(FullName());
    add->add_option("--score", v->score, "the score the list shows after each name")
        ->check(WholeNumber(0, 100));
    add->add_option("--page", v->page,
                    "the page the names come from: naming (宝宝取名, the default) or poetry "
                    "(诗词取名)")
        ->check(OneOf({"naming", "poetry"}));
    add->add_option("--source", v->source, "the poem line or idiom the names come from")
        ->check(SourceLine());
    CLI::App* remove = subcommand("remove", "takes names off the shortlist");
    remove->add_option("NAME", v->names, "full names")->required()->check(FullName());
    // The pages had a list each; their one list holds the names either page kept.
    remove->add_option("--page", v->page, "the page the names were kept on (either: one list)")
        ->check(OneOf({"naming", "poetry"}));

    return [v] {
        const std::unique_ptr<UserDb> db = OpenUserDataForTerminal();
        if (!v->baby.empty() && !db->Birth(v->baby))
            throw InputRefused("没有名为“" + v->baby + "”的宝宝档案。");
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        if (v->action == "list") {
            for (const KeptName& k : db->Shortlist(v->baby))
                if (v->page.empty() || PageWordOf(k) == v->page)
                    std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", std::string(PageWordOf(k)).c_str(),
                                k.name.c_str(), k.score ? std::to_string(*k.score).c_str() : "",
                                k.keptAt.c_str(), k.mode.c_str(), k.source.c_str());
            return 0;
        }
        if (v->action == "add") {
            std::vector<std::string> entries;
            for (const std::string& name : v->names)
                entries.push_back(v->score ? Concat({name, "(", std::to_string(*v->score), "分)"})
                                           : name);
            std::vector<KeptName> added =
                ShortlistEntries(entries, v->page == "poetry" ? kPages[1].mode : kPages[0].mode);
            for (KeptName& k : added) k.source = v->source;
            db->ChangeShortlist(v->baby, added, {}, now);
            return 0;
        }
        // remove
        std::vector<std::string> absent;
        const std::vector<std::string> kept = ShortlistNames(*db, v->baby);
        for (const std::string& name : v->names)
            if (std::find(kept.begin(), kept.end(), name) == kept.end()) absent.push_back(name);
        if (!absent.empty()) {
            std::string said = absent.front();
            for (std::size_t i = 1; i < absent.size(); ++i)
                said += (i + 1 == absent.size() ? "和" : "、") + absent[i];
            throw InputRefused(Concat({"已选名字里没有", said, "，什么也没有删除。"}));
        }
        db->ChangeShortlist(v->baby, {}, v->names, now);
        return 0;
    };
}

// qinghe-cli baby list | save NAME --date … --time … --sex … [--surname S] | rename OLD NEW |
// remove NAME.
Runner DeclareBaby(CLI::App& app) {
    struct Values {
        std::string action, name, newName, surname;
        BirthOptions birth;
    };
    auto v = std::make_shared<Values>();
    app.require_subcommand(1);
    const auto subcommand = [&app, v](const char* name, const char* summary) {
        CLI::App* sub = app.add_subcommand(name, summary);
        sub->parse_complete_callback([v, name] { v->action = name; });
        return sub;
    };
    subcommand("list", "the saved births' names, in the order saved");
    CLI::App* save = subcommand("save", "saves a birth under a name, in place of one of that name");
    save->add_option("NAME", v->name, "大宝, 二宝, 爸爸 …")->required();
    save->add_option("--surname", v->surname, "the surname the pages show with it");
    v->birth.DeclareMoment(*save, true);
    v->birth.sexRequired = true;
    save->add_option("--sex", v->birth.sex, "the child's sex")->check(OneOf({"男", "女"}));
    CLI::App* rename = subcommand("rename", "gives a saved birth another name");
    rename->add_option("NAME", v->name, "its name now")->required();
    rename->add_option("NEW", v->newName, "its new name")->required();
    subcommand("remove", "removes a saved birth")
        ->add_option("NAME", v->name, "its name")
        ->required();

    return [v] {
        const std::unique_ptr<UserDb> db = OpenUserDataForTerminal();
        if (v->action == "list") {
            for (const std::string& name : SavedBirthNames(*db)) std::printf("%s\n", name.c_str());
        } else if (v->action == "save") {
            v->birth.Resolve();
            const Birth birth{Trim(v->surname), v->birth.Input()};
            ReadBirthMoment(birth.input);  // a birth that cannot be charted is not saved
            SaveBirth(*db, v->name, birth,
                      std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
        } else if (v->action == "rename") {
            RenameSavedBirth(*db, v->name, v->newName);
        } else {
            DeleteSavedBirth(*db, v->name);
        }
        return 0;
    };
}

}  // namespace qinghe::cli
