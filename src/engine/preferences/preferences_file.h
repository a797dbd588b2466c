#pragma once

#include "engine/preferences/folder.h"
#include "engine/preferences/preference_table.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace korvath {

/// Another copy of the game is using the data folder.
class DataFolderInUseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Another copy of the game saved in the data folder while this one had lost it. This copy saves
/// no more, so that what the other saved is kept: the game must be started again to go on from it.
class SavedByAnotherError : public DataFolderInUseError {
public:
    using DataFolderInUseError::DataFolderInUseError;
};

/// A copy of the saved game is there but may not be read. Nothing is loaded, and nothing in the
/// folder is changed, so that it is all still there once the game may read it.
class SaveUnreadableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Why a write did not reach the disk.
struct WriteFailure {
    std::string reason;
    /// The folder or the file may not be written to, as opposed to the disk being full or failing.
    bool readOnly = false;
    /// The disk has no room left, for bytes or for another file.
    bool full = false;
    /// Another copy of the game has the folder, or had it for a while.
    bool lostToAnother = false;
    /// The other copy saved there meanwhile, and this one saves no more until it is started again.
    bool mustRestart = false;
};

/// The preferences on disk. Whenever a write fails or the process is killed, the next `Load` gives
/// the old table or the new one, whole.
///
/// Beside the copies a file of room is held back, which a write that finds the disk full (for bytes
/// or for files) frees and then uses, so that what the player did is saved even then.
///
/// Two copies are kept: the last one written and the one before it. When both were good at loading,
/// writes replace the last copy only until the program has said that what it loaded is good
/// (`Confirm`), so that the one before it is still there to fall back on if the program finds what
/// it loaded unusable after all (`Reject`).
class PreferencesFile {
public:
    enum class WriteStep { CreateTemporary, Write, Sync, KeepPrevious, Rename, SyncFolder };

    struct Loaded {
        PreferenceTable table;
        std::string notice; ///< What to tell the player about damage; empty when there was none.
    };

    /// Creates the folder if need be and holds it for this object's life: the folder itself is
    /// locked, and so is a file in it, so that removing the file lets no other copy in. A folder
    /// that may only be read is used all the same: what is in it loads, and every write fails; so
    /// is one on a disk with no room for the lock, until there is room. Nothing in the folder is
    /// read or written through a link: a link in the way of a file is replaced, and one in place
    /// of a copy makes it count as damaged.
    /// Throws `DataFolderInUseError`, or `std::system_error` when the folder cannot be used.
    explicit PreferencesFile(std::filesystem::path folder);

    /// Reads the newest good copy, and renames damaged ones so that they are never overwritten. A
    /// copy that is not a plain file of a sensible size, or that fails to read, is damaged too.
    /// One that the game may not read throws `SaveUnreadableError` before anything is renamed,
    /// unless it is the copy before the last and the last one is whole: then the last one loads.
    Loaded Load();
    /// What was loaded is good: from now on each write keeps the copy before it.
    void Confirm();
    /// What was loaded cannot be used although the file was whole. Sets aside the copy it came from
    /// (and whatever was written from it since) and loads the copy before that, if it is good.
    /// Throws `SaveUnreadableError`, changing nothing, when that copy may not be read.
    Loaded Reject();
    /// Throws `std::system_error`, or `DataFolderInUseError` when another copy of the game has
    /// taken the folder. May be called from any one thread at a time. A damaged file that could not
    /// be set aside while loading is set aside first, or nothing is written. Anything but a plain
    /// file in the place of either copy is set aside too, and only the file that the write made is
    /// ever renamed into place.
    void Write(const PreferenceTable& table);
    /// Makes the folder again if it was removed, and takes the lock again if its file was removed
    /// or replaced, so that no second copy of the game can start on the folder meanwhile. Throws
    /// as `Write` does. The lock is taken back from another copy of the game that has ended only
    /// when that copy left the save as this one saved it; otherwise this throws
    /// `SavedByAnotherError`, now and on every later write.
    void KeepLock();
    /// What this copy last loaded or wrote, when the folder was made again or its lock taken back
    /// since and the folder holds no readable copy at all: it is to be written again. None
    /// otherwise.
    std::optional<PreferenceTable> Unsaved();

    /// Whether the last write found the disk full, and went through on the room held back.
    bool SavedOnReserve() const { return _savedOnReserve; }

    /// Called before each step of a write; tests throw or die here.
    std::function<void(WriteStep)> beforeStep;

private:
    std::optional<PreferenceTable> ReadPlain(const std::string& name);
    std::optional<PreferenceTable> ReadOrSetAside(const std::string& name, bool& damaged);
    /// Why the game may not read the plain file of that name; none when it may, or it is no file.
    std::optional<std::string> ReadRefusal(const std::string& name);
    void RequireReadable(const std::string& name);
    /// Sets aside anything but a plain file that stands where a copy is to be.
    void ClearWayFor(const std::string& name);
    void SetAside(const std::string& name);
    void SetAsideOrLater(const std::string& name);
    std::optional<FileDescriptor> OpenLock(const std::string& name);
    bool HoldsTheLock() const;
    void ClearTemporary();
    /// What the last copy holds now; none when it is missing or cannot be read.
    std::optional<PreferenceTable> ReadCurrent();
    void WriteWhole(std::string_view bytes);
    void WriteSteps(std::string_view bytes);
    /// Frees the room held back for the save; false when there was none.
    bool GiveUpReserve();
    /// Holds back room on the disk for a save of about this many bytes, where there is room.
    void KeepReserve(std::size_t saveSize);
    void Begin(WriteStep step) const;

    std::filesystem::path _path;
    Folder _folder;
    /// Whether the folder that the path names now is locked by this copy.
    bool _folderLocked = true;
    /// None in a folder where it could not be made: there nobody can write anyway.
    std::optional<FileDescriptor> _lock;
    /// Damaged files that are still to be renamed.
    std::vector<std::string> _notSetAside;
    /// Whether what was loaded came from the copy before the last one.
    bool _loadedPrevious = false;
    /// The copy before the last is good and may be needed: it is not replaced.
    bool _holdPrevious = false;
    /// What this copy last loaded or wrote; none before it has either.
    std::optional<PreferenceTable> _saved;
    /// The folder or the lock was found replaced since the last write.
    bool _replaced = false;
    /// Another copy saved here while this one had lost the folder: this one saves nothing more.
    bool _savedByAnother = false;
    bool _savedOnReserve = false;
};

} // namespace korvath
