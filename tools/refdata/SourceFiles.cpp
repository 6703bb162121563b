// Source readers of the reference-file builder.
#include "SourceFiles.h"

#include <bzlib.h>
#include <lzma.h>
#include <opencc/opencc.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace qinghe::refdata {

namespace {

// Splits on every tab, with no quoting or trimming, so n tabs always give n+1 fields. For example
// "a\t\tb" gives "a", "", "b", and a trailing tab gives an empty last field. This keeps a row's
// field count comparable with the header's.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

// Decompresses the whole file into memory through libbzip2's stdio interface. The unique_ptr
// closes the FILE on every exit, after the bzip2 handle is closed.
std::string ReadBzip2(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error("cannot open " + path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
    int error = BZ_OK;
    BZFILE* bz = BZ2_bzReadOpen(&error, file, 0, 0, nullptr, 0);
    if (error != BZ_OK) throw std::runtime_error("cannot read " + path);
    std::string out;
    char buf[1 << 16];
    while (error == BZ_OK) {
        const int n = BZ2_bzRead(&error, bz, buf, sizeof buf);
        if (error == BZ_OK || error == BZ_STREAM_END) out.append(buf, static_cast<std::size_t>(n));
    }
    BZ2_bzReadClose(nullptr, bz);
    if (error != BZ_STREAM_END) throw std::runtime_error("corrupt bzip2 data in " + path);
    return out;
}

std::string ReadXz(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    const std::string packed((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    lzma_stream xz = LZMA_STREAM_INIT;
    if (lzma_stream_decoder(&xz, UINT64_MAX, 0) != LZMA_OK)
        throw std::runtime_error("cannot start the xz decoder for " + path);
    std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> ender(&xz, lzma_end);
    xz.next_in = reinterpret_cast<const std::uint8_t*>(packed.data());
    xz.avail_in = packed.size();
    std::string out;
    std::uint8_t buf[1 << 16];
    lzma_ret ret = LZMA_OK;
    // Each call fills at most 64 KiB, and the amount written is sizeof buf minus avail_out. The
    // loop stops at LZMA_STREAM_END (success) or at any error code.
    while (ret == LZMA_OK) {
        xz.next_out = buf;
        xz.avail_out = sizeof buf;
        ret = lzma_code(&xz, LZMA_FINISH);
        out.append(reinterpret_cast<const char*>(buf), sizeof buf - xz.avail_out);
    }
    if (ret != LZMA_STREAM_END) throw std::runtime_error("corrupt xz data in " + path);
    return out;
}

}  // namespace

// A linear search where the first matching header wins if names repeat.
std::size_t Tsv::Column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    throw std::runtime_error("missing column " + std::string(name));
}

// Both the plain and the xz paths load the whole file into memory before parsing it.
Tsv ReadTsv(const std::string& path) {
    std::istringstream in;
    if (path.ends_with(".xz")) {
        in.str(ReadXz(path));
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("cannot open " + path);
        in.str(
            std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    }
    Tsv tsv;
    std::string line;
    // Counts every physical line, including skipped ones, so error messages give the line number
    // as it appears in the file.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The CR is stripped before the blank check, so a CRLF file parses like an LF one and a
        // line holding only "\r" counts as blank.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = SplitTabs(line);
        // The first line that is neither blank nor comment becomes the header. A file holding only
        // comments yields an empty header, and any later Column call on it throws.
        if (tsv.header.empty()) {
            tsv.header = std::move(fields);
            continue;
        }
        if (fields.size() != tsv.header.size())
            throw std::runtime_error(path + ":" + std::to_string(number) + ": expected " +
                                     std::to_string(tsv.header.size()) + " fields, found " +
                                     std::to_string(fields.size()));
        tsv.rows.push_back(std::move(fields));
    }
    return tsv;
}

std::map<std::string, UnihanField> ReadUnihan(const std::string& path,
                                              const std::vector<std::string>& fields) {
    std::map<std::string, UnihanField> out;
    // Seeding every requested field ensures each one appears in the result even if no line has it,
    // and lets the find below drop all other fields.
    for (const std::string& f : fields) out[f];
    std::istringstream in(ReadBzip2(path));
    std::string line;
    while (std::getline(in, line)) {
        // U+5F35<TAB>kRSKangXi<TAB>57.8
        if (line.size() < 3 || line[0] != 'U' || line[1] != '+') continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
        const auto it = out.find(line.substr(tab1 + 1, tab2 - tab1 - 1));
        if (it == out.end()) continue;
        // The hex digits between "U+" and the first tab are parsed, so "U+5F35" gives 0x5F35. A
        // later line for the same code point and field overwrites the earlier value.
        const char32_t cp =
            static_cast<char32_t>(std::stoul(line.substr(2, tab1 - 2), nullptr, 16));
        it->second[cp] = line.substr(tab2 + 1);
    }
    return out;
}

OpenCC::OpenCC(const std::string& config) : m_handle(opencc_open(config.c_str())) {
    // libopencc signals failure with (opencc_t)-1, not null.
    if (m_handle == reinterpret_cast<opencc_t>(-1))
        throw std::runtime_error("cannot open OpenCC configuration " + config);
}

OpenCC::~OpenCC() {
    opencc_close(m_handle);
}

std::string OpenCC::Convert(const std::string& text) const {
    // On success the buffer belongs to libopencc and must be released with
    // opencc_convert_utf8_free. It is therefore copied into a std::string before being freed.
    char* out = opencc_convert_utf8(m_handle, text.c_str(), text.size());
    if (!out) return text;
    std::string result(out);
    opencc_convert_utf8_free(out);
    return result;
}

}  // namespace qinghe::refdata
