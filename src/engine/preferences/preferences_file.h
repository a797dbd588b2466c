#pragma once

#include "engine/preferences/preference_table.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace korvath {

/// Another copy of the game is using the data folder.
class DataFolderInUseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Why a write did not reach the disk.
struct WriteFailure {
    std::string reason;
    /// The folder or the file may not be written to, as opposed to the disk being full or failing.
    bool readOnly = false;
};

/// Whether the error says that the place may only be read.
bool IsReadOnly(const std::system_error& error);

/// An open file that is closed on destruction. Failures throw `std::system_error`.
class FileDescriptor {
public:
    FileDescriptor(const std::filesystem::path& path, int openFlags);
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    void Write(std::string_view bytes);
    void Sync();
    /// False when another open file holds the lock. The system releases it if the process dies.
    bool TryLock();
    /// The whole file, from where it stands.
    std::string ReadAll();

private:
    [[noreturn]] void Fail(std::string_view action) const;

    std::filesystem::path _path;
    int _descriptor;
};

/// The preferences on disk. Whenever a write fails or the process is killed, the next `Load` gives
/// the old table or the new one, whole.
class PreferencesFile {
public:
    enum class WriteStep { CreateTemporary, Write, Sync, KeepPrevious, Rename, SyncFolder };

    struct Loaded {
        PreferenceTable table;
        std::string notice; ///< What to tell the player about damage; empty when there was none.
    };

    /// Creates the folder if need be and holds it for this object's life. A folder that may only
    /// be read is used all the same: what is in it loads, and every write fails.
    /// Throws `DataFolderInUseError`, or `std::system_error` when the folder cannot be used.
    explicit PreferencesFile(std::filesystem::path folder);

    /// Reads the newest good copy, and renames damaged ones so that they are never overwritten.
    /// Throws `std::system_error` for a file that is there but cannot be read.
    Loaded Load();
    /// Throws `std::system_error`. May be called from any one thread at a time. A damaged file that
    /// could not be set aside while loading is set aside first, or nothing is written.
    void Write(const PreferenceTable& table);

    /// Called before each step of a write; tests throw or die here.
    std::function<void(WriteStep)> beforeStep;

private:
    std::optional<PreferenceTable> ReadOrSetAside(const std::filesystem::path& path, bool& damaged);
    void SetAside(const std::filesystem::path& path);
    void WriteSteps(const PreferenceTable& table);
    void Begin(WriteStep step) const;

    std::filesystem::path _folder;
    /// None in a folder where it could not be made: there nobody can write anyway.
    std::optional<FileDescriptor> _lock;
    /// Damaged files that are still to be renamed.
    std::vector<std::filesystem::path> _notSetAside;
};

} // namespace korvath
