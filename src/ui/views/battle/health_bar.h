#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class Gauge;
class Image;

/// Curves and gradients run over the animation's progress.
struct ShowHealthBarAnimationConfiguration {
    float animationDuration = 0.0f;
    Gradient color;
    Curve fillHealthPattern; ///< The share of the health that is shown.
    Vec3 panelScale{0.0f};   ///< Added to the scale, as far as `scalePattern` says.
    Curve scalePattern;
    Vec3 separatorScale{0.0f};
    Curve separatorScalePattern;
};

struct LowHealthAnimationConfiguration {
    bool IsActive = false;
    float HealthCondition = 0.0f; ///< The displayed health at or below which it warns.
    float BlinkDuration = 0.0f;
    Gradient ColorLoop;
};

/// Durations are seconds of game time.
struct HealthBarConfiguration {
    Curve healthPattern = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f); ///< From true health to displayed.
    bool PlayInitializeAnimation = false;
    ShowHealthBarAnimationConfiguration InitializeAnimation;
    float DefaultAlpha = 1.0f;
    float TakeHitAlpha = 1.0f;
    float ResetAlphaDuration = 0.0f;
    float ImpactMainDuration = 0.0f;
    float ImpactDelay = 0.0f;
    float ImpactShowDuration = 0.0f;
    Vec3 separatorScale{0.0f};
    Curve
        separatorScalePattern; ///< Its first half while the main fill moves, then the trailing one.
    Gradient healthColor;
    Gradient healthImpactColor;
    Curve healthColorPattern; ///< Not read.
    /// Thresholds with alphas: the first at or above the health gives the bar's resting alpha.
    std::vector<std::pair<float, float>> LowHealthAlpha;
    LowHealthAnimationConfiguration LowHealthAnimation;
};

struct HealthBarSettings {
    HealthBarConfiguration player;
    HealthBarConfiguration enemy;
    /// What hides an enemy's head from the camera: its bar hides too, rather than show through.
    LayerMask sightBlockers;
};

/// A health gauge whose main fill follows a hit at once and whose trailing fill follows later.
///
/// Until it has a configuration and has been active, it only remembers the health it is given. Its
/// alpha is that of the nearest canvas group at or above it.
class HealthBar final : public Component {
public:
    void SetConfiguration(const HealthBarConfiguration& configuration);
    /// From 0 to 1.
    void SetHealth(float value);
    /// Both fills become full. The low-health warning carries on.
    void Reset();

private:
    KORVATH_REFLECTED;

    void OnEnable() override { TryActivate(); }

    void TryActivate();
    void SetHealthBarValue();
    float GetCurrentAlpha() const;
    void SetAlpha(float alpha) const;
    void SetFills(float amount) const;
    void SwellSeparator(float hitProgress) const;
    void TrySetLowHealthAnimation(float health);
    void StopAnimation();
    Routine SetImpact();
    Routine InitializationAnimation();
    Routine LowHealthAnimation();

    Handle<SceneObject> _root;
    Handle<Image> _healthBar;
    Handle<Gauge> _healthBarSlider;
    Handle<Image> _healthBarImpact;
    Handle<Gauge> _healthBarImpactSlider;
    Handle<Image> _healthBarSeparator;
    std::optional<HealthBarConfiguration> _configuration;

    float _currentHealth = 1.0f;
    bool _isActivated = false;
    /// The panel's scale while the opening animation has it, to be put back if a hit cuts that
    /// short.
    std::optional<Vec3> _scaleBeforeOpening;
    CoroutineContainer _setImpactAnimationRoutine;
    CoroutineContainer _initializeHealthAnimationRoutine;
    CoroutineContainer _lowHealthAnimationRoutine;
};

} // namespace korvath
