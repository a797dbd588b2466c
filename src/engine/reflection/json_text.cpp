// Json to text and back. The only file that pays for including the JSON library, which only
// escapes strings for writing.
#include "engine/reflection/json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvath {

namespace {

constexpr std::size_t maxDepth = 128;

/// The bytes that stand for themselves inside a string: printable ASCII but the quote and the
/// backslash.
constexpr std::array<bool, 256> plainBytes = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte) {
        plain[byte] = byte != '"' && byte != '\\';
    }
    return plain;
}();

/// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> exactPowersOfTen = [] {
    std::array<double, 23> powers{};
    double power = 1.0;
    for (double& each : powers) {
        each = power;
        power *= 10.0;
    }
    return powers;
}();

/// A decimal that fits the quick way: its digits make a whole number a double holds exactly, and
/// it is that number times or divided by an exact power of ten. One rounding of exact operands is
/// what the slow way gives too. Null when the digits or the exponent are too many.
std::optional<double> QuickDecimal(std::string_view whole, std::string_view fraction,
                                   int exponent) {
    constexpr std::uint64_t exactLimit = std::uint64_t(1) << 53;
    if (whole.size() + fraction.size() > 19) {
        return std::nullopt;
    }
    std::uint64_t digits = 0;
    for (const std::string_view part : {whole, fraction}) {
        for (const char digit : part) {
            digits = digits * 10 + static_cast<std::uint64_t>(digit - '0');
        }
    }
    const int scale = exponent - static_cast<int>(fraction.size());
    if (digits > exactLimit || scale < -22 || scale > 22) {
        return std::nullopt;
    }
    const auto value = static_cast<double>(digits);
    return scale < 0 ? value / exactPowersOfTen[-scale] : value * exactPowersOfTen[scale];
}

/// Reads JSON text, with comments, straight into Json values. Faults name the line and column.
class TextReader {
public:
    explicit TextReader(std::string_view text)
        : _text(text.data()), _at(text.data()), _end(text.data() + text.size()) {}

    Json ReadWhole() {
        SkipSpace();
        Json value = ReadValue(0);
        SkipSpace();
        // A file padded with zero bytes, as one cut short by a crash may be, still reads.
        if (_at != _end && *_at != '\0') {
            Fail("unexpected text after the value");
        }
        return value;
    }

private:
    [[noreturn]] void Fail(std::string_view what) const {
        int line = 1;
        const char* lineStart = _text;
        for (const char* each = _text; each < _at; ++each) {
            if (*each == '\n') {
                ++line;
                lineStart = each + 1;
            }
        }
        throw JsonError(
            fmt::format("parse error at line {}, column {}: {}", line, _at - lineStart + 1, what));
    }

    /// Most calls meet no space at all, and then cost one test.
    void SkipSpace() {
        if (_at != _end && static_cast<unsigned char>(*_at) > ' ' && *_at != '/') {
            return;
        }
        SkipSpaceAndComments();
    }

    [[gnu::noinline]] void SkipSpaceAndComments() {
        while (_at != _end) {
            const char next = *_at;
            if (next == ' ' || next == '\n' || next == '\r' || next == '\t') {
                ++_at;
            } else if (next == '/') {
                SkipComment();
            } else {
                return;
            }
        }
    }

    /// A zero byte ends a line comment, and cannot stand in a block comment.
    void SkipComment() {
        ++_at;
        if (_at != _end && *_at == '/') {
            while (_at != _end && *_at != '\n' && *_at != '\r' && *_at != '\0') {
                ++_at;
            }
            if (_at != _end) {
                ++_at;
            }
            return;
        }
        if (_at == _end || *_at != '*') {
            Fail("a comment must start with // or /*");
        }
        const std::string_view rest(_at + 1, _end);
        const std::size_t close = rest.find("*/");
        if (close == std::string_view::npos ||
            rest.substr(0, close).find('\0') != std::string_view::npos) {
            Fail("a comment is not closed");
        }
        _at += close + 3;
    }

