/*
 * Turns a text report's lines into typed blocks by testing each trimmed line in a fixed order:
 * rule, score, 【】 heading, colon heading, table row, and otherwise paragraph. The only state
 * carried between lines is whether the greeting is open, and the last block, which a new table row
 * joins when it has as many cells as that table's last row. IsRule, Cells, TableRow and IsScore
 * are the tests; their byte and character limits decide which way a borderline line goes.
 */
#include "print/PaperBlocks.h"

#include <string_view>

#include "base/Utf8.h"

namespace qinghe {

namespace {

// "<=====>", "<-----名字分析内容分隔线----->": a rule of the text report, and its words.
bool IsRule(std::string_view line, std::string& words) {
    // A rule needs at least eight bytes including its angle brackets and six or more '=' or '-'
    // marks; every other byte inside is kept as its words.
    if (line.size() < 8 || line.front() != '<' || line.back() != '>') return false;
    const std::string_view inside = line.substr(1, line.size() - 2);
    std::size_t marks = 0;
    words.clear();
    for (const char c : inside) {
        if (c == '=' || c == '-')
            ++marks;
        else
            words += c;
    }
    return marks >= 6;
}

// The cells of a line split at its blanks, a trailing comma dropped from each.
std::vector<std::string> Cells(std::string_view text) {
    std::vector<std::string> cells;
    std::string cell;
    const auto close = [&] {
        while (cell.ends_with(",")) cell.pop_back();
        if (cell.ends_with("，")) cell.resize(cell.size() - std::string_view("，").size());
        if (!cell.empty()) cells.push_back(cell);
        cell.clear();
    };
    for (const std::string& c : Utf8Chars(text)) {
        // ASCII space, tab and the ideographic space all split cells; runs of them yield no empty
        // cells.
        if (c == " " || c == "\t" || c == "　")
            close();
        else
            cell += c;
    }
    close();
    return cells;
}

// A row of a table: a short label, "：" (or ":"), and three or more short cells, none of them
// a label of its own; empty when the line is no such row.
std::vector<std::string> TableRow(const std::string& line) {
    // Of the two colons the earlier wins; when only the ASCII one is present it lies below npos
    // and is chosen.
    std::size_t colon = line.find("：");
    std::size_t width = std::string_view("：").size();
    if (const std::size_t ascii = line.find(':'); ascii < colon) {
        colon = ascii;
        width = 1;
    }
    if (colon == std::string::npos) return {};
    const std::string label = Trim(std::string_view(line).substr(0, colon));
    const std::size_t labelChars = Utf8Chars(label).size();
    // The label must be one to six characters with no ASCII space, which keeps ordinary sentences
    // with a colon out of tables.
    if (labelChars == 0 || labelChars > 6 || label.find(' ') != std::string::npos) return {};
    std::vector<std::string> cells = Cells(std::string_view(line).substr(colon + width));
    if (cells.size() < 3) return {};
    for (const std::string& cell : cells)
        if (Utf8Chars(cell).size() > 10 || cell.find("：") != std::string::npos) return {};
    cells.insert(cells.begin(), label);
    return cells;
}

// "林书仪  综合评分： 95分", "【系统综合评分】: 95分".
bool IsScore(const std::string& line) {
    return line.find("综合评分") != std::string::npos && line.ends_with("分") &&
           Utf8Chars(line).size() <= 30;
}

}  // namespace

std::vector<PaperBlock> PaperBlocks(const std::vector<std::string>& lines) {
    std::vector<PaperBlock> blocks;
    bool greeting = false;  // inside the greeting between two rules
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trim(lines[i]);
        std::string words;
        if (IsRule(line, words)) {
            // The greeting stands between a rule and the next.
            greeting = !greeting && i + 1 < lines.size() && lines[i + 1].starts_with("友情提示");
            words = Trim(words);
            if (!greeting && !words.empty() && words.find("分隔线") == std::string::npos)
                blocks.push_back({PaperBlock::Kind::Note, words, {}, {}});
            continue;
        }
        if (greeting || line.empty()) continue;
        if (IsScore(line)) {
            std::string score = line;
            // Both brackets are removed wherever they occur, so "【系统综合评分】: 95分" becomes "系统综合评分:
            // 95分".
            for (const char* mark : {"【", "】"})
                for (std::size_t at; (at = score.find(mark)) != std::string::npos;)
                    score.erase(at, std::string_view(mark).size());
            blocks.push_back({PaperBlock::Kind::Score, score, {}, {}});
            continue;
        }
        // A line starting with 【 but lacking 】 falls through to the later tests.
        if (line.starts_with("【")) {
            const std::size_t close = line.find("】");
            if (close != std::string::npos) {
                const std::size_t open = std::string_view("【").size();
                blocks.push_back(
                    {PaperBlock::Kind::Heading, line.substr(open, close - open), {}, {}});
                std::string rest = line.substr(close + std::string_view("】").size());
                for (const char* colon : {"：", ":"})
                    if (rest.starts_with(colon)) rest.erase(0, std::string_view(colon).size());
                if (!Trim(rest).empty())
                    blocks.push_back({PaperBlock::Kind::Paragraph, Trim(rest), {}, {}});
                continue;
            }
        }
        // At most 40 characters; a longer line ending in "：" stays a paragraph.
        if (line.ends_with("：") && Utf8Chars(line).size() <= 40) {
            blocks.push_back({PaperBlock::Kind::Heading,
                              line.substr(0, line.size() - std::string_view("：").size()),
                              {},
                              {}});
            continue;
        }
        if (std::vector<std::string> row = TableRow(line); !row.empty()) {
            // Rows of as many cells as the row before join its table.
            if (blocks.empty() || blocks.back().kind != PaperBlock::Kind::Table ||
                blocks.back().rows.back().size() != row.size())
                blocks.push_back({PaperBlock::Kind::Table, {}, {}, {}});
            blocks.back().rows.push_back(std::move(row));
            blocks.back().source.push_back(line);
            continue;
        }
        // Everything else, including a line with fewer than three cells after its label, is one
        // paragraph.
        blocks.push_back({PaperBlock::Kind::Paragraph, line, {}, {}});
    }
    return blocks;
}

}  // namespace qinghe
