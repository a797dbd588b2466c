#pragma once

namespace korvath {

/// Two tuning values that a developer's sliders can show. Each is added to 1 to give a scale.
class IDevelopmentSettings {
public:
    virtual ~IDevelopmentSettings() = default;
    virtual float UnitsSpeed() const = 0;
    virtual void SetUnitsSpeed(float value) = 0;
    virtual float CameraSensitivity() const = 0;
    virtual void SetCameraSensitivity(float value) = 0;
};

/// The game is tuned round fixed values: what is set is stored, but never read back.
class DevelopmentSettings final : public IDevelopmentSettings {
public:
    float UnitsSpeed() const override { return 0.25f; }
    void SetUnitsSpeed(float value) override;
    float CameraSensitivity() const override { return 0.2f; }
    void SetCameraSensitivity(float value) override;
};

} // namespace korvath
