/*
 * Takes away write access to a folder for a while, together with the calling thread's power to
 * ignore file permissions. The capabilities go first and the folder's mode second. On the way back
 * the destructor's body restores the mode, and the capabilities follow when the members are
 * destroyed.
 */
#include "support/engine/read_only_folder.h"

#include <stdexcept>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace korvath {
namespace {

constexpr unsigned OverridingCapabilities =
    1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;

/// Only the calling thread's effective set changes; what it is permitted stays, so it can return.
void SetOverriding(bool enabled) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) {
        throw std::runtime_error("capget failed");
    }
    // Masking with the permitted set keeps capset from failing for an ordinary user, who simply
    // gets nothing back. All three bits lie in the first word; the second returns as it was read.
    data[0].effective = enabled ? data[0].effective | (data[0].permitted & OverridingCapabilities)
                                : data[0].effective & ~OverridingCapabilities;
    if (syscall(SYS_capset, &header, data) != 0) {
        throw std::runtime_error("capset failed");
    }
}

} // namespace

WithoutOverridingPermissions::WithoutOverridingPermissions() {
    SetOverriding(false);
}

WithoutOverridingPermissions::~WithoutOverridingPermissions() {
    SetOverriding(true);
}

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder)
    : _folder(std::move(folder)), _permissions(std::filesystem::status(_folder).permissions()) {
    std::filesystem::permissions(_folder, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    std::filesystem::permissions(_folder, _permissions);
}

} // namespace korvath
