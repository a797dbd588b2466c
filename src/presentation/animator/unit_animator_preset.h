#pragma once

#include "engine/scene/scene_object.h"
#include "units/conditions/unit_conditions.h"

#include <string>
#include <vector>

namespace korvath {

class IUnitAnimator;

/// What all unit animators share. It lists no durations: those are read from the clips.
struct UnitAnimatorPreset {
    /// The asset "UnitAnimatorPreset".
    static AssetRef<UnitAnimatorPreset> Instance() {
        return AssetRef<UnitAnimatorPreset>("UnitAnimatorPreset");
    }

    /// Whether a unit that has been left alone may play its special idle.
    UnitConditionRef CanStartIdleAnimation;
    /// The clip indices from which one is drawn when a caller asks for any.
    std::vector<int> defaultHits{0, 1};
    std::vector<int> defaultDefends{0, 1, 2};
    std::vector<int> defaultEvasions{0};
    std::vector<int> defaultDeaths{0, 1};
    std::vector<int> defaultStandUp{0};
};

struct IdleAnimations {
    int index = 0;
    std::string clip;
};

/// Clips that can replace a figure's idle. The first is the one that its controller names.
struct IdleAnimationsPreset {
    std::vector<IdleAnimations> idles;
};

/// Something on a model that one animation event switches on and another off.
class IAnimatorChildsSettings {
public:
    virtual ~IAnimatorChildsSettings() = default;

    const std::string& EnableKey() const { return EnableEvent; }
    const std::string& DisableKey() const { return DisableEvent; }
    void Enable(IUnitAnimator& animator) const { Switch(animator, true); }
    void Disable(IUnitAnimator& animator) const { Switch(animator, false); }

    std::string EnableEvent;
    std::string DisableEvent;

private:
    virtual void Switch(IUnitAnimator& animator, bool on) const = 0;
};

enum class AnimatorAction { ResetGameCamera };

class AnimatorActionsSettings final : public IAnimatorChildsSettings {
public:
    std::vector<AnimatorAction> EnableActions;
    std::vector<AnimatorAction> DisableActions;

private:
    void Switch(IUnitAnimator& animator, bool on) const override;
};

class AnimatorBoneSettings final : public IAnimatorChildsSettings {
public:
    std::string BoneName;

private:
    void Switch(IUnitAnimator& animator, bool on) const override;
};

class AnimatorObjectSettings final : public IAnimatorChildsSettings {
public:
    std::vector<Handle<SceneObject>> Objects;

private:
    void Switch(IUnitAnimator& animator, bool on) const override;
};

} // namespace korvath
