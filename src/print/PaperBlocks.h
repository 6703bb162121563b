// A report's lines as the blocks of a designed page: the screen and the saved text keep the
// report's own lines, with their rules of "=" and "-" and the greeting; on paper the greeting
// goes, a rule becomes the break between sections (or its words a note), a line that ends in
// "：" or stands in 【】 becomes a heading, lines of three or more short cells after a label
// ("十神：正印   伤官   日元   七杀", "五格：天格9(水)  人格18(金) …") become the rows of a table,
// a score line stands out, and every other line is a paragraph that wraps.
#pragma once

#include <string>
#include <vector>

namespace qinghe {

struct PaperBlock {
    enum class Kind { Heading, Paragraph, Table, Score, Note };
    Kind kind = Kind::Paragraph;
    std::string text;                            // all but a table
    std::vector<std::vector<std::string>> rows;  // a table: the label, then the cells
    std::vector<std::string> source;             // a table's lines as the report has them
};

std::vector<PaperBlock> PaperBlocks(const std::vector<std::string>& lines);

}  // namespace qinghe