    Json ReadValue(std::size_t depth) {
        if (_at == _end) {
            Fail("the text ends where a value should be");
        }
        switch (*_at) {
        case '{':
            return ReadObject(depth + 1);
        case '[':
            return ReadArray(depth + 1);
        case '"':
            return Json(ReadString());
        case 't':
            return ReadWord("true", true);
        case 'f':
            return ReadWord("false", false);
        case 'n':
            return ReadWord("null", nullptr);
        default:
            return ReadNumber();
        }
    }

    Json ReadWord(std::string_view word, Json value) {
        if (std::string_view(_at, std::min<std::size_t>(word.size(), _end - _at)) != word) {
            Fail("an unknown word");
        }
        _at += word.size();
        return value;
    }

    void Enter(std::size_t depth) const {
        if (depth > maxDepth) {
            throw JsonError(fmt::format("nested more than {} levels deep", maxDepth));
        }
    }

    /// After an item: true for a comma, false for the closing mark.
    bool More(char closing) {
        SkipSpace();
        if (_at != _end && *_at == ',') {
            ++_at;
            SkipSpace();
            return true;
        }
        if (_at != _end && *_at == closing) {
            ++_at;
            return false;
        }
        Fail(closing == ']' ? "expected ',' or ']'" : "expected ',' or '}'");
    }

    /// Steps past the opening bracket of a list or object at `depth`; true when `closing`
    /// follows at once.
    bool OpensEmpty(std::size_t depth, char closing) {
        Enter(depth);
        ++_at;
        SkipSpace();
        if (_at != _end && *_at == closing) {
            ++_at;
            return true;
        }
        return false;
    }

    Json ReadArray(std::size_t depth) {
        if (OpensEmpty(depth, ']')) {
            return Json::Array();
        }
        std::vector<Json>& items = Staged(_items, depth);
        do {
            items.push_back(ReadValue(depth));
        } while (More(']'));
        Json array = Json::Array(std::vector<Json>(std::make_move_iterator(items.begin()),
                                                   std::make_move_iterator(items.end())));
        items.clear();
        return array;
    }

    Json ReadObject(std::size_t depth) {
        if (OpensEmpty(depth, '}')) {
            return Json::Object();
        }
        std::vector<Json::Member>& members = Staged(_members, depth);
        do {
            if (_at == _end || *_at != '"') {
                Fail("expected a member's name in quotes");
            }
            std::string name = ReadString();
            if (std::ranges::find(members, name, &Json::Member::first) != members.end()) {
                throw JsonError(fmt::format("the member \"{}\" is written twice", name));
            }
            SkipSpace();
            if (_at == _end || *_at != ':') {
                Fail("expected ':'");
            }
            ++_at;
            SkipSpace();
            members.emplace_back(std::move(name), ReadValue(depth));
        } while (More('}'));
        Json object = Json::Object(std::vector<Json::Member>(
            std::make_move_iterator(members.begin()), std::make_move_iterator(members.end())));
        members.clear();
        return object;
    }

    std::string ReadString() {
        ++_at;
        const char* start = _at;
        while (_at != _end && plainBytes[static_cast<unsigned char>(*_at)]) {
            ++_at;
        }
        // Most strings have nothing to decode, and are made at once.
        if (_at != _end && *_at == '"') {
            return std::string(start, _at++);
        }
        std::string text(start, _at);
        while (true) {
            // Plain bytes are copied in runs.
            const char* run = _at;
            while (_at != _end && plainBytes[static_cast<unsigned char>(*_at)]) {
                ++_at;
            }
            text.append(run, _at);
            if (_at == _end) {
                Fail("a string is not closed");
            }
            const auto next = static_cast<unsigned char>(*_at);
            if (next == '"') {
                ++_at;
                return text;
            }
            if (next == '\\') {
                ReadEscape(text);
            } else if (next < 0x20) {
                Fail("a control character must be escaped");
            } else {
                ReadMultibyte(text);
            }
        }
    }

