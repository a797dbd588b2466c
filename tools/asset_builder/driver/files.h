#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath::asset_builder {

/// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Writes the file so that no reader, in this process or another, sees half of it.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

/// The file itself, or all files under a folder, sorted. Empty when nothing is there.
std::vector<std::filesystem::path> FilesAt(const std::filesystem::path& place);

/// A short name for a sequence of texts that changes when any of them does.
class Fingerprint {
public:
    Fingerprint& Add(std::string_view text);
    std::string Text() const;

private:
    std::size_t _hash = 0;
};

} // namespace korvath::asset_builder
