// Json to text and back. The only file that pays for including the parser library.
#include "engine/reflection/json.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace korvath {

namespace {

constexpr std::size_t maxDepth = 128;

/// Assembles a Json from the parser's events.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json TakeResult() { return std::move(_root); }

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(std::int64_t value) override { return Put(value); }
    bool number_unsigned(std::uint64_t value) override {
        return std::in_range<std::int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::string_view(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        if (_open.back()->Contains(name)) {
            throw JsonError(fmt::format("the member \"{}\" is written twice", name));
        }
        _key = name;
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::json::exception& error) override {
        const std::string_view message = error.what();
        const std::size_t afterErrorCode = message.find("] ") + 2;
        throw JsonError(std::string(message.substr(afterErrorCode)));
    }

private:
    Json& Place(Json value) {
        if (_open.empty()) {
            return _root = std::move(value);
        }
        Json& parent = *_open.back();
        if (parent.IsArray()) {
            return parent.Add(std::move(value));
        }
        return parent.Members().emplace_back(std::move(_key), std::move(value)).second;
    }

    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (_open.size() >= maxDepth) {
            throw JsonError(fmt::format("nested more than {} levels deep", maxDepth));
        }
        _open.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    Json _root;
    std::vector<Json*> _open;
    std::string _key;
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
    TreeBuilder builder;
    constexpr bool wholeText = true;
    constexpr bool allowComments = true;
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, wholeText,
                              allowComments);
    return builder.TakeResult();
}

std::string Json::Dump(int indent) const {
    TextWriter writer(indent);
    writer.Write(*this);
    return writer.TakeResult();
}

} // namespace korvath
