#include "services/sdk/event_journal.h"

#include "engine/core/engine.h"

#include <ctime>
#include <fstream>

namespace korvath {

EventJournal::EventJournal(std::string_view name, std::uintmax_t sizeLimit)
    : _sizeLimit(sizeLimit) {
    const std::filesystem::path& dataFolder = Engine::Current().Options().dataFolder;
    if (!dataFolder.empty()) {
        _path = dataFolder / "reports" / (std::string(name) + ".jsonl");
    }
}

void EventJournal::Append(Json record) {
    if (_path.empty()) {
        return;
    }
    record.Set("time", std::time(nullptr));
    const std::string line = record.Dump() + '\n';

    const std::scoped_lock lock(_mutex);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(_path, error);
    if (error) {
        std::filesystem::create_directories(_path.parent_path(), error);
    } else if (size + line.size() > _sizeLimit) {
        std::filesystem::rename(_path, std::filesystem::path(_path).replace_extension(".old.jsonl"),
                                error);
    }
    std::ofstream(_path, std::ios::app) << line;
}

} // namespace korvath
