// qinghe-cli's command line: the table of commands, reading a command line into a runner, and
// running it with the program's exit codes: 0 on success, 1 with the message on stderr when an
// input is refused, 2 on usage errors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandCommon.h"

namespace qinghe::cli {

struct Command {
    std::string_view name;
    std::string_view synopsis;
    std::string_view summary;
    // Refused with the window's message while a reference file is missing or damaged, rather
    // than answering from what is left (0 strokes, a chart from the mean year).
    bool readsReferenceFiles = false;
    Runner (*declare)(CLI::App& app) = nullptr;
};

const std::vector<Command>& Commands();

// A command line read: the command's runner, or what to print and the exit status when there
// is nothing to run (help, the version, a usage error).
struct CommandLine {
    const Command* command = nullptr;  // the command named, if any
    Runner run;
    int status = 0;
    std::string out, err;
};

// Reads the arguments after the program's name. Runs nothing and prints nothing.
CommandLine ReadCommandLine(const std::vector<std::string>& args);

// Reads the arguments after the program's name and runs the command they name.
int RunCommandLine(const std::vector<std::string>& args);

}  // namespace qinghe::cli
