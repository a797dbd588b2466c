#pragma once

#include <string>
#include <vector>

#include "engine/canvas/sprite.h"
#include "engine/core/color.h"
#include "ui/bindings/view_base.h"

namespace korvath {

class Image;
class SkillView;

enum class SkillUpgradeState { Locked, CanUpgrade, MaxLevel };

struct SkillIconViewModel final : ComponentViewModelBase {
    ReactiveProperty<Sprite> Icon;
    ReactiveProperty<SkillUpgradeState> SkillState;
};

/// A skill's icon on a plate that shows whether it is locked, available or fully bought.
class SkillIconView final : public ComponentViewBase<SkillIconViewModel> {
public:
    struct Look {
        Sprite background;
        Color color;
    };

    void SetColors(SkillUpgradeState state) const;

private:
    KORVATH_REFLECTED;

    Handle<Image> _skillIcon;
    Handle<Image> _background;
    Look _unavailable;
    Look _available;
    Look _purchased;
};

/// One slot of a hero's skill tree.
struct SkillViewModel final : ComponentViewModelBase {
    ReactiveProperty<std::string> SkillId;
    ReactiveProperty<int> Level;
    ReactiveProperty<bool> IsSelected;
    ReactiveProperty<bool> IsObtained;
    ReactiveProperty<bool> IsUnlocked;
    ReactiveProperty<bool> IsMaxLevel;
    ReactiveProperty<bool> CanUpgradeSkill;
    std::vector<std::string> ChildrenSkills; ///< The ids of the slots that hang below it.
    korvath::SkillIconViewModel SkillIconViewModel;
    NotifyCommand<Handle<SkillView>> Select;

    // Written by the slot's view.
    ReactiveProperty<Handle<SceneObject>> ViewObject;
    ReactiveProperty<Handle<SkillView>> View;
};

} // namespace korvath
