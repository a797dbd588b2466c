#pragma once

#include "engine/scene/component.h"

#include <string>

namespace korvath {

/// Keeps its object, which must be a root, across scene loads.
class DontDestroyComponent final : public Component {
    void OnCreate() override { Object().SetSurvivesSceneLoad(true); }
};

/// Tumbles its object about an axis chosen anew each time it is enabled.
class RandomRotationUtility final : public Component {
public:
    float speed = 0.0f; ///< Degrees a second about each axis, at most.

private:
    void OnEnable() override;
    void OnUpdate() override;

    Vec3 _randomRotation;
};

/// A web address for a button to open.
class Link final : public Component {
public:
    void OpenUrl() const;

    std::string url;
};

/// Shows its object's box collider while debug lines are visible.
class BoxColliderStageDrawer final : public Component {
    void OnUpdate() override;
};

} // namespace korvath