    void ReadEscape(std::string& text) {
        ++_at;
        if (_at == _end) {
            Fail("a string is not closed");
        }
        const char kind = *_at++;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            text += kind;
            return;
        case 'b':
            text += '\b';
            return;
        case 'f':
            text += '\f';
            return;
        case 'n':
            text += '\n';
            return;
        case 'r':
            text += '\r';
            return;
        case 't':
            text += '\t';
            return;
        case 'u':
            break;
        default:
            --_at;
            Fail("an unknown escape");
        }
        std::uint32_t code = ReadHex();
        if (code >= 0xdc00 && code <= 0xdfff) {
            Fail("a low surrogate without a high one");
        }
        if (code >= 0xd800 && code <= 0xdbff) {
            if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') {
                Fail("a high surrogate without a low one");
            }
            _at += 2;
            const std::uint32_t low = ReadHex();
            if (low < 0xdc00 || low > 0xdfff) {
                Fail("a high surrogate without a low one");
            }
            code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        }
        AppendUtf8(code, text);
    }

    std::uint32_t ReadHex() {
        if (_end - _at < 4) {
            Fail("\\u needs four hexadecimal digits");
        }
        std::uint32_t code = 0;
        const auto [end, fault] = std::from_chars(_at, _at + 4, code, 16);
        if (fault != std::errc() || end != _at + 4) {
            Fail("\\u needs four hexadecimal digits");
        }
        _at += 4;
        return code;
    }

    static void AppendUtf8(std::uint32_t code, std::string& text) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xc0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xe0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            text += static_cast<char>(0xf0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (code & 0x3f));
        }
    }

    /// One character of two to four bytes, which must be well-formed UTF-8.
    void ReadMultibyte(std::string& text) {
        const auto lead = static_cast<unsigned char>(*_at);
        // The second byte's range keeps out overlong forms, surrogates and codes past U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        int length = 0;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            Fail("invalid UTF-8");
        }
        if (_end - _at < length) {
            Fail("invalid UTF-8");
        }
        for (int index = 1; index < length; ++index) {
            const auto each = static_cast<unsigned char>(_at[index]);
            if (each < (index == 1 ? low : 0x80) || each > (index == 1 ? high : 0xbf)) {
                Fail("invalid UTF-8");
            }
        }
        text.append(_at, _at + length);
        _at += length;
    }

    Json ReadNumber() {
        const char* start = _at;
        const bool isNegative = _at != _end && *_at == '-';
        if (isNegative) {
            ++_at;
        }
        const auto digits = [this] {
            const char* first = _at;
            while (_at != _end && *_at >= '0' && *_at <= '9') {
                ++_at;
            }
            return _at - first;
        };
        const char* whole = _at;
        if (digits() == 0) {
            _at = start;
            Fail("expected a value");
        }
        if (*whole == '0' && _at - whole > 1) {
            _at = whole + 1;
            Fail("a number cannot start with 0");
        }
        const std::string_view wholeDigits(whole, _at);
        std::string_view fractionDigits;
        bool isWhole = true;
        if (_at != _end && *_at == '.') {
            ++_at;
            isWhole = false;
            const char* fraction = _at;
            if (digits() == 0) {
                Fail("expected a digit after '.'");
            }
            fractionDigits = std::string_view(fraction, _at);
        }
        std::optional<int> exponent = 0;
        if (_at != _end && (*_at == 'e' || *_at == 'E')) {
            ++_at;
            isWhole = false;
            const char* sign = _at;
            if (_at != _end && (*_at == '+' || *_at == '-')) {
                ++_at;
            }
            const char* first = _at;
            if (digits() == 0) {
                Fail("expected a digit in the exponent");
            }
            // Exponents of more than a few digits are left to the slow way.
            exponent = std::nullopt;
            if (int written = 0;
                _at - first <= 4 && std::from_chars(first, _at, written).ec == std::errc()) {
                exponent = *sign == '-' ? -written : written;
            }
        }
        if (isWhole) {
            std::int64_t value = 0;
            if (std::from_chars(start, _at, value).ec == std::errc()) {
                return Json(value);
            }
        } else if (exponent) {
            if (const std::optional<double> quick =
                    QuickDecimal(wholeDigits, fractionDigits, *exponent)) {
                return Json(isNegative ? -*quick : *quick);
            }
        }
        // Whole numbers too large for 64 bits become fractional ones, as JSON readers agree.
        double value = 0.0;
        const auto [end, fault] = std::from_chars(start, _at, value);
        if (fault == std::errc::result_out_of_range) {
            // Too small to tell from 0 is 0; too large is refused below.
            value = std::strtod(std::string(start, _at).c_str(), nullptr);
        } else if (fault != std::errc() || end != _at) {
            Fail("a number cannot be read");
        }
        if (!std::isfinite(value)) {
            Fail("a number is out of range");
        }
        return Json(value);
    }

    const char* _text;
    const char* _at;
    const char* _end;
    /// The list at `depth`, made when first needed. Room for every depth is kept from the start,
    /// so that adding one moves none of those in use.
    template <class List>
    static List& Staged(std::vector<List>& lists, std::size_t depth) {
        if (lists.capacity() == 0) {
            lists.reserve(maxDepth + 1);
        }
        while (lists.size() <= depth) {
            lists.emplace_back();
        }
        return lists[depth];
    }

    /// By depth, the items and members of the lists and objects being read, kept with their room
    /// so that each list is made once at its own size.
    std::vector<std::vector<Json>> _items;
    std::vector<std::vector<Json::Member>> _members;
};

