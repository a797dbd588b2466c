/*
 * Converts a sprite to and from its JSON string, reading null as no picture.
 */
#include "engine/canvas/sprite.h"

#include "engine/canvas/text/glyph_library.h"
#include "engine/core/engine.h"
#include "engine/reflection/json.h"

namespace korvath {

Sprite Sprite::FromJson(const Json& json) {
    const Sprite sprite(json.IsNull() ? std::string() : json.AsString());
    // Without an engine there is no glyph library to ask, so the name goes unchecked.
    if (sprite.IsIcon() && Engine::Exists() &&
        !Engine::Get<GlyphLibrary>().HasIcon(sprite.IconName())) {
        throw JsonError("there is no icon named \"" + sprite.IconName() + "\"");
    }
    return sprite;
}

Json Sprite::ToJson() const {
    return _id;
}

} // namespace korvath
