#include "engine/preferences/preferences_file.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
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
/// Far more than any save; a file larger than this was not written by the game.
constexpr std::size_t LargestFile = 16 << 20;

constexpr const char* DamagedOnce =
    "Your saved game was damaged, so the game went back to the copy saved before it. The damaged "
    "file was kept.";
constexpr const char* DamagedBoth = "Your saved game was damaged and there was no good copy, so a "
                                    "new game was started. The damaged file was kept.";

bool IsThere(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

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
        return FileDescriptor::ForWriting(path, O_RDWR | O_CREAT);
    } catch (const std::system_error& error) {
        if (!IsReadOnly(error)) {
            throw;
        }
    }
    if (!fs::is_regular_file(fs::symlink_status(path))) {
        return std::nullopt;
    }
    return std::optional<FileDescriptor>(std::in_place, path, O_RDONLY | O_NOFOLLOW);
}

DataFolderInUseError InUse(const fs::path& folder) {
    return DataFolderInUseError(fmt::format(
        "Another copy of the game is already running with the data in {}", folder.string()));
}

} // namespace

FileDescriptor::FileDescriptor(const fs::path& path, int openFlags)
    : _path(path), _descriptor(open(path.c_str(), openFlags | O_CLOEXEC, 0600)) {
    if (_descriptor < 0) {
        Fail("open");
    }
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : _path(std::move(other._path)), _descriptor(std::exchange(other._descriptor, -1)) {}

FileDescriptor::~FileDescriptor() {
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

FileDescriptor FileDescriptor::ForWriting(const fs::path& path, int openFlags) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        fs::remove(path, error);
    }
    return FileDescriptor(path, openFlags | O_NOFOLLOW);
}

bool FileDescriptor::IsRegular() const {
    struct stat status{};
    if (fstat(_descriptor, &status) != 0) {
        Fail("examine");
    }
    return S_ISREG(status.st_mode);
}

