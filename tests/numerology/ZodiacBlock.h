// The name reports' lines on the zodiac's folk rules and on how many bear the name (from
// "生肖喜忌：" to "重名估计：…"), taken out of a report so that the lines around them keep the
// places the other tests check them at.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace qinghe::test {

// Removes the lines from `lines` and returns them (empty when there are none).
inline std::vector<std::string> TakeZodiacBlock(std::vector<std::string>& lines) {
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("生肖喜忌：");
    });
    auto last = std::find_if(first, lines.end(),
                             [](const std::string& l) { return l.starts_with("重名估计："); });
    if (last != lines.end()) ++last;
    std::vector<std::string> block(first, last);
    lines.erase(first, last);
    return block;
}

}  // namespace qinghe::test
