// Files the program reads as inputs and the reasons the system gives, in the user's words:
// an input is a regular file (never a device, a FIFO or a folder, which could block for ever
// or never end) read up to a stated size, and a system error reads in Chinese.
#pragma once

#include <cstddef>
#include <string>

#include "base/Errors.h"

namespace qinghe {

// The reason of an errno value in Chinese ("权限不足", "磁盘已满"), the system's own text for
// one it does not know.
std::string SystemReason(int error);

// The bytes of `path`, `what` naming it in a refusal ("诗词文件"): InputRefused when it cannot
// be opened, is not a regular file, or holds more than `limit` bytes ("…超过 16 MB 的上限").
std::string ReadInputFile(const std::string& path, const std::string& what, std::size_t limit);

// Why `path` is no file to open as a database or a text: "这是一个文件夹" or "不是普通文件（设备、
// 管道或套接字）" (a FIFO would block its opening for ever); empty for a regular file, through
// links, or for nothing at all.
std::string NotRegularReason(const std::string& path);

// The user's home folder: HOME when it is an absolute path, else the account's own from the
// password database. InputRefused when neither gives one: nothing is then written relative to
// the folder the program was started in.
std::string HomeFolder();

// "16 MB", "512 KB", "999 字节": a limit as the refusals state it.
std::string SizeText(std::size_t bytes);

}  // namespace qinghe
