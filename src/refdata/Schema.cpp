// Tables of the reference files with the value forms the look-ups rely on.
#include "refdata/Schema.h"

#include "refdata/ReferenceDb.h"

namespace qinghe {

namespace {

constexpr std::string_view I = "INTEGER";
constexpr std::string_view R = "REAL";
constexpr std::string_view T = "TEXT";

std::vector<TableDef> BuildSchema() {
    return {
        // Characters: simplified and traditional form, Kangxi strokes, readings, element,
        // suitability for boys and girls, rank for generation (Aflag null = may be offered).
        {kRedoviv,
         "word",
         {{"id", I},
          {"zi", T},
          {"ft", T},
          {"bh", I},
          {"pinyin", T},
          {"wuhang", T},
          {"nan", I},
          {"nv", I},
          {"xb", T},
          {"px", I},
          {"Aflag", I}},
         // (bh, Aflag): the characters of a stroke count that may be offered, in the table's
         // order, without reading the thousands that may not (the poetry join looks them up
         // once per combination and first character).
         {{"zi"}, {"ft"}, {"bh"}, {"bh", "Aflag"}}},
        // Scored stroke combinations: surname strokes bh11 bh12, given-name strokes bh21 bh22.
        {kRedoviv,
         "zh",
         {{"bh11", I},
          {"bh12", I},
          {"bh21", I},
          {"bh22", I},
          {"lx", I},
          {"zf", I},
          {"jxjx", I},
          {"wg", T},
          {"sc", T}},
         {{"lx", "bh11", "bh12", "jxjx", "zf"}, {"bh11", "bh12", "bh21", "bh22"}}},
        // The name filter: words with a bad sense and their category, bad sounds as toneless
        // syllables ("wang gu") with the word heard, everyday words with jieba's tag and count,
        // and the pool characters that read well only second in a given name (安澜, never 澜X).
        {kRedoviv, "buya", {{"ci", T}, {"lb", T}}, {}},
        {kRedoviv, "xieyin", {{"py", T}, {"ci", T}}, {}},
        {kRedoviv, "putongci", {{"ci", T}, {"cx", T}, {"cp", I}}, {}},
        {kRedoviv, "houzi", {{"zi", T}}, {}},
        // Two-character given names that reviewers reading as parents found odd for a sex
        // (男 or 女), with the reason (yy): no clear sense ("义不明"), the other sex's, a title
        // or a kinship term (星君, 家君), a bad sound.
        {kRedoviv, "guaici", {{"ci", T}, {"xb", T}, {"yy", T}}, {}},
        // The radical of each character of table word as written, and its form (Unihan's
        // kRSUnicode: 语 149 讠),
        // and the radicals naming books call good (喜) or bad (忌) for a zodiac animal (鼠 ..
        // 猪), with the radical's form (氵) and the books' reason.
        {kRedoviv, "bushou", {{"zi", T}, {"bs", I}, {"bx", T}}, {{"zi"}}},
        {kRedoviv,
         "shengxiao",
         {{"sx", T}, {"bs", I}, {"bx", T}, {"yj", T}, {"ly", T}},
         {{"sx", "bs"}}},
        // The reviewed words of the poems a name of poetry mode may be, and the sex they suit.
        {kRedoviv, "ciyu", {{"ci", T}, {"xb", T}}, {}},
        // How often each character occurs in real given names, by sex (data/names/frequency),
        // for which sex parents favour it today (xin: 1 boys, 2 girls, 3 both, 0 neither; a
        // modern favourite of the pool or a character of the names registered most in recent
        // years) and whether it is hard to read at a glance (nd 1): what the appeal of a name
        // reads.
        {kRedoviv, "zipin", {{"zi", T}, {"nan", I}, {"nv", I}, {"xin", I}, {"nd", I}}, {}},
        // The share in percent of the population (bl) of each of the most common surnames.
        {kRedoviv, "xingshi", {{"xs", T}, {"bl", R}}, {}},
        // The idiom list of idiom mode, in the order of its file (xh from 1), with each
        // idiom's sense in one line (js).
        {kRedoviv, "chengyu", {{"xh", I}, {"cy", T}, {"js", T}}, {}},
        {kTalFile, "sancai", {{"title", T}, {"djc", I}}, {{"title"}}},
        {kTalFile,
         "sancai2009",
         {{"title", T},
          {"yy", T},
          {"jcy", T},
          {"jx1", T},
          {"cgy", T},
          {"jx2", T},
          {"rjgx", T},
          {"jx3", T},
          {"xg", T}},
         {{"title"}}},
        {kTalFile, "81", {{"num", I}, {"yy", T}, {"jx", T}, {"as", T}, {"content", T}}, {{"num"}}},
        // Bone weight in liang by lunar year, month, day and hour; keys are texts.
        {kDream, "chenggu1", {{"year", T}, {"weight", R}}, {{"year"}}},
        {kDream, "chenggu2", {{"month2", T}, {"weight", R}}, {{"month2"}}},
        {kDream, "chenggu3", {{"day2", T}, {"weight", R}}, {{"day2"}}},
        {kDream, "chenggu4", {{"time", T}, {"weight", R}}, {{"time"}}},
        {kDream, "chenggu", {{"weight", T}, {"content", T}, {"content2", T}}, {{"weight"}}},
        {kTgcode, "hzwh", {{"hz", T}, {"wh", T}}, {}},
        {kTgcode, "Shishen", {{"jiazi", T}, {"ShiShen", T}}, {{"jiazi"}}},
        {kTgcode, "jiazi", {{"jiazi", T}, {"layin", T}}, {{"jiazi"}}},
        // Solar-term moments: SJ is "YYYY-MM-DD HH:MM:SS", China Standard Time.
        {kTgcode, "JQ", {{"YearA", I}, {"JQ", T}, {"SJ", T}}, {{"YearA", "JQ"}}},
        // Almanac days: gn is the date as "YYYY-MM-DD".
        {kTalBirth,
         "huangdao",
         {{"gn", T},
          {"nn", T},
          {"suici", T},
          {"tszf", T},
          {"wuhang", T},
          {"cong", T},
          {"pzbj", T},
          {"jsyq", T},
          {"yi", T},
          {"xsyq", T},
          {"ji", T}},
         {{"gn"}}},
        // Each event of the almanac's 宜 entries and the number of days it suits.
        {kTalBirth, "shiyi", {{"ci", T}, {"cs", I}}, {}},
        {kTalBirth,
         "sg",
         {{"cd_num", I},
          {"d_dynasty", T},
          {"au_num", I},
          {"d_author", T},
          {"d_num", I},
          {"d_title", T},
          {"d_nr", T}},
         {{"cd_num"}, {"au_num"}, {"d_num"}}},
        // The meaning of each character generation offers: sense；寓意…, one to three themes
        // joined by 、, and why the character reads oddly in a name where it does.
        {kRedoviv, "meanings", {{"zi", T}, {"meaning", T}, {"themes", T}, {"flag", T}}, {{"zi"}}},
        {kTalBirth, "Noter", {{"Cid", T}, {"Tite", T}, {"content", T}}, {{"Cid"}}},
        // Birthplaces: a county or district, or a city's own row (county empty), with its
        // centre in degrees and the IANA zone of its clocks; rows in the order of the data.
        {kTalBirth,
         "places",
         {{"xh", I},
          {"province", T},
          {"city", T},
          {"county", T},
          {"code", T},
          {"lon", R},
          {"lat", R},
          {"zone", T}},
         {{"xh"}}},
        // The traditional forms of the characters of the birthplaces' names (臺 for 台), each
        // with the simplified form the places are stored in.
        {kTalBirth, "fanjian", {{"ft", T}, {"zi", T}}, {{"ft"}}},
    };
}

}  // namespace

const std::vector<TableDef>& ReferenceSchema() {
    static const std::vector<TableDef> schema = BuildSchema();
    return schema;
}

const std::vector<std::string_view>& ReferenceFiles() {
    static const std::vector<std::string_view> files = {kRedoviv, kTalFile, kDream, kTgcode,
                                                        kTalBirth};
    return files;
}

std::string SchemaSql(std::string_view file) {
    std::string sql;
    for (const TableDef& t : ReferenceSchema()) {
        if (t.file != file) continue;
        sql += "CREATE TABLE \"" + std::string(t.name) + "\" (";
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const ColumnDef& c = t.columns[i];
            sql += (i ? ", \"" : "\"") + std::string(c.name) + "\" " + std::string(c.type);
            if (c.type == T) sql += " COLLATE NOCASE";
        }
        sql += ");\n";
        for (std::size_t k = 0; k < t.indexes.size(); ++k) {
            const auto& cols = t.indexes[k];
            sql += "CREATE INDEX \"" + std::string(t.name) + "_" + std::to_string(k) + "\" ON \"" +
                   std::string(t.name) + "\" (";
            for (std::size_t i = 0; i < cols.size(); ++i)
                sql += (i ? ", \"" : "\"") + std::string(cols[i]) + "\"";
            sql += ");\n";
        }
    }
    return sql;
}

std::vector<std::string> UnreadableReferenceFiles() {
    std::vector<std::string> unreadable;
    for (const std::string_view file : ReferenceFiles()) {
        try {
            for (const TableDef& t : ReferenceSchema())
                if (t.file == file)
                    const RefQuery probe(file, "select top 1 * from " + std::string(t.name));
        } catch (const ReferenceDbError&) {
            unreadable.emplace_back(file);
        }
    }
    return unreadable;
}

std::string UnreadableReferenceFilesMessage() {
    std::string files;
    for (const std::string& f : UnreadableReferenceFiles())
        files += (files.empty() ? "" : "、") + f;
    if (files.empty()) return files;
    return "数据文件 " + files +
           " 缺失或已损坏，笔画、评分和报告都会出错。请在程序的源代码目录运行 make "
           "重新生成数据文件。";
}

}  // namespace qinghe