bool FileDescriptor::Is(const fs::path& path) const {
    struct stat mine{};
    struct stat named{};
    return fstat(_descriptor, &mine) == 0 && lstat(path.c_str(), &named) == 0 &&
           mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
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

std::string FileDescriptor::ReadAll(std::size_t limit) {
    std::string bytes;
    char buffer[16384];
    while (true) {
        const ssize_t count = read(_descriptor, buffer, sizeof buffer);
        if (count > 0) {
            if (static_cast<std::size_t>(count) > limit - bytes.size()) {
                errno = EFBIG;
                Fail("read all of");
            }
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
        throw InUse(_folder);
    }
}

PreferencesFile::Loaded PreferencesFile::Load() {
    bool currentDamaged = false;
    bool previousDamaged = false;
    auto current = ReadOrSetAside(_folder / CurrentName, currentDamaged);
    auto previous = ReadOrSetAside(_folder / PreviousName, previousDamaged);
    _loadedPrevious = !current && previous;
    _holdPrevious = current && previous;
    if (current) {
        return {std::move(*current)};
    }
    if (previous && !currentDamaged) {
        // A write was cut off between its two renames: nothing that had been saved is lost.
        return {std::move(*previous)};
    }
    if (previous) {
        return {std::move(*previous), DamagedOnce};
    }
    if (currentDamaged || previousDamaged) {
        return {{}, DamagedBoth};
    }
    return {};
}

void PreferencesFile::Confirm() {
    _holdPrevious = false;
}

PreferencesFile::Loaded PreferencesFile::Reject() {
    // While the copy before was worth keeping, writes replaced the last copy only. Otherwise what
    // they moved into its place came from the rejected copy too, and is found unusable in turn.
    if (IsThere(_folder / CurrentName)) {
        SetAsideOrLater(_folder / CurrentName);
    }
    _holdPrevious = false;
    if (std::exchange(_loadedPrevious, true)) {
        if (IsThere(_folder / PreviousName)) {
            SetAsideOrLater(_folder / PreviousName);
        }
        return {{}, DamagedBoth};
    }
    bool damaged = false;
    if (auto previous = ReadOrSetAside(_folder / PreviousName, damaged)) {
        return {std::move(*previous), DamagedOnce};
    }
    return {{}, DamagedBoth};
}

std::optional<PreferenceTable> PreferencesFile::ReadOrSetAside(const fs::path& path,
                                                               bool& damaged) {
    if (!IsThere(path)) {
        return std::nullopt;
    }
    std::optional<PreferenceTable> table;
    try {
        // Without blocking, for a pipe in its place; and only a plain file is read at all.
        FileDescriptor file(path, O_RDONLY | O_NONBLOCK);
        if (file.IsRegular()) {
            table = DecodePreferences(file.ReadAll(LargestFile));
        }
    } catch (const std::system_error&) {
        // One that cannot be read is of no more use than one that is damaged.
    }
    if (!table) {
        damaged = true;
        SetAsideOrLater(path);
    }
    return table;
}

void PreferencesFile::SetAsideOrLater(const fs::path& path) {
    try {
        SetAside(path);
    } catch (const fs::filesystem_error&) {
        // In a folder that may only be read. Nothing can overwrite it there, and a write tries
        // again first.
        _notSetAside.push_back(path);
    }
}

void PreferencesFile::SetAside(const fs::path& path) {
    fs::path aside;
    for (int number = 1; aside.empty() || IsThere(aside); ++number) {
        aside = _folder / fmt::format("{}.damaged-{}", CurrentName, number);
    }
    fs::rename(path, aside);
}

void PreferencesFile::KeepLock() {
    const fs::path path = _folder / LockName;
    if (_lock && _lock->Is(path)) {
        return;
    }
    Created(_folder);
    if (!IsThere(path)) {
        // Made locked under another name and then linked into place, so that no other copy can
        // find it there unlocked. If one made its own meanwhile, that one is tried below.
        const fs::path making = _folder / (std::string(LockName) + ".new");
        std::optional<FileDescriptor> made = OpenLock(making);
        if (!made) {
            return;
        }
        const bool locked = made->TryLock();
        const bool linked = locked && link(making.c_str(), path.c_str()) == 0;
        std::error_code ignored;
        fs::remove(making, ignored);
        if (linked) {
            _lock.reset();
            _lock.emplace(std::move(*made));
            return;
        }
    }
    std::optional<FileDescriptor> lock = OpenLock(path);
    if (lock && !lock->TryLock()) {
        throw InUse(_folder);
    }
    if (lock) {
        _lock.reset();
        _lock.emplace(std::move(*lock));
    }
}

void PreferencesFile::Write(const PreferenceTable& table) {
    KeepLock();
    while (!_notSetAside.empty()) {
        if (IsThere(_notSetAside.back())) {
            SetAside(_notSetAside.back());
        }
        _notSetAside.pop_back();
    }
    try {
        WriteSteps(table);
    } catch (...) {
        // A full disk is not to be made fuller by what was cut off.
        std::error_code ignored;
        if (!fs::is_directory(fs::symlink_status(_folder / TemporaryName, ignored))) {
            fs::remove(_folder / TemporaryName, ignored);
        }
        throw;
    }
}

void PreferencesFile::ClearTemporary() {
    // What a cut-off write left is cleared away; a folder in its place is kept, set aside.
    const fs::path temporary = _folder / TemporaryName;
    const fs::file_status status = fs::symlink_status(temporary);
    if (fs::is_directory(status)) {
        SetAside(temporary);
    } else if (fs::exists(status)) {
        fs::remove(temporary);
    }
}

void PreferencesFile::WriteSteps(const PreferenceTable& table) {
    Begin(WriteStep::CreateTemporary);
    ClearTemporary();
    FileDescriptor temporary =
        FileDescriptor::ForWriting(_folder / TemporaryName, O_WRONLY | O_CREAT | O_EXCL);
    Begin(WriteStep::Write);
    temporary.Write(EncodePreferences(table));
    Begin(WriteStep::Sync);
    temporary.Sync();

    Begin(WriteStep::KeepPrevious);
    if (!_holdPrevious && IsThere(_folder / CurrentName)) {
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
