#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "builder.h"

namespace korvath::asset_builder {

struct BuildSettings {
    std::filesystem::path artFolder;
    std::filesystem::path outputFolder;
    std::filesystem::path cacheFolder; ///< Empty for no cache.
    std::filesystem::path codeFolder;  ///< What `Builder::code` is relative to.
};

struct BuildReport {
    int built = 0;
    int fromCache = 0;
    std::vector<std::string> errors; ///< Each names its source.
};

/// Brings the output folder up to date with the sources, in parallel, and deletes outputs that no
/// source makes any longer. A faulty source does not stop the others, and is tried again next time.
BuildReport BuildAssets(const BuildSettings& settings, std::span<const Builder> builders);

} // namespace korvath::asset_builder
