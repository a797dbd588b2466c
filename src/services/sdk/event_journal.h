#pragma once

#include "engine/reflection/json.h"

#include <filesystem>
#include <mutex>

namespace korvath {

/// The file "reports/<name>.jsonl" in the player's data folder, with one JSON object to a line.
///
/// Any thread may append. A full file becomes "<name>.old.jsonl", so there are never more than two.
/// A file is full at `sizeLimit`, or sooner on a disk short of space: the reports keep to a small
/// share of what is free, both of the bytes and of the files that the disk can still hold, and give
/// it up first. Without a data folder nothing is written, and a
/// line that cannot be written is lost. Nothing is written, renamed or removed through a link:
/// a link in place of the folder or of a file is replaced, and so is a file with another name.
class EventJournal {
public:
    explicit EventJournal(std::string_view name, std::uintmax_t sizeLimit = 512 * 1024);

    /// Adds the member "time", in seconds since 1970.
    void Append(Json record);

private:
    void Write(const std::string& line);

    std::filesystem::path _dataFolder;
    std::string _name;
    std::string _oldName;
    std::uintmax_t _sizeLimit;
    std::mutex _mutex;
};

} // namespace korvath
