// qinghe-cli: the reports, look-ups and generators of the program from a terminal.
// UTF-8 with LF line ends on stdout; exit 0 on success, 1 with the message on stderr when
// an input is refused, 2 on usage errors.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/CommandLine.h"
#ifdef QINGHE_PDF_OUTPUT
#include "cli/PdfOutput.h"
#endif

int main(int argc, char** argv) {
#ifdef QINGHE_PDF_OUTPUT
    qinghe::cli::SetPdfWriter(qinghe::cli::WritePdfFile);
#endif
    const int status = qinghe::cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Output that could not be written (a full disk, a closed pipe) is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "qinghe-cli: cannot write the output: %s\n", std::strerror(errno));
        return status == 0 ? 1 : status;
    }
    return status;
}
