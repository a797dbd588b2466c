#pragma once

#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/event.h"
#include "engine/property_animation/scene_event.h"
#include "engine/scene/component.h"

namespace korvath {

struct CurveData;

/// Scales objects from one size to another, once or over and over, on game time.
class UIScalableObject final : public Component {
public:
    enum class LoopType { PingPong, Repeat };
    enum class MoveType { Linear, Curve };

    std::vector<Handle<SceneObject>> objectsForScale; ///< Empty means its own object.
    bool playOnAwake = true;
    bool loop = true;
    LoopType loopType = LoopType::PingPong;
    Vec3 startScale{1.0f};
    Vec3 finalScale{1.0f};
    float animationLength = 1.0f;
    MoveType type = MoveType::Linear;
    AssetRef<CurveData> curve;
    Vec3 curveSeed{0.0f}; ///< How much of the curve is added to each axis.
    SceneEvent stopEvent;
    Event<> finishAction;

    /// Does nothing while it is already scaling.
    void StartScaling();
    void StartScaling(float duration);
    /// Shows the scale at `dlt`, from 0 to 1.
    void Scale(float dlt);

private:
    void OnEnable() override;
    void OnDisable() override { _scaling.Stop(); }
    Routine ScaleLoop(float loopDuration);

    RoutineHandle _scaling;
};

} // namespace korvath
