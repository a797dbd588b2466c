#pragma once

#include "../driver/builder.h"

namespace korvath::asset_builder {

/// Turns each clip of a .clips source (docs/formats/clips.md) into clips/<name>.glb.
void BuildClips(BuildJob& job);

} // namespace korvath::asset_builder
