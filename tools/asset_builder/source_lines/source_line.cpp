/*
 * Turns source text into a list of statements, each with its keyword, words, options and indented
 * body lines. `ReadSourceLines` starts at the job's own source, and `AppendFile` calls itself for
 * includes, adding to the same list in reading order. Values stay text until a caller asks for a
 * number, which is when a bad one is reported. Each option asked for is noted, so
 * `RejectUnusedOptions` has to come after the reads.
 */
#include "source_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "../driver/builder.h"

namespace korvath::asset_builder {
namespace {

// The job's source is at depth 0, so a chain of eight includes is read, and an include in the
// eighth file fails.
constexpr int DeepestInclude = 8;

void AppendFile(std::vector<SourceLine>& statements, BuildJob& job, const std::string& path,
                int depth) {
    std::istringstream lines(job.Read(path));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // The comment is cut off before the split into words, so a line with nothing else has no
        // keyword; it is skipped but still counted.
        SourceLine statement(line.substr(0, line.find("//")), fmt::format("{}:{}", path, number));
        if (statement.Keyword().empty()) {
            continue;
        }
        // Tested before `include`, so an indented include is kept as a body line and opens no
        // file.
        if (line.front() == ' ' || line.front() == '\t') {
            if (statements.empty()) {
                statement.Fail("an indented line needs a line above it");
            }
            statements.back().body.push_back(std::move(statement));
        } else if (statement.Keyword() != "include") {
            statements.push_back(std::move(statement));
        } else if (depth < DeepestInclude) {
            AppendFile(statements, job, statement.Word(0), depth + 1);
        } else {
            statement.Fail("the includes go round in a circle");
        }
    }
}

} // namespace

SourceLine::SourceLine(std::string_view text, std::string place) : _place(std::move(place)) {
    std::istringstream words{std::string(text)};
    words >> _keyword;
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        if (equals == word.npos) {
            _words.push_back(word);
        } else {
            // Split at the first `=`, so `a=b=c` stores `b=c` under `a`; a repeated name keeps its
            // last value.
            _options[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
}

const std::string& SourceLine::Word(std::size_t index) const {
    if (index >= _words.size()) {
        Fail(fmt::format("'{}' needs at least {} values", _keyword, index + 1));
    }
    return _words[index];
}

std::optional<std::string> SourceLine::Option(const std::string& name) const {
    _askedFor.insert(name);
    const auto found = _options.find(name);
    return found == _options.end() ? std::nullopt : std::optional(found->second);
}

float SourceLine::Option(const std::string& name, float fallback) const {
    const auto text = Option(name);
    return text ? ToNumber(*text) : fallback;
}

int SourceLine::Count(const std::string& name, int most) const {
    const float count = Option(name, 1.0f);
    // 2.5 fails against its floor of 2; an absent option counts as 1.
    if (count < 1.0f || count > static_cast<float>(most) || count != std::floor(count)) {
        Fail(fmt::format("'{}' must be a whole number from 1 to {}", name, most));
    }
    return static_cast<int>(count);
}

std::vector<std::string> SourceLine::List(const std::string& name) const {
    std::string text = Option(name).value_or("");
    std::ranges::replace(text, '>', ',');
    std::istringstream stream(text);
    std::vector<std::string> items;
    // `400>200,100` gives three items, and an absent option none. `1,,2` has an empty item in the
    // middle, which `Numbers` rejects.
    for (std::string item; std::getline(stream, item, ',');) {
        items.push_back(item);
    }
    return items;
}

std::vector<float> SourceLine::Numbers(const std::string& name, std::size_t count) const {
    std::vector<float> numbers;
    for (const std::string& item : List(name)) {
        numbers.push_back(ToNumber(item));
    }
    // An absent option passes with no numbers whatever `count` is, so callers must expect an empty
    // result.
    if (count > 0 && !numbers.empty() && numbers.size() != count) {
        Fail(fmt::format("'{}' takes {} numbers", name, count));
    }
    return numbers;
}

void SourceLine::RejectUnusedOptions() const {
    for (const auto& [name, value] : _options) {
        if (!_askedFor.contains(name)) {
            Fail(fmt::format("'{}' has no option '{}'", _keyword, name));
        }
    }
}

void SourceLine::Fail(std::string_view message) const {
    throw std::runtime_error(fmt::format("{}: {}", _place, message));
}

float SourceLine::ToNumber(std::string_view text) const {
    float number = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing stops at the first character that does not fit, so `1.5s` is caught by `end`; `inf`
    // and `nan` do parse, and are caught by `isfinite`.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        Fail(fmt::format("'{}' is not a number", text));
    }
    return number;
}

std::vector<SourceLine> ReadSourceLines(BuildJob& job) {
    std::vector<SourceLine> statements;
    AppendFile(statements, job, job.Source(), 0);
    return statements;
}

} // namespace korvath::asset_builder
