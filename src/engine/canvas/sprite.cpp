#include "engine/canvas/sprite.h"

#include "engine/reflection/json.h"

namespace korvath {

Sprite Sprite::FromJson(const Json& json) {
    return json.IsNull() ? Sprite() : Sprite(json.AsString());
}

Json Sprite::ToJson() const {
    return _id;
}

} // namespace korvath
