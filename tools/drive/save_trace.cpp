/*
 * Boils the current preferences down to the checksum in their encoded form, and appends a line of
 * JSON whenever it differs from the last one seen. The constructor opens the file and records the
 * starting checksum, AfterFrame compares and writes, and the destructor closes the descriptor.
 */
#include "save_trace.h"

#include "engine/preferences/preferences.h"
#include "engine/reflection/json.h"

#include <chrono>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace korvath {
namespace {

/// The checksum in the first line of the file that the preferences would be written as.
std::string ChecksumOfTable() {
    const std::string bytes = EncodePreferences(Preferences::Current().Table());
    const std::string firstLine = bytes.substr(0, bytes.find('\n'));
    // The checksum is the last word of the line. If there were no space, npos + 1 would wrap to 0
    // and the whole line would be taken.
    return firstLine.substr(firstLine.rfind(' ') + 1);
}

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

SaveTrace::SaveTrace(const std::filesystem::path& path)
    : _descriptor(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644)),
      _lastChecksum(ChecksumOfTable()) {
    if (_descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot open " + path.string());
    }
    Json first = Json::Object();
    first.Set("loaded", _lastChecksum);
    first.Set("notice", Preferences::Current().RecoveryNotice());
    WriteLine(first.Dump());
}

SaveTrace::~SaveTrace() {
    close(_descriptor);
}

void SaveTrace::AfterFrame() {
    std::string checksum = ChecksumOfTable();
    // A change undone before the next call leaves no line, since just the two checksums are
    // compared.
    if (checksum != _lastChecksum) {
        _lastChecksum = std::move(checksum);
        WriteLine(fmt::format(R"({{"at":{:.3f},"checksum":"{}"}})", WallSeconds(), _lastChecksum));
    }
}

void SaveTrace::WriteLine(const std::string& line) {
    // The newline joins the text first, so that both go out in the same write.
    const std::string bytes = line + "\n";
    // One write of a short line to a file opened for appending is not split.
    if (write(_descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::system_error(errno, std::generic_category(), "Cannot write the save trace");
    }
}

} // namespace korvath
