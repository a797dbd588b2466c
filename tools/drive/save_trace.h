#pragma once

#include <filesystem>
#include <string>

namespace korvath {

/// A line for each change to what the game would save, with the wall-clock time at which that
/// change was handed to the writer, so that a run killed at any moment can be checked against the
/// save that the next start finds.
///
/// The first line gives the checksum of what this start loaded, and any notice about damage:
///     {"loaded":"9c0e...","notice":""}
///     {"at":1735430405.118,"checksum":"41f2..."}
/// Each line is written straight to the file, so that a kill loses none that came before it.
class SaveTrace {
public:
    /// Call it once the preferences have been loaded.
    explicit SaveTrace(const std::filesystem::path& path);
    SaveTrace(const SaveTrace&) = delete;
    SaveTrace& operator=(const SaveTrace&) = delete;
    ~SaveTrace();

    /// Call it after each frame.
    void AfterFrame();

private:
    void WriteLine(const std::string& line);

    int _descriptor;
    std::string _lastChecksum;
};

} // namespace korvath
