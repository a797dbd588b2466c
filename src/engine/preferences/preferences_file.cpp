#include "engine/preferences/preferences_file.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

namespace korvath {

bool IsReadOnly(const std::system_error& error) {
    return error.code() == std::errc::permission_denied ||
           error.code() == std::errc::read_only_file_system;
}
namespace fs = std::filesystem;
namespace {

constexpr const char* CurrentName = "preferences";
constexpr const char* PreviousName = "preferences.previous";
constexpr const char* TemporaryName = "preferences.new";
constexpr const char* LockName = "preferences.lock";

fs::path Created(fs::path folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw std::system_error(
            error, fmt::format("Cannot make the folder for the saved game, {}", folder.string()));
    }
    return folder;
}

/// A folder that may only be read gets no lock, unless one was left there.
std::optional<FileDescriptor> OpenLock(const fs::path& path) {
    try {
        return std::optional<FileDescriptor>(std::in_place, path, O_RDWR | O_CREAT);
    } catch (const std::system_error& error) {
        if (!IsReadOnly(error)) {
            throw;
        }
    }
    if (!fs::exists(path)) {
        return std::nullopt;
    }
    return std::optional<FileDescriptor>(std::in_place, path, O_RDONLY);
}

} // namespace

FileDescriptor::FileDescriptor(const fs::path& path, int openFlags)
    : _path(path), _descriptor(open(path.c_str(), openFlags | O_CLOEXEC, 0600)) {
    if (_descriptor < 0) {
        Fail("open");
    }
}

FileDescriptor::~FileDescriptor() {
    close(_descriptor);
}

void FileDescriptor::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(_descriptor, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(written);
        } else if (errno != EINTR) {
            Fail("write");
        }
    }
}

void FileDescriptor::Sync() {
    // Some file systems cannot sync a folder, and say so with EINVAL.
    if (fsync(_descriptor) != 0 && errno != EINVAL) {
        Fail("sync");
    }
}

std::string FileDescriptor::ReadAll() {
    std::string bytes;
    char buffer[16384];
    while (true) {
        const ssize_t count = read(_descriptor, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return bytes;
        } else if (errno != EINTR) {
            Fail("read");
        }
    }
}

bool FileDescriptor::TryLock() {
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    if (errno != EWOULDBLOCK) {
        Fail("lock");
    }
    return false;
}

void FileDescriptor::Fail(std::string_view action) const {
    const int error = errno;
    throw std::system_error(error, std::generic_category(),
                            fmt::format("Cannot {} {}", action, _path.string()));
}

PreferencesFile::PreferencesFile(fs::path folder)
    : _folder(Created(std::move(folder))), _lock(OpenLock(_folder / LockName)) {
    if (_lock && !_lock->TryLock()) {
        throw DataFolderInUseError(fmt::format(
            "Another copy of the game is already running with the data in {}", _folder.string()));
    }
}

PreferencesFile::Loaded PreferencesFile::Load() {
    bool currentDamaged = false;
    bool previousDamaged = false;
    auto current = ReadOrSetAside(_folder / CurrentName, currentDamaged);
    auto previous = ReadOrSetAside(_folder / PreviousName, previousDamaged);
    if (current) {
        return {std::move(*current)};
    }
    if (previous && !currentDamaged) {
        // A write was cut off between its two renames: nothing that had been saved is lost.
        return {std::move(*previous)};
    }
    if (previous) {
        return {std::move(*previous), "Your saved game was damaged, so the copy saved before it "
                                      "was loaded. The damaged file was kept."};
    }
    if (currentDamaged || previousDamaged) {
        return {{},
                "Your saved game was damaged and there was no good copy, so a new game was "
                "started. The damaged file was kept."};
    }
    return {};
}

std::optional<PreferenceTable> PreferencesFile::ReadOrSetAside(const fs::path& path,
                                                               bool& damaged) {
    if (!fs::exists(path)) {
        return std::nullopt;
    }
    auto table = DecodePreferences(FileDescriptor(path, O_RDONLY).ReadAll());
    if (!table) {
        damaged = true;
        try {
            SetAside(path);
        } catch (const fs::filesystem_error&) {
            // In a folder that may only be read. Nothing can overwrite it there, and a write tries
            // again first.
            _notSetAside.push_back(path);
        }
    }
    return table;
}

void PreferencesFile::SetAside(const fs::path& path) {
    fs::path aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = _folder / fmt::format("{}.damaged-{}", CurrentName, number);
    }
    fs::rename(path, aside);
}

void PreferencesFile::Write(const PreferenceTable& table) {
    while (!_notSetAside.empty()) {
        SetAside(_notSetAside.back());
        _notSetAside.pop_back();
    }
    try {
        WriteSteps(table);
    } catch (...) {
        // A full disk is not to be made fuller by what was cut off.
        std::error_code ignored;
        fs::remove(_folder / TemporaryName, ignored);
        throw;
    }
}

void PreferencesFile::WriteSteps(const PreferenceTable& table) {
    Begin(WriteStep::CreateTemporary);
    FileDescriptor temporary(_folder / TemporaryName, O_WRONLY | O_CREAT | O_TRUNC);
    Begin(WriteStep::Write);
    temporary.Write(EncodePreferences(table));
    Begin(WriteStep::Sync);
    temporary.Sync();

    Begin(WriteStep::KeepPrevious);
    if (fs::exists(_folder / CurrentName)) {
        fs::rename(_folder / CurrentName, _folder / PreviousName);
    }
    Begin(WriteStep::Rename);
    fs::rename(_folder / TemporaryName, _folder / CurrentName);
    Begin(WriteStep::SyncFolder);
    FileDescriptor(_folder, O_RDONLY | O_DIRECTORY).Sync();
}

void PreferencesFile::Begin(WriteStep step) const {
    if (beforeStep) {
        beforeStep(step);
    }
}

} // namespace korvath
