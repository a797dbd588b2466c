#include "engine/preferences/preferences_file.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

namespace korvath {

namespace fs = std::filesystem;
namespace {

constexpr const char* CurrentName = "preferences";
constexpr const char* PreviousName = "preferences.previous";
constexpr const char* TemporaryName = "preferences.new";
constexpr const char* LockName = "preferences.lock";
constexpr const char* MakingLockName = "preferences.lock.new";
/// Room on the disk held back for the save, and given up to it when the disk is full.
constexpr const char* ReserveName = "preferences.reserve";
/// Bytes that the reserve holds at least: many times a whole save.
constexpr std::uintmax_t SmallestReserve = 32 << 10;
/// Far more than any save; a file larger than this was not written by the game.
constexpr std::size_t LargestFile = 16 << 20;
/// How often a write begins again when its files are changed under it, before it gives up until
/// the next try.
constexpr int MostWriteAttempts = 8;

constexpr const char* DamagedOnce =
    "Your saved game was damaged, so the game went back to the copy saved before it. The damaged "
    "file was kept.";
constexpr const char* DamagedBoth = "Your saved game was damaged and there was no good copy, so a "
                                    "new game was started. The damaged file was kept.";

Folder Made(const fs::path& folder) {
    try {
        return Folder::Make(folder);
    } catch (const std::system_error& error) {
        throw std::system_error(
            error.code(),
            fmt::format("Cannot make the folder for the saved game, {}", folder.string()));
    }
}

DataFolderInUseError InUse(const fs::path& folder) {
    return DataFolderInUseError(fmt::format(
        "Another copy of the game is already running with the data in {}", folder.string()));
}

SavedByAnotherError SavedByAnother(const fs::path& folder) {
    return SavedByAnotherError(fmt::format(
        "Another copy of the game saved in {} while this one could not, and this copy saves no "
        "more there, so that what the other saved is kept; start the game again to go on from it",
        folder.string()));
}

/// The folder, held by this copy of the game alone.
Folder Locked(const fs::path& path) {
    Folder folder = Made(path);
    if (!folder.TryLock()) {
        throw InUse(path);
    }
    return folder;
}

bool IsRegular(const std::optional<struct stat>& status) {
    return status && S_ISREG(status->st_mode);
}

/// A plain file that has no other name, elsewhere in the folder or outside it.
bool IsOwnFile(const std::optional<struct stat>& status) {
    return IsRegular(status) && status->st_nlink == 1;
}

bool MayNotRead(const std::system_error& error) {
    return error.code() == std::errc::permission_denied ||
           error.code() == std::errc::operation_not_permitted;
}

} // namespace

PreferencesFile::PreferencesFile(fs::path folder)
    : _path(std::move(folder)), _folder(Locked(_path)), _lock(OpenLock(LockName)) {
    if (_lock && !_lock->TryLock()) {
        throw InUse(_path);
    }
}

std::optional<FileDescriptor> PreferencesFile::OpenLock(const std::string& name) {
    try {
        // Anything else in its way is cleared: a folder is set aside, a pipe, a device, a link
        // or another name of some other file removed. A folder that may only be read, or a disk
        // with no room for another file, gets no lock, unless one was left there; it is made as
        // soon as it can be, before a write.
        for (int attempt = 0;; ++attempt) {
            const auto status = _folder.Status(name);
            if (status && S_ISDIR(status->st_mode)) {
                SetAside(name);
            } else if (status && !IsOwnFile(status)) {
                _folder.Remove(name);
            }
            try {
                FileDescriptor lock = _folder.Open(name, O_RDWR | O_CREAT | O_NONBLOCK);
                if (IsOwnFile(lock.Status())) {
                    return lock;
                }
            } catch (const std::system_error& error) {
                if (IsReadOnly(error) || IsFull(error) || attempt == 2) {
                    throw;
                }
            }
            if (attempt == 2) {
                throw std::system_error(EAGAIN, std::generic_category(),
                                        fmt::format("Cannot make the lock {}, which keeps changing",
                                                    (_path / name).string()));
            }
        }
    } catch (const std::system_error& error) {
        if (!IsReadOnly(error) && !IsFull(error)) {
            throw;
        }
    }
    if (!IsRegular(_folder.Status(name))) {
        return std::nullopt;
    }
    return _folder.Open(name, O_RDONLY | O_NONBLOCK);
}

PreferencesFile::Loaded PreferencesFile::Load() {
    RequireReadable(CurrentName);
    if (const auto refusal = ReadRefusal(PreviousName)) {
        // The copy before the last is there only to fall back on. While the last one is whole it
        // plays, and the next write replaces the other as every write does.
        if (auto current = ReadPlain(CurrentName)) {
            Log::Warning("The older copy of the saved game cannot be read ({}), so the newer one "
                         "was loaded and the older one is replaced at the next save.",
                         *refusal);
            _loadedPrevious = false;
            _holdPrevious = false;
            _saved = current;
            return {std::move(*current)};
        }
        RequireReadable(PreviousName);
    }
    bool currentDamaged = false;
    bool previousDamaged = false;
    auto current = ReadOrSetAside(CurrentName, currentDamaged);
    auto previous = ReadOrSetAside(PreviousName, previousDamaged);
    _loadedPrevious = !current && previous;
    _holdPrevious = current && previous;
    _saved = current ? current : previous;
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
    // The copy before is needed now: one that may not be read stops this before anything moves.
    if (!_loadedPrevious) {
        RequireReadable(PreviousName);
    }
    // While the copy before was worth keeping, writes replaced the last copy only. Otherwise what
    // they moved into its place came from the rejected copy too, and is found unusable in turn.
    if (_folder.Has(CurrentName)) {
        SetAsideOrLater(CurrentName);
    }
    _holdPrevious = false;
    if (std::exchange(_loadedPrevious, true)) {
        if (_folder.Has(PreviousName)) {
            SetAsideOrLater(PreviousName);
        }
        _saved.reset();
        return {{}, DamagedBoth};
    }
    bool damaged = false;
    _saved = ReadOrSetAside(PreviousName, damaged);
    if (_saved) {
        return {*_saved, DamagedOnce};
    }
    return {{}, DamagedBoth};
}

std::optional<PreferenceTable> PreferencesFile::ReadPlain(const std::string& name) {
    // Only a plain file is read at all: a link, a pipe or a device in its place was not left there
    // by the game.
    if (const auto status = _folder.Status(name); !status || !S_ISREG(status->st_mode)) {
        return std::nullopt;
    }
    try {
        FileDescriptor file = _folder.Open(name, O_RDONLY | O_NONBLOCK);
        if (file.IsRegular()) {
            return DecodePreferences(file.ReadAll(LargestFile));
        }
    } catch (const std::system_error&) {
        // One that cannot be read is of no more use than one that is damaged.
    }
    return std::nullopt;
}

std::optional<PreferenceTable> PreferencesFile::ReadOrSetAside(const std::string& name,
                                                               bool& damaged) {
    if (!_folder.Status(name)) {
        return std::nullopt;
    }
    std::optional<PreferenceTable> table = ReadPlain(name);
    if (!table) {
        damaged = true;
        SetAsideOrLater(name);
    }
    return table;
}

std::optional<std::string> PreferencesFile::ReadRefusal(const std::string& name) {
    if (!IsRegular(_folder.Status(name))) {
        return std::nullopt;
    }
    try {
        _folder.Open(name, O_RDONLY | O_NONBLOCK);
    } catch (const std::system_error& error) {
        if (MayNotRead(error)) {
            return error.code().message();
        }
    }
    return std::nullopt;
}

void PreferencesFile::RequireReadable(const std::string& name) {
    // Kept as it is rather than called damaged and set aside: it may well be whole, and the copy
    // before it would lose what was saved since.
    if (const auto refusal = ReadRefusal(name)) {
        throw SaveUnreadableError(
            fmt::format("Your saved game {} cannot be read ({}). Nothing in its folder was "
                        "changed: let the game read the file, then start the game again.",
                        (_path / name).string(), *refusal));
    }
}

void PreferencesFile::SetAsideOrLater(const std::string& name) {
    try {
        SetAside(name);
    } catch (const std::system_error&) {
        // In a folder that may only be read. Nothing can overwrite it there, and a write tries
        // again first.
        _notSetAside.push_back(name);
    }
}

void PreferencesFile::SetAside(const std::string& name) {
    for (int number = 1;; ++number) {
        try {
            _folder.Rename(name, fmt::format("{}.damaged-{}", CurrentName, number), false);
            return;
        } catch (const std::system_error& error) {
            if (error.code() != std::errc::file_exists) {
                throw;
            }
        }
    }
}

bool PreferencesFile::HoldsTheLock() const {
    return _folderLocked && _lock && _folder.IsAtItsPath() && _folder.Holds(LockName, *_lock);
}

void PreferencesFile::KeepLock() {
    if (_savedByAnother) {
        throw SavedByAnother(_path);
    }
    if (HoldsTheLock()) {
        return;
    }
    if (!_folder.IsAtItsPath()) {
        // Removed or replaced: what is written now belongs in the folder that the path names.
        _folder = Made(_path);
        _folderLocked = false;
        _replaced = true;
    }
    if (!_folderLocked) {
        _folderLocked = _folder.TryLock();
        if (!_folderLocked) {
            throw InUse(_path);
        }
    }
    const auto status = _folder.Status(LockName);
    if (!status) {
        // Made locked under another name and then linked into place, so that no other copy can
        // find it there unlocked. If one made its own meanwhile, that one is tried below.
        std::optional<FileDescriptor> made = OpenLock(MakingLockName);
        if (!made) {
            return;
        }
        const bool locked = made->TryLock();
        bool linked = false;
        if (locked) {
            try {
                _folder.Link(MakingLockName, LockName);
                linked = true;
            } catch (const std::system_error&) {
                // Another copy's lock is there now.
            }
        }
        try {
            _folder.Remove(MakingLockName);
        } catch (const std::system_error&) {
            // Cleared away the next time.
        }
        if (linked) {
            // The lock may have gone after another copy saved here: what that one saved is whole
            // and is not what this one saved. A damaged copy is set aside by the write as usual.
            if (const auto current = ReadCurrent(); current && current != _saved) {
                _savedByAnother = true;
                throw SavedByAnother(_path);
            }
            _lock = std::move(made);
            _replaced = true;
            return;
        }
    }
    // A plain file that is not ours was made by another copy of the game. If that one has ended
    // its lock is free. This copy carries on saving only if the other saved nothing of its own:
    // otherwise the player of the other would lose it. This copy's player is told to start again,
    // and then plays on from what the other saved.
    const bool another = IsRegular(_folder.Status(LockName));
    std::optional<FileDescriptor> lock = OpenLock(LockName);
    if (lock && !lock->TryLock()) {
        throw InUse(_path);
    }
    if (!lock) {
        return;
    }
    if (another && _folder.Has(CurrentName) && ReadCurrent() != _saved) {
        _savedByAnother = true;
        throw SavedByAnother(_path);
    }
    _lock = std::move(lock);
    _replaced = true;
}

std::optional<PreferenceTable> PreferencesFile::ReadCurrent() {
    return ReadPlain(CurrentName);
}

std::optional<PreferenceTable> PreferencesFile::Unsaved() {
    // What another copy saved is never written over (see KeepLock): what this one saved last is
    // written again only into a folder that holds no readable copy at all.
    if (!std::exchange(_replaced, false) || _savedByAnother || !_saved || ReadCurrent()) {
        return std::nullopt;
    }
    return _saved;
}

void PreferencesFile::Write(const PreferenceTable& table) {
    const std::string bytes = EncodePreferences(table);
    bool onReserve = false;
    try {
        WriteWhole(bytes);
    } catch (const std::system_error& error) {
        // The room held back is given up to the save, which then goes through whatever else
        // filled the disk. It is taken back once a save has freed the copy that it replaced.
        if (!IsFull(error) || !GiveUpReserve()) {
            throw;
        }
        onReserve = true;
        WriteWhole(bytes);
    }
    _savedOnReserve = onReserve;
    _saved = table;
    _replaced = false;
    KeepReserve(bytes.size());
}

void PreferencesFile::WriteWhole(std::string_view bytes) {
    KeepLock();
    while (!_notSetAside.empty()) {
        if (_folder.Has(_notSetAside.back())) {
            SetAside(_notSetAside.back());
        }
        _notSetAside.pop_back();
    }
    try {
        WriteSteps(bytes);
    } catch (...) {
        // A full disk is not to be made fuller by what was cut off.
        const auto status = _folder.Status(TemporaryName);
        if (status && !S_ISDIR(status->st_mode)) {
            try {
                _folder.Remove(TemporaryName);
            } catch (const std::system_error&) {
                // Cleared away by the next write.
            }
        }
        throw;
    }
}

bool PreferencesFile::GiveUpReserve() {
    if (!IsOwnFile(_folder.Status(ReserveName))) {
        return false;
    }
    try {
        return _folder.Remove(ReserveName);
    } catch (const std::system_error&) {
        return false;
    }
}

void PreferencesFile::KeepReserve(std::size_t saveSize) {
    // Room for a copy as large again as this one, beside the two that are kept.
    const std::uintmax_t wanted = std::max<std::uintmax_t>(SmallestReserve, 2 * saveSize);
    const auto status = _folder.Status(ReserveName);
    if (status && (!IsOwnFile(status) || std::uintmax_t(status->st_blocks) * 512 >= wanted)) {
        // Something else in its place is left alone, and no room is held back for the save.
        return;
    }
    try {
        FileDescriptor reserve = _folder.Open(ReserveName, O_WRONLY | O_CREAT | O_NONBLOCK);
        // Another name for some other file may have slipped in meanwhile.
        if (!IsOwnFile(reserve.Status())) {
            return;
        }
        // A disk with less room left gives what it has, a little less each time, and the rest is
        // taken at a later save.
        for (std::uintmax_t size = wanted;; size /= 2) {
            try {
                reserve.Allocate(size);
                return;
            } catch (const std::system_error& error) {
                if (!IsFull(error) || size <= SmallestReserve / 8) {
                    return;
                }
            }
        }
    } catch (const std::system_error&) {
        // A folder that may only be read, or a disk with no room for another file.
    }
}

void PreferencesFile::ClearTemporary() {
    // What a cut-off write left is cleared away; a folder in its place is kept, set aside.
    const auto status = _folder.Status(TemporaryName);
    if (status && S_ISDIR(status->st_mode)) {
        SetAside(TemporaryName);
    } else if (status) {
        _folder.Remove(TemporaryName);
    }
}

void PreferencesFile::ClearWayFor(const std::string& name) {
    const auto status = _folder.Status(name);
    if (status && !S_ISREG(status->st_mode)) {
        SetAside(name);
    }
}

void PreferencesFile::WriteSteps(std::string_view bytes) {
    for (int attempt = 1;; ++attempt) {
        Begin(WriteStep::CreateTemporary);
        ClearTemporary();
        FileDescriptor temporary =
            _folder.Open(TemporaryName, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK);
        Begin(WriteStep::Write);
        temporary.Write(bytes);
        Begin(WriteStep::Sync);
        temporary.Sync();

        // Another copy may have taken the folder while this one wrote: then only it saves. The
        // lock is looked at again right before the renames, which are what another copy would
        // see. If it was taken and given up meanwhile, the other copy may have cleared this one's
        // new file away with what its own write left, so the write begins again.
        if (_lock && !HoldsTheLock()) {
            KeepLock();
        } else {
            Begin(WriteStep::KeepPrevious);
            ClearWayFor(CurrentName);
            ClearWayFor(PreviousName);
            if (!_holdPrevious && _folder.Has(CurrentName)) {
                _folder.Rename(CurrentName, PreviousName);
            }
            Begin(WriteStep::Rename);
            // Only the file written here becomes the save. Whatever took its name meanwhile is
            // left out, or set aside should it slip in between the look and the rename.
            if (_folder.Holds(TemporaryName, temporary)) {
                _folder.Rename(TemporaryName, CurrentName);
                if (_folder.Holds(CurrentName, temporary)) {
                    Begin(WriteStep::SyncFolder);
                    _folder.Sync();
                    return;
                }
                SetAside(CurrentName);
            }
        }
        if (attempt == MostWriteAttempts) {
            throw std::system_error(
                EAGAIN, std::generic_category(),
                fmt::format("Cannot write {}: its files kept changing meanwhile",
                            (_path / CurrentName).string()));
        }
    }
}

void PreferencesFile::Begin(WriteStep step) const {
    if (beforeStep) {
        beforeStep(step);
    }
}

} // namespace korvath
