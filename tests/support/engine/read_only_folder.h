#pragma once

#include <filesystem>

namespace korvath {

/// While this lives, file permissions hold for root too: the calling thread sets aside its power to
/// override them. Threads that it starts meanwhile keep that loss, so make this before the engine.
class WithoutOverridingPermissions {
public:
    WithoutOverridingPermissions();
    WithoutOverridingPermissions(const WithoutOverridingPermissions&) = delete;
    WithoutOverridingPermissions& operator=(const WithoutOverridingPermissions&) = delete;
    ~WithoutOverridingPermissions();
};

/// Makes a folder one that may only be read, for as long as this lives, even for root.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder();

private:
    WithoutOverridingPermissions _withoutOverriding;
    std::filesystem::path _folder;
    std::filesystem::perms _permissions;
};

} // namespace korvath
