/*
 * Keeps what is remembered between runs: a text file of records for one output folder, and a
 * folder of cache entries named by key. Records are plain lines of a label and a value, grouped
 * under their source. Cache entries start with a fingerprint of their own body, which Store writes
 * and Find checks before it parses anything.
 */
#include "build_records.h"

#include <sstream>

#include "files.h"

namespace korvath::asset_builder {

namespace fs = std::filesystem;

BuildRecords LoadRecords(const fs::path& file) {
    BuildRecords records;
    BuildRecord* record = nullptr;
    std::istringstream lines(ReadFile(file).value_or(""));
    std::string label;
    std::string value;
    // The value is the rest of the line, so paths may contain spaces. Lines ahead of the first
    // source have no record to go to and are dropped.
    while (lines >> label >> std::ws && std::getline(lines, value)) {
        if (label == "source") {
            record = &records[value];
        } else if (record && label == "key") {
            record->key = value;
        } else if (record) {
            (label == "reads" ? record->inputs : record->outputs).push_back(value);
        }
    }
    return records;
}

void SaveRecords(const BuildRecords& records, const fs::path& file) {
    std::string text;
    for (const auto& [source, record] : records) {
        text += fmt::format("source {}\n", source);
        // An empty key has to be left out: the reader skips white space after the label, line
        // breaks included, and would take the following line as the key.
        if (!record.key.empty()) {
            text += fmt::format("  key {}\n", record.key);
        }
        for (const std::string& input : record.inputs) {
            text += fmt::format("  reads {}\n", input);
        }
        for (const std::string& output : record.outputs) {
            text += fmt::format("  makes {}\n", output);
        }
    }
    ReplaceFile(file, text);
}

// An entry is a fingerprint of the rest, then for each file a line "size name" and its bytes.
std::optional<BuildCache::Files> BuildCache::Find(const std::string& key) const {
    const std::string entry = ReadFile(_folder / key).value_or("");
    // For a missing entry, find gives npos and adding 1 wraps to 0, so the body is empty. The
    // empty entry then fails the fingerprint test and counts as not found.
    const std::size_t bodyStart = entry.find('\n') + 1;
    const std::string body = entry.substr(bodyStart);
    if (!entry.starts_with(Fingerprint().Add(body).Text())) {
        return std::nullopt;
    }
    Files files;
    std::istringstream stream(body);
    std::streamsize size = 0;
    std::string name;
    // The size tells where the bytes end, so they may hold line breaks or anything else. An entry
    // "3 a.txt" is followed by exactly 3 bytes and then the next size.
    while (stream >> size >> std::ws && std::getline(stream, name)) {
        std::string& bytes = files[name];
        bytes.resize(size);
        stream.read(bytes.data(), size);
    }
    return files;
}

void BuildCache::Store(const std::string& key, const Files& files) const {
    std::string body;
    for (const auto& [name, bytes] : files) {
        body += fmt::format("{} {}\n", bytes.size(), name) + bytes;
    }
    ReplaceFile(_folder / key, Fingerprint().Add(body).Text() + "\n" + body);
}

void BuildCache::Trim() const {
    const auto oldest = fs::file_time_type::clock::now() - std::chrono::weeks(1);
    std::error_code trimmedByAnother;
    // Other processes may delete entries during the walk, so errors from opening the folder,
    // reading a time or removing a file are collected and ignored. Find does not renew an entry's
    // time, so even one in use goes after a week.
    for (const auto& entry : fs::directory_iterator(_folder, trimmedByAnother)) {
        if (entry.last_write_time(trimmedByAnother) < oldest) {
            fs::remove(entry.path(), trimmedByAnother);
        }
    }
}

} // namespace korvath::asset_builder
