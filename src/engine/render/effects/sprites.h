#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/image_data.h"

namespace korvath {

/// The pictures that the engine draws by formula: the white shapes "@glow", "@disc", "@ring",
/// "@star", "@burst", "@puff", "@shard", "@plus", "@blob" and "@strand", and the sky's "@clouds".
/// Nothing for any other id.
std::optional<ImageData> DrawBuiltInSprite(std::string_view id);

/// "@clouds" is this many clouds, one above the other, each four times as wide as it is high.
inline constexpr int CloudVariants = 4;

} // namespace korvath
