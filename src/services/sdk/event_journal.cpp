#include "services/sdk/event_journal.h"

#include "engine/core/engine.h"
#include "engine/preferences/folder.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace korvath {
namespace {

/// Each journal keeps to this fraction of the space, and of the files the disk can still hold,
/// that it and what is free make together, so that the four of them take an eighth at most and the
/// save always finds room.
constexpr std::uintmax_t SpaceShare = 32;

constexpr const char* FolderName = "reports";

/// Bytes, and whole files, for one of a journal's two files.
struct Share {
    std::uintmax_t bytes = 0;
    std::uintmax_t files = 0;
};

Share ShareOf(const DiskSpace& disk, std::uintmax_t takenBytes, std::uintmax_t takenFiles) {
    return {(disk.availableBytes + takenBytes) / SpaceShare / 2,
            disk.filesLimited ? (disk.availableFiles + takenFiles) / SpaceShare / 2 : 1};
}

/// The size of the plain file `name`, and whether anything at all is called so.
struct Found {
    std::uintmax_t size = 0;
    bool there = false;
};

/// A plain file that has no other name.
bool IsOwnFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_nlink <= 1;
}

Found Find(const Folder& folder, const std::string& name) {
    const auto status = folder.Status(name);
    if (!status) {
        return {};
    }
    return {S_ISREG(status->st_mode) ? std::uintmax_t(status->st_size) : 0, true};
}

} // namespace

EventJournal::EventJournal(std::string_view name, std::uintmax_t sizeLimit)
    : _dataFolder(Engine::Current().Options().dataFolder), _name(std::string(name) + ".jsonl"),
      _oldName(std::string(name) + ".old.jsonl"), _sizeLimit(sizeLimit) {}

void EventJournal::Append(Json record) {
    if (_dataFolder.empty()) {
        return;
    }
    record.Set("time", std::time(nullptr));
    const std::string line = record.Dump() + '\n';

    const std::scoped_lock lock(_mutex);
    try {
        Write(line);
    } catch (const std::system_error&) {
        // The line is lost.
    }
}

void EventJournal::Write(const std::string& line) {
    const Folder data = Folder::Make(_dataFolder);
    if (!data.Has(FolderName)) {
        // The folder takes a file of its own, and a block.
        const DiskSpace disk = data.Space();
        const Share share = ShareOf(disk, 0, 0);
        if (share.files < 1 || disk.Taken(1) > share.bytes) {
            return;
        }
    }
    const Folder reports = data.Child(FolderName);
    // A link, a pipe or a device in a file's place would take the lines elsewhere, or hold the
    // game up; so would a file that has another name too, which may be outside the folder.
    for (const std::string& name : {_name, _oldName}) {
        if (const auto status = reports.Status(name); status && !IsOwnFile(*status)) {
            reports.Remove(name);
        }
    }
    Found current = Find(reports, _name);
    Found old = Find(reports, _oldName);

    // Each file may take its share of the space; as the disk fills the share shrinks, and the old
    // lines give way before the new.
    const DiskSpace disk = reports.Space();
    const Share share = ShareOf(disk, disk.Taken(current.size) + disk.Taken(old.size),
                                std::uintmax_t{current.there} + std::uintmax_t{old.there});
    const auto fits = [&](std::uintmax_t bytes) {
        return bytes <= _sizeLimit && disk.Taken(bytes) <= share.bytes && share.files >= 1;
    };
    if (!fits(current.size + line.size()) && current.there) {
        reports.Rename(_name, _oldName);
        old = std::exchange(current, Found{});
    }
    if (!fits(old.size) && old.there) {
        reports.Remove(_oldName);
        old = {};
    }
    if (!fits(current.size + line.size())) {
        if (!current.there && !old.there) {
            // Empty unless another journal still has a file in it; then that one keeps it.
            try {
                data.Remove(FolderName);
            } catch (const std::system_error&) {
            }
        }
        return;
    }
    FileDescriptor file = reports.Open(_name, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK);
    const struct stat status = file.Status();
    if (!IsOwnFile(status)) {
        return;
    }
    const std::uintmax_t size = status.st_size;
    try {
        file.Write(line);
    } catch (const std::system_error&) {
        // Half a line would spoil the ones after it.
        file.Truncate(size);
        throw;
    }
}

} // namespace korvath
