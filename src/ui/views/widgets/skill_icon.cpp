/*
 * Draws a skill's icon on a plate whose look follows the upgrade state. The model's two values
 * reach the view through named setters, one for the sprite and one for the state, so either can
 * change without the other.
 */
#include "ui/views/widgets/skill_icon.h"

#include "engine/canvas/graphics/image.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {

// Locked takes the unavailable look, CanUpgrade the available one, and anything else, here
// MaxLevel, the purchased one. The tint goes on the icon and the sprite on the plate.
void SkillIconView::SetColors(SkillUpgradeState state) const {
    const Look& obtainable = state == SkillUpgradeState::CanUpgrade ? _available : _purchased;
    const Look& look = state == SkillUpgradeState::Locked ? _unavailable : obtainable;
    _background->sprite = look.background;
    _skillIcon->color = look.color;
}

KORVATH_ENUM(SkillUpgradeState, Locked, CanUpgrade, MaxLevel);

KORVATH_DESCRIBE(SkillIconViewModel) {
    Bindings(type).Data("Icon", &Self::Icon).Data("SkillUpgradeState", &Self::SkillState);
}

KORVATH_DESCRIBE(SkillIconView::Look) {
    type.Field("background", &Self::background).Field("color", &Self::color);
}

KORVATH_DESCRIBE(SkillIconView) {
    type.Field("skillIcon", &Self::_skillIcon)
        .Field("background", &Self::_background)
        .Field("unavailable", &Self::_unavailable)
        .Field("available", &Self::_available)
        .Field("purchased", &Self::_purchased)
        .Setter("Icon", [](Self& self, const Sprite& icon) { self._skillIcon->sprite = icon; })
        .Setter("SkillUpgradeState", &Self::SetColors);
}

KORVATH_DESCRIBE(SkillViewModel) {
    Bindings(type)
        .Data("SkillId", &Self::SkillId)
        .Data("Level", &Self::Level)
        .Data("IsSelected", &Self::IsSelected)
        .Data("IsMaxLevel", &Self::IsMaxLevel)
        .Data("CanUpgradeSkill", &Self::CanUpgradeSkill);
}

} // namespace korvath
