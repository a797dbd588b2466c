#pragma once

#include "../driver/builder.h"

namespace korvath::asset_builder {

/// Turns a .model source (docs/formats/models.md) into models/<id>.glb.
void BuildModel(BuildJob& job);

} // namespace korvath::asset_builder
