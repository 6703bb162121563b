// Quoting of typed values for SQL texts.
#include "refdata/SqlText.h"

namespace qinghe {

// Doubling is the only escape, so no quote inside the text can end the literal early.
std::string SqlQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

// A % not followed by s or d, a % at the very end, and every placeholder after the values run out
// are copied unchanged: Fill("a=%s b=%d", {"1"}) gives "a=1 b=%d".
std::string Fill(std::string_view text, std::initializer_list<std::string> values) {
    std::string out;
    auto value = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd') &&
            value != values.end()) {
            out += *value++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Traced: "50%" builds %50[%], then %50[%]%, and is returned quoted as '%50[%]%'.
std::string SearchPattern(std::string_view search) {
    std::string inner = "%";
    for (const char c : search) {
        if (c == '%' || c == '_' || c == '[')
            inner += std::string("[") + c + "]";
        else
            inner += c;
    }
    return SqlQuote(inner + "%");
}

}  // namespace qinghe
