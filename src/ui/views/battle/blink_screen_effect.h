#pragma once

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace korvath {

class Image;

/// Flashes an image, on game time.
class BlinkScreenEffect final : public Component {
public:
    Handle<Image> blinkBG;
    Color showColor;
    Color hideColor = Color::Clear();
    Curve curve; ///< Over the flash: 0 is `hideColor` and 1 is `showColor`.
    float duration = 0.0f;
    bool stopActiveAction = false; ///< A request restarts a running flash instead of being ignored.
    bool imageAlwaysActive = false; ///< The image stays enabled between flashes.
    bool loop = false;              ///< The end of a flash asks for another, as a request would.

    /// While its object is inactive, only a looping flash is remembered.
    void Blink();

private:
    void OnEnable() override;
    Routine Flash();
    void Show(float progress) const;

    RoutineHandle _blinkRoutine;
};

} // namespace korvath
