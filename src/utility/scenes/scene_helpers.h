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

class ObjectsUtility {
public:
    /// Whether the reference was ever set; unlike testing the handle, also true for a dead one.
    template <class T>
    static bool Exist(const Handle<T>& object) {
        return object.TargetIdentity().slot != nullptr;
    }
};

/// A value with a variant for each platform. This build plays by the phone's.
template <class T>
struct PlatformType {
    T android{};
    T ios{};
    T desktop{};

    const T& Value() const { return android; }
};

struct PlatformFloat : PlatformType<float> {};
struct PlatformString : PlatformType<std::string> {};

/// Notes that developers leave in the code. They are deliberately dropped.
class DevLogs {
public:
    static void Log(std::string_view) {}
    static void LogError(std::string_view) {}
};

} // namespace korvath
