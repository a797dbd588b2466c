#pragma once

#include "engine/core/math.h"
#include "metagame/core/ids.h"

namespace korvath {

/// The global tuning values. GameSettingsConfig says what each one means. What is set here lasts
/// until the game quits.
class IGameSettingsConfiguration {
public:
    virtual ~IGameSettingsConfiguration() = default;

    virtual float SlowMotionDuration() const = 0;
    virtual int ShowInterstitialsOnLevel() const = 0;
    virtual bool ShowInterstitialsBeforeLevelCompletion() const = 0;
    virtual float NextStageTriggerDistance() const = 0;
    virtual int LoyalPassConversionLevel() const = 0;
    virtual Vec2 JoystickPosition() const = 0;
    virtual void SetJoystickPosition(Vec2 position) = 0;
    virtual int SkillsViewVariant() const = 0;
    virtual void SetSkillsViewVariant(int variant) = 0;
};

class IGameConfiguration {
public:
    virtual ~IGameConfiguration() = default;

    /// What a new player starts with.
    virtual ContentPackId GetInitialContentPack() const = 0;
};

} // namespace korvath
