// The commands of qinghe-cli. Each declares its arguments on its CLI11 app, with the checks of
// numbers and choices, and returns what runs it on the values read. A runner writes to stdout,
// throws Usage for options that do not go together and a runtime_error for refused input.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/CommandCommon.h"

namespace qinghe::cli {

Runner DeclareQuery(CLI::App& app);
Runner DeclareStrokes(CLI::App& app);
Runner DeclareLunar(CLI::App& app);
Runner DeclareSolar(CLI::App& app);
Runner DeclareTerms(CLI::App& app);
Runner DeclareCalendar(CLI::App& app);
Runner DeclareAlmanac(CLI::App& app);
Runner DeclareDays(CLI::App& app);
Runner DeclareBoyOrGirl(CLI::App& app);
Runner DeclarePoems(CLI::App& app);
Runner DeclareArticle(CLI::App& app);
Runner DeclarePlaces(CLI::App& app);
Runner DeclareGenerate(CLI::App& app);
Runner DeclareChart(CLI::App& app);
Runner DeclareName(CLI::App& app);
Runner DeclareMeaning(CLI::App& app);
Runner DeclareScore(CLI::App& app);
Runner DeclareKept(CLI::App& app);
Runner DeclareBaby(CLI::App& app);

}  // namespace qinghe::cli
