/*
 * Reads, lists and replaces files and fingerprints their contents, for the records, the cache and
 * the jobs alike.
 */
#include "files.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace korvath::asset_builder {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets the fail bit on the string stream, but the result is still an empty
    // string and not nullopt.
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

void ReplaceFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    // The thread's id keeps writers of the same file apart, and staying in the same folder lets
    // the rename replace the target in one step.
    const fs::path temporary = fmt::format("{}.{}.part", file.string(), gettid());
    if (!(std::ofstream(temporary, std::ios::binary) << bytes << std::flush)) {
        throw std::runtime_error(fmt::format("cannot write {}", file.string()));
    }
    fs::rename(temporary, file);
}

std::vector<fs::path> FilesAt(const fs::path& place) {
    if (fs::is_regular_file(place)) {
        return {place};
    }
    std::vector<fs::path> files;
    std::error_code countsAsEmpty;
    for (const auto& entry : fs::recursive_directory_iterator(place, countsAsEmpty)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, while fingerprints and the order of tasks depend on it.
    std::ranges::sort(files);
    return files;
}

Fingerprint& Fingerprint::Add(std::string_view text) {
    const std::hash<std::string_view> hash;
    // Chaining the previous hash makes order count, and hashing each text separately with its size
    // tells "ab", "c" from "a", "bc".
    _hash = hash(fmt::format("{:x} {:x} {}", _hash, hash(text), text.size()));
    return *this;
}

std::string Fingerprint::Text() const {
    // The fixed width of 16 digits lets a cache entry be checked by its prefix.
    return fmt::format("{:016x}", _hash);
}

} // namespace korvath::asset_builder
