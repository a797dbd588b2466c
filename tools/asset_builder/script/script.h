#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../driver/builder.h"
#include "engine/core/math.h"

/// The line-based notation of model and clip sources; see docs/formats/models.md.
namespace korvath::asset_builder {

/// The words of a line. Reading a word takes it away, so whatever is left over was not understood.
/// Every fault is thrown with the file and line.
class Words {
public:
    struct Word {
        std::string key; ///< What stood before "=", or empty for a plain word.
        std::string value;
    };

    Words() = default;
    Words(std::string place, std::vector<Word> words);

    /// The next plain word; `what` names it in the error when there is none.
    std::string Next(std::string_view what);
    std::optional<std::string> NextIfAny();
    /// Whether that plain word is present.
    bool Flag(std::string_view name);
    std::optional<std::string> Text(std::string_view key);
    float Number(std::string_view key, float fallback);
    /// A whole number from `least` to `most`.
    int Count(std::string_view key, int fallback, int least, int most);
    Vec3 Vector(std::string_view key, Vec3 fallback);
    /// All that is left, in order.
    std::vector<Word> Rest();
    /// Fails if anything is left.
    void Finish() const;

    /// Comma-separated numbers, each of which may be a sum of products such as 0.2*1.5+0.1.
    std::vector<float> ToNumbers(std::string_view text, int least, int most) const;
    float ToNumber(std::string_view text) const { return ToNumbers(text, 1, 1)[0]; }
    /// One number stands for all.
    Vec2 ToPair(std::string_view text) const;
    Vec3 ToVector(std::string_view text) const;

    [[noreturn]] void Fail(std::string_view fault) const;

private:
    std::string _place;
    std::vector<Word> _words;
};

/// A command with its words, and the rows that follow it after "|".
struct Statement : Words {
    using Words::Words;

    std::string command;
    std::vector<Words> rows;
};

/// The statements of a file in the art folder, with "include", "define" and "use" carried out.
std::vector<Statement> ReadScript(BuildJob& job, const std::string& path);

std::vector<std::string> Split(std::string_view text, char separator);

} // namespace korvath::asset_builder
