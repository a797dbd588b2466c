#pragma once

#include "engine/reflection/json.h"

#include <filesystem>
#include <mutex>

namespace korvath {

/// The file "reports/<name>.jsonl" in the player's data folder, with one JSON object to a line.
///
/// Any thread may append. A full file becomes "<name>.old.jsonl", so there are never more than two.
/// Without a data folder nothing is written, and a line that cannot be written is lost.
class EventJournal {
public:
    explicit EventJournal(std::string_view name, std::uintmax_t sizeLimit = 512 * 1024);

    /// Adds the member "time", in seconds since 1970.
    void Append(Json record);

private:
    std::filesystem::path _path;
    std::uintmax_t _sizeLimit;
    std::mutex _mutex;
};

} // namespace korvath
