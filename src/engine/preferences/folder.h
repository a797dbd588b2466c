#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

namespace korvath {

class Folder;

/// Whether the error says that the place may only be read.
bool IsReadOnly(const std::system_error& error);
/// Whether the error says that the disk has no room, for bytes or for another file.
bool IsFull(const std::system_error& error);

/// An open file that is closed on destruction. Failures throw `std::system_error`.
class FileDescriptor {
public:
    FileDescriptor(const std::filesystem::path& path, int openFlags);
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    void Write(std::string_view bytes);
    void Sync();
    /// Cuts the file back to `size` bytes.
    void Truncate(std::uintmax_t size);
    /// Takes the disk's room for the first `size` bytes, so that writing them later cannot fail
    /// for want of it. On a disk without that room it may keep part of it.
    void Allocate(std::uintmax_t size);
    /// False when another open file holds the lock. The system releases it if the process dies.
    bool TryLock();
    /// The whole file, from where it stands. Throws when it holds more than `limit` bytes.
    std::string ReadAll(std::size_t limit = SIZE_MAX);
    struct stat Status() const;
    /// Whether it is a plain file, rather than a folder, a device or a pipe.
    bool IsRegular() const;

private:
    friend class Folder;
    FileDescriptor(int descriptor, std::filesystem::path path);
    [[noreturn]] void Fail(std::string_view action) const;

    std::filesystem::path _path;
    int _descriptor;
};

/// What a disk has left.
struct DiskSpace {
    std::uintmax_t availableBytes = 0;
    /// A file takes whole blocks of this size.
    std::uintmax_t block = 1;
    std::uintmax_t availableFiles = 0;
    /// Whether the number of files is limited at all.
    bool filesLimited = false;

    std::uintmax_t Taken(std::uintmax_t bytes) const { return (bytes + block - 1) / block * block; }
};

/// A folder held open, in which files are made, renamed and removed by their names in it alone.
/// Nothing is ever opened, made or changed through a symbolic link in it: a link where a file is
/// opened makes the open fail, and one where a folder is opened is replaced. The folder itself may
/// be reached through links in its path.
class Folder {
public:
    /// Opens the folder at `path`, making it and those above it first if need be.
    static Folder Make(const std::filesystem::path& path);
    /// The folder `name` in this one, made if need be. Anything else in its place, a link
    /// included, is removed first.
    Folder Child(std::string_view name) const;

    const std::filesystem::path& Path() const { return _descriptor._path; }
    /// Whether this is still the folder that its path names, rather than one removed or replaced.
    bool IsAtItsPath() const;

    /// What `name` is, without following a link; none when there is nothing of that name.
    std::optional<struct stat> Status(std::string_view name) const;
    bool Has(std::string_view name) const { return Status(name).has_value(); }
    /// Whether `file` is what `name` is now.
    bool Holds(std::string_view name, const FileDescriptor& file) const;

    /// Opens `name`; a link in its place makes this fail.
    FileDescriptor Open(std::string_view name, int openFlags) const;
    /// Fails with `EEXIST` when something is called `to` already and `replace` is false.
    void Rename(std::string_view from, std::string_view to, bool replace = true) const;
    /// Another name for the file `from`, which stays.
    void Link(std::string_view from, std::string_view to) const;
    /// Removes the file, link or empty folder `name`; false when it was not there.
    bool Remove(std::string_view name) const;
    void Sync() const;
    DiskSpace Space() const;
    /// Locks the folder itself, as `FileDescriptor::TryLock` locks a file: false when another open
    /// folder holds it. True on a file system that cannot lock a folder at all.
    bool TryLock();

private:
    explicit Folder(FileDescriptor descriptor) : _descriptor(std::move(descriptor)) {}
    [[noreturn]] void Fail(std::string_view action, std::string_view name) const;

    FileDescriptor _descriptor;
};

} // namespace korvath
