// The command line's PDF output: the one part of qinghe-cli that links Qt's GUI module, drawing
// under Qt's offscreen platform so that no display is needed.
#pragma once

#include "cli/CommandCommon.h"

namespace qinghe::cli {

// Writes the report as the window's "导出PDF" does: title, chart picture, lines, the date; to
// stdout for the path "-". Throws ReportSaveError when the file cannot be written.
void WritePdfFile(const PdfReport& report);

}  // namespace qinghe::cli
