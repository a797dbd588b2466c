/*
 * Turns a script into a flat list of statements. Text is cut into lines, and each line into a
 * command, its words and its rows; includes and macros are expanded on the way, so callers see
 * neither. Words are taken out as they are read, which lets Finish report whatever nobody asked
 * for. Errors carry the place of the line they came from.
 */
#include "script.h"

#include <charconv>
#include <sstream>

namespace korvath::asset_builder {
namespace {

struct Line {
    std::string place;
    std::string text;
};

// The body stays as text, because values are put in before a line is split into words.
struct Macro {
    std::map<std::string, std::string> defaults;
    std::vector<Line> body;
};

std::vector<Words::Word> WordsOf(const std::string& text) {
    std::vector<Words::Word> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        // Splits at the first '=', so "a=b=c" has key "a" and value "b=c". A plain word gets an
        // empty key.
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            words.push_back({"", word});
        } else {
            words.push_back({word.substr(0, equals), word.substr(equals + 1)});
        }
    }
    return words;
}

/// Drops comments and blank lines, and joins a line that starts with "|" or "+" to the one before.
std::vector<Line> LinesOf(const std::string& path, const std::string& text) {
    std::vector<Line> lines;
    int number = 0;
    for (std::string line : Split(text, '\n')) {
        // Counts dropped lines too, to match the file. A joined line keeps the place of the line
        // it continues.
        ++number;
        line = line.substr(0, line.find("//"));
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos) {
            continue;
        }
        if ((line[start] == '|' || line[start] == '+') && !lines.empty()) {
            // "+" goes, as it merely continues the line, while "|" stays for StatementOf to split
            // rows by.
            lines.back().text += " " + line.substr(line[start] == '+' ? start + 1 : start);
        } else {
            lines.push_back({fmt::format("{}:{}", path, number), line});
        }
    }
    return lines;
}

Statement StatementOf(const Line& line) {
    const std::vector<std::string> pieces = Split(line.text, '|');
    Statement statement(line.place, WordsOf(pieces[0]));
    // The first word without a key. A line with none, such as a "|" row with nothing before it,
    // fails here.
    statement.command = statement.Next("a command");
    for (std::size_t row = 1; row < pieces.size(); ++row) {
        statement.rows.emplace_back(fmt::format("{}, row {}", line.place, row),
                                    WordsOf(pieces[row]));
    }
    return statement;
}

/// Replaces each $name that `values` knows.
std::string Substitute(std::string text, const std::map<std::string, std::string>& values) {
    for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1)) {
        // A name is the longest run of letters and digits, so "$widths" is not "$width" with an
        // "s". Unknown names are left as written.
        const auto end = std::find_if_not(text.begin() + at + 1, text.end(),
                                          [](unsigned char c) { return std::isalnum(c); });
        const auto value = values.find(std::string(text.begin() + at + 1, end));
        if (value != values.end()) {
            text.replace(text.begin() + at, end, value->second);
        }
    }
    return text;
}

class ScriptReader {
public:
    explicit ScriptReader(BuildJob& job) : _job(job) {}

    void Include(const std::string& path) {
        // The path is noted before the file is read, so files that include each other come to an
        // end and each is read once.
        if (_included.insert(path).second) {
            Expand(LinesOf(path, _job.Read(path)), 0);
        }
    }

    std::vector<Statement> statements;

private:
    void Expand(const std::vector<Line>& lines, int depth) {
        for (auto line = lines.begin(); line != lines.end(); ++line) {
            Statement statement = StatementOf(*line);
            if (statement.command == "include") {
                Include(statement.Next("a path"));
                statement.Finish();
            } else if (statement.command == "define") {
                const auto end = std::find_if(line, lines.end(), [](const Line& candidate) {
                    return StatementOf(candidate).command == "end";
                });
                if (end == lines.end()) {
                    statement.Fail("\"define\" has no \"end\"");
                }
                Define(statement, {line + 1, end});
                // The loop then steps past "end", so the body is expanded at each use and not
                // here.
                line = end;
            } else if (statement.command == "use") {
                Use(statement, line->place, depth);
            } else {
                statements.push_back(std::move(statement));
            }
        }
    }

    void Define(Statement& statement, std::vector<Line> body) {
        // A later definition of the same name replaces this one.
        Macro& macro = _macros[statement.Next("a name")] = {{}, std::move(body)};
        for (const Words::Word& word : statement.Rest()) {
            if (word.key.empty()) {
                // Defaults also declare the parameters: Use looks for no other keys.
                statement.Fail(fmt::format("\"{}\" needs a default value", word.value));
            }
            macro.defaults[word.key] = word.value;
        }
    }

    void Use(Statement& statement, const std::string& place, int depth) {
        constexpr int deepest = 16;
        const std::string name = statement.Next("a name");
        if (!_macros.contains(name) || depth > deepest) {
            // The depth limit is what stops a macro that uses itself, as its name is defined by
            // then.
            statement.Fail(fmt::format("\"{}\" is not defined, or uses itself", name));
        }
        // A copy, because this use's values overwrite the defaults and the body may define macros
        // itself.
        Macro macro = _macros[name];
        for (auto& [key, value] : macro.defaults) {
            value = statement.Text(key).value_or(value);
        }
        // After the loop has taken the known keys, anything left is a parameter the macro lacks.
        statement.Finish();
        for (Line& line : macro.body) {
            // Puts the place of the use before the line's own, so an error inside nested macros
            // shows the whole way in.
            line = {fmt::format("{}: {}", place, line.place),
                    Substitute(line.text, macro.defaults)};
        }
        Expand(macro.body, depth + 1);
    }

