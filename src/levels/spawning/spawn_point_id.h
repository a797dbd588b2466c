#pragma once

#include "metagame/core/ids.h"

namespace korvath {

/// Names a place in a level's scene: where a mission's enemies gather, or where the hero starts.
using SpawnPointId = EntityId<struct SpawnPointIdKind>;

} // namespace korvath
