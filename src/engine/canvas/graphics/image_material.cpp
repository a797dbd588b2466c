/*
 * Keeps an image's special drawing values by name, numbers apart from colours. A name that was not
 * set yields nothing rather than zero, which lets Image tell a progress of 0 from no progress at
 * all.
 */
#include "engine/canvas/graphics/image_material.h"

#include "engine/reflection/data_reader.h"
#include "engine/reflection/json.h"

namespace korvath {

std::optional<float> ImageMaterial::GetFloat(std::string_view name) const {
    const auto found = _floats.find(name);
    return found == _floats.end() ? std::nullopt : std::optional(found->second);
}

std::optional<Color> ImageMaterial::GetColor(std::string_view name) const {
    const auto found = _colors.find(name);
    return found == _colors.end() ? std::nullopt : std::optional(found->second);
}

void ImageMaterial::ReadData(const Json& json, DataReader& reader) {
    reader.AllowOnly(json, {Color1, Color2, Grayscale, Progress, ShineTime, XRadius, YRadius});
    for (const auto& [name, value] : json.Members()) {
        // Other names are read as numbers, so a new colour has to be added here as well as above.
        if (name == Color1 || name == Color2) {
            reader.ReadMember(json, name, _colors[name]);
        } else {
            reader.ReadMember(json, name, _floats[name]);
        }
    }
}

} // namespace korvath
