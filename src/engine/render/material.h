#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/reflection/reflected.h"

namespace korvath {

class Texture;

enum class BlendMode { Opaque, Alpha, Additive };

/// How a surface looks: a shader's name and named properties (docs/formats/rendering.md).
///
/// Any property can be set and read back; a shader ignores those it does not know. Copy a material
/// to change one user of it alone. Colours and vectors share their names.
class Material {
public:
    Material() = default;
    explicit Material(std::string shader, BlendMode blend = BlendMode::Opaque)
        : shader(std::move(shader)), blend(blend) {}

    bool HasProperty(std::string_view name) const;

    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    void SetColor(std::string_view name, Color color);
    Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vec4 vector);
    /// Null when there is none. One that content named by id is loaded now, and may throw.
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    /// The texture is loaded when it is first needed.
    void SetTextureId(std::string_view name, std::string id);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);

    /// A name that the renderer does not know is drawn as "Unlit".
    std::string shader = "Unlit";
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;

private:
    KORVATH_REFLECTED;
    template <class T>
    using Named = std::map<std::string, T, std::less<>>;

    Named<float> _floats;
    Named<Color> _colors;
    Named<Vec2> _textureOffsets;
    Named<std::string> _textureIds;
    Named<std::shared_ptr<Texture>> _textures;
};

} // namespace korvath
