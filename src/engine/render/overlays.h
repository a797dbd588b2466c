#pragma once

#include "engine/core/event.h"

namespace korvath {

class DrawList2D;

/// Where flat things are submitted for drawing over the scene: `Engine::Get<Overlays>()`.
///
/// The events are raised, in this order, only in frames that are drawn. Each finds the list's
/// transform, clip and tone as they are in an empty list.
struct Overlays {
    Event<DrawList2D&> DrawOverScene;
    Event<DrawList2D&> DrawInterface;
    Event<DrawList2D&> DrawDebugPanel;
};

} // namespace korvath
