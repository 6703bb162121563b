// Fuzz target for reading qinghe-cli's command line in process (ReadCommandLine): the input is
// split at NUL bytes into the arguments after the program's name. Reading runs nothing; it
// gives a runner, or help on stdout with status 0, or a usage message on stderr with status 2
// whose echo of the input holds no control character but the line ends and is UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Utf8.h"
#include "cli/CommandLine.h"

namespace {

bool SafeToPrint(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = qinghe::DecodeUtf8(text, i);
        if (c == 0xFFFD && text.compare(at, 3, "\uFFFD") != 0) return false;
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size > 0) args.emplace_back();
    for (std::size_t i = 0; i < size && args.size() <= 64; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    const qinghe::cli::CommandLine line = qinghe::cli::ReadCommandLine(args);
    if (line.run) {
        if (line.status != 0 || !line.err.empty() || line.command == nullptr) std::abort();
    } else if (line.status == 0) {
        if (line.out.empty() || !line.err.empty()) std::abort();
    } else {
        if (line.status != 2 || line.err.empty() || !SafeToPrint(line.err)) std::abort();
    }
    return 0;
}
