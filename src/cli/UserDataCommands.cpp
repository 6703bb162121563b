// qinghe-cli kept list|add|remove and baby list|save|rename|remove: the kept names (已选名字) of
// the naming and poetry pages and the saved births (宝宝档案), in the user's database that the
// window uses, so that the terminal, the tests and the window agree. Each change is one
// transaction; several processes and windows may change the database at once.
#include <chrono>
#include <cstdio>

#include "base/Utf8.h"
#include "chart/SavedBirths.h"
#include "cli/Commands.h"
#include "generation/KeptStore.h"

namespace qinghe::cli {

namespace {

struct PageWord {
    std::string_view word, page, caption;
};
constexpr PageWord kPages[] = {{"naming", kNamingPage, "宝宝取名"},
                               {"poetry", kPoetryPage, "诗词取名"}};

// The naming page when no word is given; the option's check allows no other word.
const PageWord& PageOf(const std::string& word) {
    for (const PageWord& p : kPages)
        if (p.word == word) return p;
    return kPages[0];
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

}  // namespace

Runner DeclareKept(CLI::App& app) {
    struct Values {
        std::string action;  // the subcommand: list, add or remove
        std::string page;    // empty: both pages to list, the naming page to change
        std::vector<std::string> names;
        std::optional<int> score;
    };
    auto v = std::make_shared<Values>();
    app.require_subcommand(1);
    // The app is gone when the command runs: each subcommand says at parsing that it was chosen.
    const auto subcommand = [&app, v](const char* name, const char* summary, const char* page) {
        CLI::App* sub = app.add_subcommand(name, summary);
        sub->parse_complete_callback([v, name] { v->action = name; });
        sub->add_option("--page", v->page, page)->check(OneOf({"naming", "poetry"}));
        return sub;
    };
    subcommand("list", "the kept names: page, name, score, kept at (UTC)",
               "only this page's: naming or poetry");
    CLI::App* add = subcommand("add", "keeps names on a page, after those kept",
                               "the page: naming (宝宝取名, the default) or poetry (诗词取名)");
    add->add_option("NAME", v->names, "full names, such as 张浩然")->required()->check(FullName());
    add->add_option("--score", v->score, "the score the list shows after each name")
        ->check(WholeNumber(0, 100));
    subcommand("remove", "takes names off a page's kept list",
               "the page: naming (the default) or poetry")
        ->add_option("NAME", v->names, "full names")
        ->required()
        ->check(FullName());

    return [v] {
        const std::unique_ptr<UserDb> db = OpenUserDataForTerminal();
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        const PageWord& page = PageOf(v->page);
        if (v->action == "list") {
            for (const PageWord& p : kPages) {
                if (!v->page.empty() && p.word != page.word) continue;
                for (const KeptName& k : db->Kept(p.page))
                    std::printf("%s\t%s\t%s\t%s\n", std::string(p.word).c_str(), k.name.c_str(),
                                k.score ? std::to_string(*k.score).c_str() : "", k.keptAt.c_str());
            }
            return 0;
        }
        if (v->action == "add") {
            std::vector<std::string> entries;
            for (const std::string& name : v->names)
                entries.push_back(v->score ? Concat({name, "(", std::to_string(*v->score), "分)"})
                                           : name);
            db->ChangeKept(page.page, entries, {}, now);
            return 0;
        }
        // remove: every entry of each name, whatever score it was kept with.
        std::vector<std::string> entries;
        std::vector<std::string> absent;
        const std::vector<KeptName> kept = db->Kept(page.page);
        for (const std::string& name : v->names) {
            bool found = false;
            for (const KeptName& k : kept)
                if (k.name == name) {
                    entries.push_back(k.entry);
                    found = true;
                }
            if (!found) absent.push_back(name);
        }
        if (!absent.empty()) {
            std::string said = absent.front();
            for (std::size_t i = 1; i < absent.size(); ++i)
                said += (i + 1 == absent.size() ? "和" : "、") + absent[i];
            throw InputRefused(Concat(
                {std::string(page.caption), "页的已选名字里没有", said, "，什么也没有删除。"}));
        }
        db->ChangeKept(page.page, {}, entries, now);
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
