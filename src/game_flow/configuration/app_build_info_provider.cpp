/*
 * Takes the first line of each file; if one is missing or empty, both values become "null", even
 * one already read.
 */
#include "game_flow/configuration/app_build_info_provider.h"

#include <fstream>

namespace korvath {

AppBuildInfoProvider::AppBuildInfoProvider(const std::filesystem::path& folder) {
    std::ifstream number(folder / BuildNumberFile);
    std::ifstream commit(folder / CommitHashFile);
    if (!std::getline(number, _buildNumber) || !std::getline(commit, _commitHash)) {
        _buildNumber = "null";
        _commitHash = "null";
    }
}

} // namespace korvath
