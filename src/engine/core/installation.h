#pragma once

#include <filesystem>
#include <string_view>

/// Where this build of the game finds its files.
namespace korvath::installation {

/// The text that designers edit: content/ in the checkout.
std::filesystem::path ContentFolder();
/// The models, pictures and sounds that the asset builder made from the content.
std::filesystem::path AssetFolder();
/// The folder that holds the built programs.
std::filesystem::path ProgramFolder();
std::string_view Version();

} // namespace korvath::installation
