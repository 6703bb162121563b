// Saving a report as a text file: the name the save dialog proposes, the ".txt" ending, and
// the file itself, UTF-8 with LF line ends as Linux editors expect, or by choice GB18030 (GBK's
// superset, losing no character) with CR LF line ends for Windows' Notepad; written to a
// temporary file of the same folder and renamed over the target.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qinghe {

// A save that failed; the text says why (for the information box).
class ReportSaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The name a save dialog proposes: the trimmed full name, or the last proposed name when the
// full name is empty; "*.txt" instead when that holds any of * / < > ? \ |.
std::string ProposedReportFileName(std::string_view fullName, std::string_view lastName);

// The chosen name with ".txt" appended unless it already ends so (in any letter case).
std::string ReportFilePath(std::string_view chosen);

// The lines in GB18030, each ended by CR LF.
std::string Gb18030Text(const std::vector<std::string>& lines);

// Writes `bytes` to `path` whole or not at all: into a temporary file of the same folder with
// permissions `mode`, flushed to the disk and renamed over `path`. A device, a FIFO or a folder
// at `path` is refused. Throws ReportSaveError ("无法保存 path: reason"); the temporary file
// is then gone and `path` as it was.
void WriteWholeFile(const std::string& path, std::string_view bytes, unsigned mode);

// Removes what saves of `path` killed before their rename left beside it: the files named
// path + "." + six letters or digits (WriteWholeFile's temporaries) last written more than ten
// minutes ago, so that a save under way in another window is left alone. Quiet: a file that
// cannot be removed stays.
void RemoveStaleTemporaries(const std::string& path);

// A save the user asked for (the report, the PDF, the CSV): WriteWholeFile under one rule. A
// symbolic link is written through, its target replaced and the link kept, but only where the
// kernel's protected_symlinks rule would follow it (never another user's link in a world-
// writable sticky folder such as /tmp). A replaced file keeps its permissions; a new one gets
// 0666 less the umask; a file whose permissions forbid writing, or that is not a regular file,
// is refused. Throws ReportSaveError; an existing file is then as it was.
void SaveWholeFile(const std::string& path, std::string_view bytes);

enum class ReportEncoding { Utf8, Gb18030 };

// The lines, each ended by LF in UTF-8 and by CR LF in GB18030 (Gb18030Text).
std::string ReportText(const std::vector<std::string>& lines, ReportEncoding encoding);

// The lines in `encoding` (ReportText), saved by SaveWholeFile.
void SaveReportLines(const std::string& path, const std::vector<std::string>& lines,
                     ReportEncoding encoding = ReportEncoding::Utf8);

}  // namespace qinghe