class TextWriter {
public:
    explicit TextWriter(int indent) : _indent(indent) {}

    std::string TakeResult() { return std::move(_text); }

    void Write(const Json& value) {
        switch (value.GetKind()) {
        case Json::Kind::Null:
            _text += "null";
            break;
        case Json::Kind::Bool:
            _text += value.AsBool() ? "true" : "false";
            break;
        case Json::Kind::Int:
            _text += std::to_string(value.AsInt64());
            break;
        case Json::Kind::Double:
            WriteDouble(value.AsDouble());
            break;
        case Json::Kind::String:
            WriteString(value.AsString());
            break;
        case Json::Kind::Array:
            WriteSequence('[', value.Items(), ']');
            break;
        case Json::Kind::Object:
            WriteSequence('{', value.Members(), '}');
            break;
        }
    }

private:
    void Write(const Json::Member& member) {
        WriteString(member.first);
        _text += _indent > 0 ? ": " : ":";
        Write(member.second);
    }

    void WriteDouble(double value) {
        if (!std::isfinite(value)) {
            _text += "null";
            return;
        }
        const std::string digits = fmt::format("{}", value);
        _text += digits;
        if (digits.find_first_of(".e") == std::string::npos) {
            _text += ".0";
        }
    }

    // Bytes that are not UTF-8 are replaced, because the parser would refuse the whole text.
    void WriteString(const std::string& value) {
        _text +=
            nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    template <class Element>
    void WriteSequence(char opening, const std::vector<Element>& elements, char closing) {
        _text += opening;
        ++_depth;
        for (const Element& element : elements) {
            if (&element != &elements.front()) {
                _text += ',';
            }
            BreakLine();
            Write(element);
        }
        --_depth;
        if (!elements.empty()) {
            BreakLine();
        }
        _text += closing;
    }

    void BreakLine() {
        if (_indent > 0) {
            _text += '\n';
            _text.append(static_cast<std::size_t>(_indent * _depth), ' ');
        }
    }

    std::string _text;
    int _indent;
    int _depth = 0;
};

} // namespace

Json Json::Parse(std::string_view text) {
    return TextReader(text).ReadWhole();
}

std::string Json::Dump(int indent) const {
    TextWriter writer(indent);
    writer.Write(*this);
    return writer.TakeResult();
}

} // namespace korvath
