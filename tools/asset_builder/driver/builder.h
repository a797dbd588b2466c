#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvath::asset_builder {

/// One source file being turned into assets.
///
/// A builder must take all its input from `Text` and `Read` and give the same output for the same
/// input, because results are cached by what was read. Jobs run on several threads at once.
class BuildJob {
public:
    /// `source` is a path inside `artFolder`, such as "models/vornik.model".
    BuildJob(std::filesystem::path artFolder, std::string source);

    const std::string& Source() const { return _source; }
    /// The source's name without folder or extension.
    std::string Id() const;
    const std::string& Text() { return Read(_source); }
    /// The text of another file in the art folder; a change to it rebuilds this source.
    const std::string& Read(const std::string& path);
    /// Adds an output, such as "sounds/thud.wav". A source may have any number.
    void Write(const std::string& path, std::string bytes);

    const std::map<std::string, std::string>& Inputs() const { return _inputs; }
    const std::map<std::string, std::string>& Outputs() const { return _outputs; }

private:
    std::filesystem::path _artFolder;
    std::string _source;
    std::map<std::string, std::string> _inputs;
    std::map<std::string, std::string> _outputs;
};

/// Says which sources a function builds. It reports a faulty source by throwing.
struct Builder {
    std::string folder;    ///< Under content/art; searched with its subfolders.
    std::string extension; ///< With the dot. Other files in the folder are only there to be read.
    void (*build)(BuildJob& job) = nullptr;
    /// Files and folders of the code that decides the result, from the top of the checkout. Cached
    /// results are used only while all of it is unchanged.
    std::vector<std::string> code;
};

/// Every builder; the table is in builders.cpp.
std::vector<Builder> AllBuilders();

} // namespace korvath::asset_builder
