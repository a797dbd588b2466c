#include "services/sdk/event_journal.h"

#include "engine/core/engine.h"
#include "engine/preferences/preferences_file.h"

#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/statvfs.h>

namespace korvath {
namespace {

namespace fs = std::filesystem;

/// Each journal keeps to this fraction of the space that it and the free space make together, so
/// that the four of them take an eighth at most and the save always finds room.
constexpr std::uintmax_t SpaceShare = 32;

std::uintmax_t SizeOf(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

/// What the disk has free, and the size of its blocks: a file takes whole blocks.
struct Disk {
    std::uintmax_t available = 0;
    std::uintmax_t block = 1;

    std::uintmax_t Taken(std::uintmax_t bytes) const { return (bytes + block - 1) / block * block; }
};

Disk DiskOf(const fs::path& folder) {
    struct statvfs status{};
    if (statvfs(folder.c_str(), &status) != 0 || status.f_frsize == 0) {
        // Nothing to go by: the size limit alone applies.
        return {std::numeric_limits<std::uintmax_t>::max() / 2, 1};
    }
    return {std::uintmax_t{status.f_bavail} * status.f_frsize, status.f_frsize};
}

} // namespace

EventJournal::EventJournal(std::string_view name, std::uintmax_t sizeLimit)
    : _sizeLimit(sizeLimit) {
    const fs::path& dataFolder = Engine::Current().Options().dataFolder;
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
    const fs::path old = fs::path(_path).replace_extension(".old.jsonl");
    std::error_code error;
    fs::create_directories(_path.parent_path(), error);
    std::uintmax_t size = SizeOf(_path);
    std::uintmax_t oldSize = SizeOf(old);

    // Each file may take its share of the space; as the disk fills the share shrinks, and the old
    // lines give way before the new.
    const Disk disk = DiskOf(_path.parent_path());
    const std::uintmax_t share =
        (disk.available + disk.Taken(size) + disk.Taken(oldSize)) / SpaceShare / 2;
    const auto fits = [&](std::uintmax_t bytes) {
        return bytes <= _sizeLimit && disk.Taken(bytes) <= share;
    };
    if (!fits(size + line.size())) {
        fs::rename(_path, old, error);
        oldSize = error ? oldSize : std::exchange(size, 0);
    }
    if (!fits(oldSize)) {
        fs::remove(old, error);
    }
    if (!fits(size + line.size())) {
        return;
    }
    // A pipe or a device in the file's place would hold the game up, or take the lines elsewhere.
    const fs::file_status status = fs::symlink_status(_path, error);
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status)) {
        fs::remove(_path, error);
    }
    try {
        FileDescriptor::ForWriting(_path, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK).Write(line);
    } catch (const std::system_error&) {
        // Half a line would spoil the ones after it.
        fs::resize_file(_path, size, error);
    }
}

} // namespace korvath
