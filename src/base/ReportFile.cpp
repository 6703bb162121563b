// Encoding through glibc's iconv; the temporary file is made by mkstemp beside the target so
// that rename(2) replaces the target in one step on the same file system.
#include "base/ReportFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/Files.h"
#include "base/Utf8.h"

namespace qinghe {
namespace {

// Whether the kernel's protected_symlinks rule lets this user follow the link `link` (lstat
// `st`): not a link of another user in a folder anyone may write to and only owners may
// delete from (/tmp), unless the folder's owner made it.
bool MayFollow(const std::string& link, const struct stat& st) {
    if (st.st_uid == ::geteuid()) return true;
    const std::size_t slash = link.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : link.substr(0, slash);
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0) return false;
    const bool stickyAndOpen = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return !stickyAndOpen || st.st_uid == dir.st_uid;
}

// The file a save writes: the path itself, or the file a chain of symbolic links ends at (the
// link stays a link), each link followed only as the kernel would let this user follow it. A
// link to a missing file names the file the save creates.
std::string SaveTarget(const std::string& path) {
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        if (!MayFollow(target, st))
            throw ReportSaveError("无法保存 " + path +
                                  ": 这是别的用户放在公共文件夹里的符号链接，为安全起见不跟随");
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n <= 0)
            throw ReportSaveError("无法保存 " + path + ": " + SystemReason(n < 0 ? errno : ENOENT));
        link.resize(static_cast<std::size_t>(n));
        const std::size_t slash = target.rfind('/');
        target = link.front() == '/' || slash == std::string::npos
                     ? link
                     : target.substr(0, slash + 1) + link;
    }
    throw ReportSaveError("无法保存 " + path + ": " + SystemReason(ELOOP));
}

// Whether the permission bits let this user write the file, as ls shows them. Root is held to
// them too: a report marked read-only is not replaced.
bool MarkedWritable(const struct stat& st) {
    if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
    if (st.st_gid == ::getegid()) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// Why a path that exists is not a file to write.
std::string NotAFile(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? "这是一个文件夹" : "不是普通文件（设备、管道或套接字），不写入";
}

}  // namespace

std::string ProposedReportFileName(std::string_view fullName, std::string_view lastName) {
    std::string name = Trim(fullName);
    if (name.empty()) name = std::string(lastName);
    if (name.find_first_of("*/<>?\\|") != std::string::npos) return "*.txt";
    return name;
}

std::string ReportFilePath(std::string_view chosen) {
    std::string path(chosen);
    const std::size_t n = path.size();
    const bool hasTxt = n >= 4 && path[n - 4] == '.' && (path[n - 3] | 0x20) == 't' &&
                        (path[n - 2] | 0x20) == 'x' && (path[n - 1] | 0x20) == 't';
    if (!hasTxt) path += ".txt";
    return path;
}

std::string Gb18030Text(const std::vector<std::string>& lines) {
    std::string utf8;
    for (const std::string& line : lines) utf8 += line + "\r\n";
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw ReportSaveError("GB18030 编码不可用: " + SystemReason(errno));
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
    const int error = errno;
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        throw ReportSaveError("报告文字无法转换为 GB18030: " + SystemReason(error));
    out.resize(out.size() - outLeft);
    return out;
}

void WriteWholeFile(const std::string& path, std::string_view bytes, unsigned mode) {
    // A device, a FIFO or a folder is not replaced by a file, nor written into.
    if (struct stat st{};
        ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        throw ReportSaveError("无法保存 " + path + ": " + NotAFile(st));
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw ReportSaveError("无法保存 " + path + ": " + SystemReason(errno));
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw ReportSaveError("无法保存 " + path + ": " + SystemReason(error));
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) fail(errno);
    if (::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw ReportSaveError("无法保存 " + path + ": " + SystemReason(error));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        throw ReportSaveError("无法保存 " + path + ": " + SystemReason(error));
    }
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const time_t tooOld = ::time(nullptr) - 600;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
            continue;
        const std::string file = (slash == std::string::npos ? "" : folder) + name;
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < tooOld)
            ::unlink(file.c_str());
    }
    ::closedir(dir);
}

void SaveWholeFile(const std::string& chosen, std::string_view bytes) {
    const std::string path = SaveTarget(chosen);
    // A replaced file keeps its permissions; a new one gets the usual ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    if (struct stat st{}; ::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) throw ReportSaveError("无法保存 " + chosen + ": " + NotAFile(st));
        if (!MarkedWritable(st))
            throw ReportSaveError("无法保存 " + chosen + ": 文件是只读的，不能替换");
        mode = st.st_mode & 07777;
    }
    WriteWholeFile(path, bytes, mode);
}

std::string ReportText(const std::vector<std::string>& lines, ReportEncoding encoding) {
    if (encoding == ReportEncoding::Gb18030) return Gb18030Text(lines);
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\n");
    return text;
}

void SaveReportLines(const std::string& chosen, const std::vector<std::string>& lines,
                     ReportEncoding encoding) {
    SaveWholeFile(chosen, ReportText(lines, encoding));
}

}  // namespace qinghe
