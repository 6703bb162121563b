// QINGHE_VERSION is set for this file alone, so a new version rebuilds one file.
#include "base/Version.h"

namespace qinghe {

std::string_view ProgramVersion() {
    return QINGHE_VERSION;
}

}  // namespace qinghe
