/*
 * Reads the files the program takes as input and turns system errors into reasons in Chinese for
 * refusal messages. ReadInputFile opens the file without blocking, uses fstat to check its type
 * and size before reading, then reads it into a buffer that can grow. Every failure throws
 * InputRefused, with text built from SystemReason or from the shared not-regular wording. SizeText
 * formats the limit named in those refusals. NotRegularReason and HomeFolder apply the same kind
 * of check to a path and to the home folder.
 */
#include "base/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/Utf8.h"

namespace qinghe {

namespace {

// Shared by NotRegularReason and ReadInputFile, so both refusals read alike.
constexpr const char* kNotRegular = "不是普通文件（设备、管道或套接字）";

}  // namespace

std::string SystemReason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "权限不足";
        case ENOENT:
            return "文件或文件夹不存在";
        case ENOTDIR:
            return "路径中有一段不是文件夹";
        case EISDIR:
            return "这是一个文件夹";
        case EROFS:
            return "所在的文件系统是只读的";
        case ENOSPC:
            return "磁盘已满";
        case EDQUOT:
            return "超出了磁盘配额";
        case ELOOP:
            return "符号链接太多层或成环";
        case ENAMETOOLONG:
            return "文件名太长";
        case EXDEV:
            return "不能跨文件系统改名";
        case EIO:
            return "读写出错（磁盘或设备故障）";
        case EMFILE:
        case ENFILE:
            return "打开的文件太多";
        case EBUSY:
        case ETXTBSY:
            return "文件正被占用";
        default:
            return std::strerror(error);
    }
}

std::string NotRegularReason(const std::string& path) {
    struct stat st {};
    // stat follows links; a path that cannot be stat-ed gives an empty reason, the same as a
    // regular file.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return S_ISDIR(st.st_mode) ? "这是一个文件夹" : kNotRegular;
}

std::string HomeFolder() {
    // A relative HOME is skipped and the password database is tried instead.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* account = ::getpwuid(::getuid());
        account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/')
        return account->pw_dir;
    throw InputRefused(
        "找不到用户的主文件夹（没有设置 HOME，账户里也没有记录），无法保存已选名字和输入。");
}

std::string SizeText(std::size_t bytes) {
    // A larger unit is used only for exact multiples: 16777216 gives "16 MB", but 1536 gives "1536
    // 字节".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " 字节";
}

std::string ReadInputFile(const std::string& path, const std::string& what, std::size_t limit) {
    // refuse always throws, so no code after a call to it runs; the descriptor is closed before
    // each call.
    const auto refuse = [&](const std::string& why) {
        throw InputRefused(Concat({"无法读取", what, " ", path, "：", why, "。"}));
    };
    // Opened without waiting (a FIFO would block the open) and without following the file
    // into a device: what it is decides before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) refuse(SystemReason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // errno is saved first because close may overwrite it.
        const int error = errno;
        ::close(fd);
        refuse(SystemReason(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        refuse(S_ISDIR(st.st_mode) ? "这是一个文件夹，请选择文本文件" : kNotRegular);
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        refuse("超过 " + SizeText(limit) + " 的上限");
    }
    // The file may grow while it is read: at most one byte past the limit is read.
    std::string bytes;
    // One byte more than fstat reported, so a full buffer shows that the file grew.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > limit) break;
            // With limit 10 and a 5-byte file that grows, the 6-byte buffer fills and grows to
            // min(11, 4108) = 11; when that fills, 11 > 10 stops the loop.
            bytes.resize(std::min(limit + 1, bytes.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            refuse(SystemReason(error));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Reached only when the file grew past the limit while it was being read.
    if (done > limit) refuse("超过 " + SizeText(limit) + " 的上限");
    // A file that shrank while being read yields only the bytes actually read.
    bytes.resize(done);
    return bytes;
}

}  // namespace qinghe
