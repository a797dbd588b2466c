#pragma once

#include <optional>

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace korvath {

class RenderTexture;

/// Shows the scene from its object, looking along its forward axis.
///
/// The main camera fills the screen. A camera with a target draws into that texture instead, in
/// every drawn frame in which it is enabled. The conversions need no graphics device.
class Camera final : public Component {
public:
    /// The camera without a target that was enabled last; empty when there is none.
    static Handle<Camera> Main();

    /// The size of its target, or else of the screen.
    Vec2 PixelSize() const;
    float Aspect() const { return PixelSize().x / PixelSize().y; }
    Mat4 Projection() const;

    /// x and y run from 0 to 1, from the bottom left corner. z is metres in front of the camera:
    /// negative for a point behind it, whose x and y then come out mirrored.
    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    /// The same, with x and y in pixels.
    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    Ray ScreenPointToRay(Vec2 pixel) const;

    float fieldOfView = 60.0f; ///< Degrees from the bottom of the picture to the top.
    float nearClip = 0.2f;
    float farClip = 2000.0f;
    LayerMask cullingMask = LayerMask::All();
    /// Without the sky, what nothing covers is `background`, which may be transparent.
    bool drawsSky = true;
    Color background = Color::Clear();
    /// Lights the subject from beside the camera, with no haze or shadow: for portraits.
    bool studioLight = false;
    /// What must stay in sight, such as the hero's chest, and what fades out of its way; set by
    /// whatever moves the camera after someone.
    std::optional<Sightline> sightline;

    std::shared_ptr<RenderTexture> target;
    /// When set, a target of `targetSize` is made at creation and put in the `TextureLibrary`.
    std::string targetId;
    Vec2 targetSize{512.0f, 512.0f};

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Half the width and height of what is in sight one metre ahead.
    Vec2 HalfExtent() const;
};

} // namespace korvath
