#pragma once

#include "../driver/builder.h"

namespace korvath::asset_builder {

/// Turns a .city source (docs/formats/city.md) into its models and textures, and the object
/// template <id>_layout, which holds its colliders and places.
void BuildCity(BuildJob& job);

} // namespace korvath::asset_builder
