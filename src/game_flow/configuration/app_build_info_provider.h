#pragma once

#include "engine/core/installation.h"
#include "ui/contracts/game_flow_contracts.h"

#include <filesystem>

namespace korvath {

/// Tells which build this is, from two text files that the build leaves beside the programs.
/// Unless both can be read, both answers are "null".
class AppBuildInfoProvider final : public IAppBuildInfoProvider {
public:
    static constexpr std::string_view BuildNumberFile = "build-number.txt";
    static constexpr std::string_view CommitHashFile = "commit-hash.txt";

    explicit AppBuildInfoProvider(
        const std::filesystem::path& folder = installation::ProgramFolder());

    std::string GetBuildNumber() const override { return _buildNumber; }
    std::string GetCommitHash() const override { return _commitHash; }

private:
    std::string _buildNumber;
    std::string _commitHash;
};

} // namespace korvath
