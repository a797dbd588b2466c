#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvath::asset_builder {

/// What building one source read and made.
struct BuildRecord {
    std::string key; ///< A fingerprint of the builder's code and of every input.
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

/// The records of an output folder, by source.
using BuildRecords = std::map<std::string, BuildRecord>;

/// A missing file holds no records.
BuildRecords LoadRecords(const std::filesystem::path& file);
void SaveRecords(const BuildRecords& records, const std::filesystem::path& file);

/// Finished results, shared by every checkout on the machine. Safe to use from several processes at
/// once, and to delete at any time.
class BuildCache {
public:
    using Files = std::map<std::string, std::string>;

    explicit BuildCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// Nothing when the entry is missing or damaged.
    std::optional<Files> Find(const std::string& key) const;
    void Store(const std::string& key, const Files& files) const;
    /// Deletes the entries that were stored more than a week ago.
    void Trim() const;

private:
    std::filesystem::path _folder;
};

} // namespace korvath::asset_builder
