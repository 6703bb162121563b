// The reports' block on the day master ("日主强弱与喜用" and its lines), taken out of a report so
// that the lines around it keep the places the other tests check them at.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace qinghe::test {

// Removes the block from `lines` and returns it (empty when there is none).
inline std::vector<std::string> TakeDayMasterBlock(std::vector<std::string>& lines) {
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("日主强弱与喜用");
    });
    auto last = first;
    for (int fixed = 0; last != lines.end() && fixed < 4; ++fixed) ++last;  // heading to 用神
    while (last != lines.end() && last->starts_with("・")) ++last;          // the reasons
    std::vector<std::string> block(first, last);
    lines.erase(first, last);
    return block;
}

}  // namespace qinghe::test
