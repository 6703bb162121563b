// The child's sex as the calculations take it: read once where a box, an option or a table
// cell gives it, and written back as the reports show it.
#pragma once

#include <optional>
#include <string_view>

namespace qinghe {

enum class Sex { Male, Female };

// "男" or "女".
std::string_view SexText(Sex sex);

// The sex a text names, "男" or "女" exactly; nothing for any other text.
std::optional<Sex> SexOfText(std::string_view text);

}  // namespace qinghe
