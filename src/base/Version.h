// The program's version, the one number the build, the package and every window share: it
// comes from the CMake project version and nowhere else.
#pragma once

#include <string_view>

namespace qinghe {

// "MAJOR.MINOR.PATCH", such as "0.9.0".
std::string_view ProgramVersion();

}  // namespace qinghe