    BuildJob& _job;
    std::set<std::string> _included;
    std::map<std::string, Macro> _macros;
};

// Adds and multiplies from left to right, products first, without brackets or division. `product`
// carries the sign: "2*3-1*4" puts 6 into the sum, restarts at -1, reaches -4 and returns 2. A
// sign after an operator belongs to the number, so "2*-3" is -6.
std::optional<float> Evaluate(std::string_view text) {
    const char* at = text.data();
    const char* const end = at + text.size();
    float sum = 0.0f;
    float product = 1.0f;
    while (true) {
        float factor = 0.0f;
        const auto [next, error] = std::from_chars(at, end, factor);
        // Also refuses "inf" and "nan", which `from_chars` accepts, and a missing number, as in
        // "2+".
        if (error != std::errc() || !std::isfinite(factor)) {
            return std::nullopt;
        }
        product *= factor;
        if (next == end) {
            return sum + product;
        }
        if (*next == '+' || *next == '-') {
            sum += product;
            product = *next == '+' ? 1.0f : -1.0f;
        } else if (*next != '*') {
            return std::nullopt;
        }
        at = next + 1;
    }
}

} // namespace

Words::Words(std::string place, std::vector<Word> words)
    : _place(std::move(place)), _words(std::move(words)) {}

std::string Words::Next(std::string_view what) {
    std::optional<std::string> word = NextIfAny();
    if (!word) {
        Fail(fmt::format("expected {}", what));
    }
    return *word;
}

std::optional<std::string> Words::NextIfAny() {
    // Plain words have an empty key, so this takes the first of them and passes over key=value
    // words.
    return Text("");
}

// Removes every repeat of the word. Ask for flags before calling Next, which would take one for an
// ordinary word.
bool Words::Flag(std::string_view name) {
    return std::erase_if(_words,
                         [&](const Word& word) { return word.key.empty() && word.value == name; });
}

std::optional<std::string> Words::Text(std::string_view key) {
    const auto found = std::ranges::find(_words, key, &Word::key);
    if (found == _words.end()) {
        return std::nullopt;
    }
    // Moved out before the erasure, which invalidates `found`. A second word with the same key
    // stays behind for Finish to report.
    std::string value = std::move(found->value);
    _words.erase(found);
    return value;
}

float Words::Number(std::string_view key, float fallback) {
    const std::optional<std::string> text = Text(key);
    return text ? ToNumber(*text) : fallback;
}

int Words::Count(std::string_view key, int fallback, int least, int most) {
    const float number = Number(key, static_cast<float>(fallback));
    // The fallback is checked as well, so it must be whole and in range. The cast below loses
    // nothing after this.
    if (number != std::floor(number) || number < least || number > most) {
        Fail(fmt::format("{} must be a whole number from {} to {}", key, least, most));
    }
    return static_cast<int>(number);
}

Vec3 Words::Vector(std::string_view key, Vec3 fallback) {
    const std::optional<std::string> text = Text(key);
    return text ? ToVector(*text) : fallback;
}

std::vector<Words::Word> Words::Rest() {
    // Leaves the list empty, so a later Finish passes.
    return std::exchange(_words, {});
}

void Words::Finish() const {
    if (!_words.empty()) {
        const Word& word = _words.front();
        Fail(fmt::format("unexpected \"{}\"", word.key.empty() ? word.value : word.key));
    }
}

std::vector<float> Words::ToNumbers(std::string_view text, int least, int most) const {
    std::vector<float> numbers;
    // Split keeps empty pieces, so "1,,2" fails and does not read as two numbers.
    for (const std::string& piece : Split(text, ',')) {
        const std::optional<float> number = Evaluate(piece);
        if (!number) {
            Fail(fmt::format("\"{}\" is not a number", piece));
        }
        numbers.push_back(*number);
    }
    if (std::ssize(numbers) < least || std::ssize(numbers) > most) {
        Fail(fmt::format("\"{}\" has too {} numbers", text,
                         std::ssize(numbers) < least ? "few" : "many"));
    }
    return numbers;
}

Vec2 Words::ToPair(std::string_view text) const {
    const std::vector<float> numbers = ToNumbers(text, 1, 2);
    // With a single number front and back are the same, so it serves for both.
    return {numbers.front(), numbers.back()};
}

Vec3 Words::ToVector(std::string_view text) const {
    // One number fills all three axes, while two numbers are refused as too few.
    if (text.find(',') == std::string_view::npos) {
        return Vec3(ToNumber(text));
    }
    const std::vector<float> numbers = ToNumbers(text, 3, 3);
    return {numbers[0], numbers[1], numbers[2]};
}

void Words::Fail(std::string_view fault) const {
    // Throws in every case; callers such as Next go on to use values that are missing when it is
    // called.
    throw std::runtime_error(fmt::format("{}: {}", _place, fault));
}

std::vector<Statement> ReadScript(BuildJob& job, const std::string& path) {
    // Each call has its own reader, so macros and the record of included files last for one
    // script.
    ScriptReader reader(job);
    reader.Include(path);
    return std::move(reader.statements);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    // Starts with one piece, so empty text gives one empty piece and callers may use the first
    // unchecked. "a,,b" gives "a", "" and "b".
    std::vector<std::string> pieces(1);
    for (const char character : text) {
        if (character == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += character;
        }
    }
    return pieces;
}

} // namespace korvath::asset_builder
