// Reading the builder's sources: tab-separated curated files under data/ (plain, or
// xz-compressed where large), the Unihan database as Debian's unicode-data package
// installs it (bzip2-compressed text) and OpenCC's conversions (libopencc).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qinghe::refdata {

// A tab-separated file with a header line; lines starting with '#' and blank lines are skipped.
struct Tsv {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // Column index by header name; throws when the file lacks it.
    std::size_t Column(std::string_view name) const;
};

// A path ending in ".xz" is decompressed first. Throws std::runtime_error naming the file
// (and the line, when a row has the wrong field count) on any fault.
Tsv ReadTsv(const std::string& path);

// One Unihan field for every code point that has it: code point -> value.
using UnihanField = std::unordered_map<char32_t, std::string>;

// Reads the listed fields from one Unihan_*.txt.bz2 file.
std::map<std::string, UnihanField> ReadUnihan(const std::string& path,
                                              const std::vector<std::string>& fields);

// One of OpenCC's conversions, by its configuration file ("/usr/share/opencc/s2t.json").
class OpenCC {
  public:
    explicit OpenCC(const std::string& config);  // throws std::runtime_error
    ~OpenCC();
    OpenCC(const OpenCC&) = delete;
    OpenCC& operator=(const OpenCC&) = delete;
    // The text converted; the text itself where OpenCC fails.
    std::string Convert(const std::string& text) const;

  private:
    void* m_handle;  // opencc_t
};

}  // namespace qinghe::refdata
