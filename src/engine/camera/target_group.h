#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace korvath {

/// Keeps its object in the middle of several targets, for a camera to follow or look at.
class TargetGroup final : public Component {
public:
    struct Target {
        Handle<SceneObject> object;
        float weight = 1.0f; ///< A lighter one pulls the middle less; 0 is ignored.
        float radius = 1.0f;
    };

    /// Moves to the centre of the box round the living targets, if there are any. The brain calls
    /// it in each frame, before the cameras move.
    void Recenter();

    std::vector<Target> targets;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace korvath
