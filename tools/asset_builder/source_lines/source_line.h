#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvath::asset_builder {

class BuildJob;

/// One line of a sound or picture source: a keyword, plain words, and options written `name=value`.
/// Indented lines are the `body` of the line above them; `//` starts a comment.
///
/// Every fault throws an error that names the file and the line.
class SourceLine {
public:
    SourceLine(std::string_view text, std::string place);

    const std::string& Keyword() const { return _keyword; }
    const std::vector<std::string>& Words() const { return _words; }
    const std::string& Word(std::size_t index) const;
    float Number(std::size_t index) const { return ToNumber(Word(index)); }

    std::optional<std::string> Option(const std::string& name) const;
    float Option(const std::string& name, float fallback) const;
    /// A whole number between 1 and `most`.
    int Count(const std::string& name, int most) const;
    /// The option's value cut at commas and at ">"; empty when it is absent.
    std::vector<std::string> List(const std::string& name) const;
    /// As `List`. With `count` above 0, an option that is present must have that many numbers.
    std::vector<float> Numbers(const std::string& name, std::size_t count = 0) const;
    /// Fails if an option was never asked for, which is how a misspelt one shows.
    void RejectUnusedOptions() const;

    [[noreturn]] void Fail(std::string_view message) const;

    std::vector<SourceLine> body;

private:
    float ToNumber(std::string_view text) const;

    std::string _place;
    std::string _keyword;
    std::vector<std::string> _words;
    std::map<std::string, std::string> _options;
    mutable std::set<std::string> _askedFor;
};

/// The statements of the job's source, with each `include PATH` replaced by that file's.
std::vector<SourceLine> ReadSourceLines(BuildJob& job);

} // namespace korvath::asset_builder
