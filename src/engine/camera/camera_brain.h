#pragma once

#include <string>
#include <vector>

#include "engine/camera/virtual_camera.h"
#include "engine/core/subscription.h"

namespace korvath {

/// Moves every enabled virtual camera, and gives the `Camera` on its own object the pose and field
/// of view of the one that is live.
///
/// A change of the live camera eases over from whatever was on screen, on real time, and keeps out
/// of walls as the new camera does. It cuts instead when what was on screen lies inside a wall or
/// the subject, or behind a wall from the new camera's subject. While none is enabled, the last
/// picture holds.
class CameraBrain final : public Component {
public:
    /// The time for one pair of cameras, by their objects' names. An empty name matches any.
    struct Blend {
        std::string from;
        std::string to;
        float seconds = 0.0f;
    };

    Handle<VirtualCameraBase> LiveCamera() const { return _live; }
    bool IsBlending() const { return _blendElapsed < _blendSeconds; }
    /// Ends the change under way at once: the next picture is the live camera's own.
    void Cut() { _blendElapsed = _blendSeconds; }

    float defaultBlend = 0.6f; ///< Seconds; 0 is a cut.
    std::vector<Blend> blends; ///< The first that matches counts.
    /// Metres. A camera further away than this is cut to, whatever the blends say.
    float cutDistance = 45.0f;

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        float fieldOfView = 60.0f;
    };

    void OnEnable() override;
    void OnDisable() override { _frameHook.Reset(); }
    void Run();
    void SwitchTo(VirtualCameraBase& next);
    float BlendSeconds(const VirtualCameraBase& next) const;
    Pose Blended(const Pose& goal);
    void Show(const Pose& pose);

    Handle<VirtualCameraBase> _live;
    std::string _liveName;
    std::optional<Pose> _shown;
    Pose _blendStart;
    /// The start of a blend moves along with this, so that a fast hero is not left behind.
    Handle<SceneObject> _blendAnchor;
    Handle<SceneObject> _lastFollowed;
    Vec3 _lastFollowedPosition;
    float _blendSeconds = 0.0f;
    float _blendElapsed = 0.0f;
    Subscription _frameHook;
};

} // namespace korvath
