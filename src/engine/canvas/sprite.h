#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace korvath {

class Json;

/// Names a picture that an `Image` can show. Content writes it as a string: the id of a texture,
/// or "icon:" followed by the name of a glyph of the icon font, as in "icon:sword".
///
/// Nothing is loaded until the picture is measured or drawn, so sprites are free to copy and keep.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const { return _id; }
    bool IsIcon() const { return _id.starts_with(IconPrefix); }
    /// The glyph's name; only meaningful for an icon.
    std::string IconName() const { return _id.substr(IconPrefix.size()); }

    static Sprite FromJson(const Json& json);
    Json ToJson() const;

    explicit operator bool() const { return !_id.empty(); }
    bool operator==(const Sprite&) const = default;

private:
    static constexpr std::string_view IconPrefix = "icon:";
    std::string _id;
};

} // namespace korvath
