/*
 * Records what a builder reads and makes while it works on one source, so that the caller can
 * derive keys and deliver outputs afterwards.
 */
#include "builder.h"

#include "files.h"

namespace korvath::asset_builder {

BuildJob::BuildJob(std::filesystem::path artFolder, std::string source)
    : _artFolder(std::move(artFolder)), _source(std::move(source)) {}

std::string BuildJob::Id() const {
    return std::filesystem::path(_source).stem();
}

const std::string& BuildJob::Read(const std::string& path) {
    if (const auto known = _inputs.find(path); known != _inputs.end()) {
        // A second read returns the same text even if the file has changed meanwhile. The
        // reference stays valid through later reads, because a map does not move its elements.
        return known->second;
    }
    std::optional<std::string> text = ReadFile(_artFolder / path);
    if (!text) {
        throw std::runtime_error(fmt::format("cannot read {}", path));
    }
    return _inputs[path] = std::move(*text);
}

void BuildJob::Write(const std::string& path, std::string bytes) {
    if (!_outputs.emplace(path, std::move(bytes)).second) {
        throw std::runtime_error(fmt::format("{} is made twice", path));
    }
}

} // namespace korvath::asset_builder
