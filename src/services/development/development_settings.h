#pragma once

#include <optional>

namespace korvath {

/// Two tuning values that the settings sliders show, each from 0 to 1. Each is added to 1 to give
/// a scale: of every unit's pace, the hero's and the enemies', and of how fast a drag turns the
/// camera.
class IDevelopmentSettings {
public:
    static constexpr float DefaultUnitsSpeed = 0.25f;
    static constexpr float DefaultCameraSensitivity = 0.2f;

    virtual ~IDevelopmentSettings() = default;
    virtual float UnitsSpeed() const = 0;
    virtual void SetUnitsSpeed(float value) = 0;
    virtual float CameraSensitivity() const = 0;
    virtual void SetCameraSensitivity(float value) = 0;
};

/// Keeps both values in the player's preferences, so that a change applies at once and is there
/// again at the next start. A stored value outside 0 to 1 is brought into it; one that is not a
/// number reads as the default.
class DevelopmentSettings final : public IDevelopmentSettings {
public:
    float UnitsSpeed() const override;
    void SetUnitsSpeed(float value) override;
    float CameraSensitivity() const override;
    void SetCameraSensitivity(float value) override;

private:
    // Read from the preferences on first use, since every moving unit asks each frame.
    mutable std::optional<float> _unitsSpeed;
    mutable std::optional<float> _cameraSensitivity;
};

} // namespace korvath
