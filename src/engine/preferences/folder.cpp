/*
 * Ties file descriptors to objects that close them, and throws failures as `std::system_error`
 * with the action and path, except where a method has its own answer for them. A `Folder` keeps
 * its directory open and reaches entries relative to that descriptor, so it goes on working in the
 * same directory even when its path comes to name another. `Child` and `Open` pass each new
 * descriptor to an object that owns it. Both `Fail` methods report `errno`, so nothing that could
 * change it may run before them.
 */
#include "engine/preferences/folder.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace korvath {

namespace fs = std::filesystem;

// Comparing with `std::errc` conditions matches codes of the system category, as
// `create_directories` gives, as well as the generic ones thrown here.
bool IsReadOnly(const std::system_error& error) {
    return error.code() == std::errc::permission_denied ||
           error.code() == std::errc::read_only_file_system;
}

bool IsFull(const std::system_error& error) {
    // `std::errc` has no name for a used-up quota, so that condition is built from `EDQUOT`.
    return error.code() == std::errc::no_space_on_device ||
           error.code() == std::error_condition(EDQUOT, std::generic_category());
}

namespace {

[[noreturn]] void Throw(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// An inode number is unique only within its device, so both must match.
bool IsSame(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

// `O_CLOEXEC` keeps the descriptor from programs started later. The mode 0600 counts only when the
// flags make a new file.
FileDescriptor::FileDescriptor(const fs::path& path, int openFlags)
    : _path(path), _descriptor(open(path.c_str(), openFlags | O_CLOEXEC, 0600)) {
    if (_descriptor < 0) {
        Fail("open");
    }
}

// Takes over a descriptor that is already open; the caller must not close it.
FileDescriptor::FileDescriptor(int descriptor, fs::path path)
    : _path(std::move(path)), _descriptor(descriptor) {}

// The source is left with -1, so its destructor closes nothing.
FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : _path(std::move(other._path)), _descriptor(std::exchange(other._descriptor, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this check, moving an object onto itself would close its own file.
    if (this != &other) {
        if (_descriptor >= 0) {
            close(_descriptor);
        }
        _path = std::move(other._path);
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

struct stat FileDescriptor::Status() const {
    struct stat status{};
    if (fstat(_descriptor, &status) != 0) {
        Fail("examine");
    }
    return status;
}

bool FileDescriptor::IsRegular() const {
    return S_ISREG(Status().st_mode);
}

// One `write` may take only part: if 4 of 10 bytes go out, the loop continues with the other 6. An
// interrupted call is repeated. When this throws, part of the bytes may already be in the file.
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

void FileDescriptor::Truncate(std::uintmax_t size) {
    if (ftruncate(_descriptor, static_cast<off_t>(size)) != 0) {
        Fail("cut back");
    }
}

// Also lengthens a shorter file to `size`; a longer one keeps its length.
void FileDescriptor::Allocate(std::uintmax_t size) {
    // Where the file system cannot allocate, the C library writes the bytes out instead.
    if (const int error = posix_fallocate(_descriptor, 0, static_cast<off_t>(size)); error != 0) {
        // `posix_fallocate` returns its error and does not set `errno`, from which `Fail` reads
        // it.
        errno = error;
        Fail("make room for");
    }
}

std::string FileDescriptor::ReadAll(std::size_t limit) {
    std::string bytes;
    char buffer[16384];
    while (true) {
        const ssize_t count = read(_descriptor, buffer, sizeof buffer);
        if (count > 0) {
            // `bytes` never exceeds `limit`, so the subtraction cannot wrap. With a limit of
            // 20000, a first read of 16384 leaves 3616, and a further 5000 bytes then fail with
            // `EFBIG`.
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

// Doesn't wait. The lock belongs to the open file, so a second opening of the same file is refused
// even within this process.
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
    Throw(errno, fmt::format("Cannot {} {}", action, _path.string()));
}

Folder Folder::Make(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        throw std::system_error(error, fmt::format("Cannot make the folder {}", path.string()));
    }
    return Folder(FileDescriptor(path, O_RDONLY | O_DIRECTORY));
}

// Makes the folder, then opens it without following a link. An existing entry is no error at
// first, because only the open shows whether it is a folder. After two removals a third failure
// throws, so something that keeps coming back cannot hold the loop forever.
Folder Folder::Child(std::string_view name) const {
    const std::string child(name);
    for (int attempt = 0;; ++attempt) {
        if (mkdirat(_descriptor._descriptor, child.c_str(), 0700) != 0 && errno != EEXIST) {
            Fail("make", name);
        }
        const int opened = openat(_descriptor._descriptor, child.c_str(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (opened >= 0) {
            return Folder(FileDescriptor(opened, Path() / child));
        }
        if ((errno != ELOOP && errno != ENOTDIR) || attempt == 2) {
            Fail("open", name);
        }
        // A link, or a file, where the folder belongs.
        Remove(name);
    }
}

// `stat` follows links, just as `Make` does when it opens the path. A path that cannot be examined
// gives false.
bool Folder::IsAtItsPath() const {
    struct stat named{};
    return stat(Path().c_str(), &named) == 0 && IsSame(named, _descriptor.Status());
}

std::optional<struct stat> Folder::Status(std::string_view name) const {
    struct stat status{};
    if (fstatat(_descriptor._descriptor, std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) !=
        0) {
        return std::nullopt;
    }
    return status;
}

bool Folder::Holds(std::string_view name, const FileDescriptor& file) const {
    const auto named = Status(name);
    struct stat mine{};
    // Calls `fstat` directly because `FileDescriptor::Status` would throw; here a failure just
    // means false.
    return named && fstat(file._descriptor, &mine) == 0 && IsSame(mine, *named);
}

// `O_NOFOLLOW` guards only the last part of a path, so `name` must be a single name without
// slashes.
FileDescriptor Folder::Open(std::string_view name, int openFlags) const {
    const std::string child(name);
    const int opened =
        openat(_descriptor._descriptor, child.c_str(), openFlags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (opened < 0) {
        Fail("open", name);
    }
    return FileDescriptor(opened, Path() / child);
}

void Folder::Rename(std::string_view from, std::string_view to, bool replace) const {
    const int descriptor = _descriptor._descriptor;
    const std::string source(from);
    const std::string target(to);
    // With `RENAME_NOREPLACE` the system checks and renames in one step, so nothing can take the
    // name in between.
    if (replace ? renameat(descriptor, source.c_str(), descriptor, target.c_str()) == 0
                : renameat2(descriptor, source.c_str(), descriptor, target.c_str(),
                            RENAME_NOREPLACE) == 0) {
        return;
    }
    if (!replace && errno == EINVAL) {
        // A file system that cannot promise it: the name was free a moment ago, or is taken.
        if (!Has(to)) {
            Rename(from, to, true);
            return;
        }
        errno = EEXIST;
    }
    Throw(errno, fmt::format("Cannot rename {} to {}", (Path() / source).string(), target));
}

// Fails when `to` exists already. If `from` is a symbolic link, the link itself gets the second
// name.
void Folder::Link(std::string_view from, std::string_view to) const {
    const int descriptor = _descriptor._descriptor;
    if (linkat(descriptor, std::string(from).c_str(), descriptor, std::string(to).c_str(), 0) !=
        0) {
        Fail("link to", from);
    }
}

bool Folder::Remove(std::string_view name) const {
    const std::string child(name);
    if (unlinkat(_descriptor._descriptor, child.c_str(), 0) == 0) {
        return true;
    }
    // Linux answers `EISDIR` when asked to unlink a folder, so it is then removed as one. A folder
    // that is not empty makes this fail, and one that vanished in between gives false through the
    // check below.
    if (errno == EISDIR && unlinkat(_descriptor._descriptor, child.c_str(), AT_REMOVEDIR) == 0) {
        return true;
    }
    if (errno == ENOENT) {
        return false;
    }
    Fail("remove", name);
}

void Folder::Sync() const {
    // Some file systems cannot sync a folder, and say so with EINVAL.
    if (fsync(_descriptor._descriptor) != 0 && errno != EINVAL) {
        Fail("sync", ".");
    }
}

DiskSpace Folder::Space() const {
    struct statvfs status{};
    // A block size of 0 counts as unknown too, since `DiskSpace::Taken` divides by it. The
    // fallback's block of 1 makes `Taken` return the bytes unchanged.
    if (fstatvfs(_descriptor._descriptor, &status) != 0 || status.f_frsize == 0) {
        // Nothing to go by.
        return {UINTMAX_MAX / 2, 1, UINTMAX_MAX / 2, false};
    }
    // 1000 free blocks of 4096 bytes give 4096000. The free blocks are those open to ordinary
    // users, and a total of 0 files means that the file system sets no such limit.
    return {std::uintmax_t{status.f_bavail} * status.f_frsize, status.f_frsize,
            std::uintmax_t{status.f_favail}, status.f_files != 0};
}

// True does not prove that the lock is held, as any failure but `EWOULDBLOCK` also gives it. A
// lock that was taken lasts until the descriptor is closed.
bool Folder::TryLock() {
    if (flock(_descriptor._descriptor, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    // A network file system may lock only what is open for writing, and a folder never is.
    return errno != EWOULDBLOCK;
}

void Folder::Fail(std::string_view action, std::string_view name) const {
    Throw(errno, fmt::format("Cannot {} {}", action, (Path() / std::string(name)).string()));
}

} // namespace korvath
