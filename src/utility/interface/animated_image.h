#pragma once

#include "engine/canvas/pointer_handlers.h"
#include "engine/core/curve.h"
#include "utility/scenes/singletone.h"

namespace korvath {

class Image;

/// How every `AnimatedImage` swells. It also runs their animations, so that those outlast a button
/// that is switched off under the finger.
class UiSettings final : public Singletone<UiSettings> {
public:
    Curve touchImageLerp = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Curve touchUpImageLerp = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Vec3 scaleDlt{0.0f}; ///< Added to the scale of a pressed image.
    float touchAnimationDuration = 0.1f;
    float touchUpAnimationDuration = 0.1f;

    void AddScaleEffectOnButtons() const { AddScaleComponent(Object()); }
    /// Gives every button on and below `target` an `AnimatedImage`.
    static void AddScaleComponent(SceneObject& target);
};

/// Scales an image while its object is pressed. The scene must have a `UiSettings`.
class AnimatedImage final : public Component, public IPressHandler {
public:
    AnimatedImage() = default;
    explicit AnimatedImage(Handle<Image> image) : target(image) {}

    Handle<Image> target;

    void StartTouchDown();
    void StartTouchUp();

    void OnPointerDown(const UiPointer& /*pointer*/) override { StartTouchDown(); }
    void OnPointerUp(const UiPointer& /*pointer*/) override { StartTouchUp(); }
    void OnPointerExit(const UiPointer& /*pointer*/) override { StartTouchUp(); }

private:
    void OnCreate() override;
    RoutineHandle ScaleTo(Vec3 end, const Curve& curve, float duration) const;

    Vec3 _startScale{1.0f};
    RoutineHandle _touchDown;
    RoutineHandle _touchUp;
};

} // namespace korvath
