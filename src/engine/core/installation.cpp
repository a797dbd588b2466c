/*
 * Answers from macros fixed when the program is compiled, so a moved checkout or build folder is
 * found only after a rebuild.
 */
#include "engine/core/installation.h"

namespace korvath::installation {

std::filesystem::path ContentFolder() {
    return std::filesystem::path(KORVATH_SOURCE_DIR) / "content";
}

std::filesystem::path AssetFolder() {
    return ProgramFolder() / "assets";
}

std::filesystem::path ProgramFolder() {
    return KORVATH_BUILD_DIR;
}

std::string_view Version() {
    return KORVATH_VERSION;
}

} // namespace korvath::installation
