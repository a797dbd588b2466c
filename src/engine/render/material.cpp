/*
 * Keeps a material's named properties in one map per type and answers a missing name with a
 * fallback. Vectors are stored as colours, so setting either overwrites the other. Textures come
 * from two maps, one of objects and one of ids, and GetTexture looks an id up in the
 * TextureLibrary at each call.
 */
#include "engine/render/material.h"

#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "engine/render/texture.h"

namespace korvath {
namespace {

// Returns a copy, so the result does not depend on later changes to the map.
template <class Map, class T>
T ValueOr(const Map& properties, std::string_view name, T fallback) {
    const auto found = properties.find(name);
    return found == properties.end() ? fallback : found->second;
}

} // namespace

KORVATH_ENUM(BlendMode, Opaque, Alpha, Additive);

KORVATH_DESCRIBE(Material) {
    type.Field("shader", &Self::shader)
        .Field("blend", &Self::blend)
        .Field("doubleSided", &Self::doubleSided)
        .Field("floats", &Self::_floats)
        .Field("colors", &Self::_colors)
        .Field("textures", &Self::_textureIds);
}

bool Material::HasProperty(std::string_view name) const {
    return _floats.contains(name) || _colors.contains(name) || _textures.contains(name) ||
           _textureIds.contains(name);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    return ValueOr(_floats, name, fallback);
}

void Material::SetFloat(std::string_view name, float value) {
    _floats[std::string(name)] = value;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    return ValueOr(_colors, name, fallback);
}

void Material::SetColor(std::string_view name, Color color) {
    _colors[std::string(name)] = color;
}

Vec4 Material::GetVector(std::string_view name) const {
    // A missing name gives the clear colour here, not the white that GetColor defaults to.
    return GetColor(name, Color::Clear()).ToVec4();
}

void Material::SetVector(std::string_view name, Vec4 vector) {
    SetColor(name, {vector.x, vector.y, vector.z, vector.w});
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    // An object wins over an id of the same name, even if the object is null: SetTexture with null
    // hides the id and does not fall back to it.
    if (const auto given = _textures.find(name); given != _textures.end()) {
        return given->second;
    }
    if (const auto named = _textureIds.find(name); named != _textureIds.end()) {
        return Engine::Get<TextureLibrary>().Get(named->second, true);
    }
    return nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    _textures[std::string(name)] = std::move(texture);
}

void Material::SetTextureId(std::string_view name, std::string id) {
    // Without this, a texture set earlier as an object would go on hiding the new id in
    // GetTexture.
    _textures.erase(std::string(name));
    _textureIds[std::string(name)] = std::move(id);
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    return ValueOr(_textureOffsets, name, Vec2(0.0f));
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    _textureOffsets[std::string(name)] = offset;
}

} // namespace korvath
