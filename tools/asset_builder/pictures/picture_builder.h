#pragma once

#include "../driver/builder.h"

namespace korvath::asset_builder::pictures {

/// Paints every picture of a `.picture` file (docs/formats/pictures.md) into PNG files.
void BuildPictures(BuildJob& job);

} // namespace korvath::asset_builder::pictures
