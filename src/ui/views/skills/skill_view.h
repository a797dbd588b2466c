#pragma once

#include "ui/views/widgets/skill_icon.h"
#include "utility/localization/localized_frase.h"

#include <string>
#include <vector>

namespace korvath {

class PropertyAnimation;
class TextLabel;

/// One slot of the skill tree. It colours the links that lead from it to its children.
class SkillView final : public ComponentViewBase<SkillViewModel> {
public:
    const std::string& SkillId() const { return _skillId; }
    void AddSkillLink(const SceneObject& link);

    /// The image that fills up while the skill is being unlocked.
    Image& SkillLevelUpBackground() const;
    void PlayLevelUpAnimation();
    float LevelUpAnimationDuration() const;

private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void SetLevel(int level) const;
    void SetLinksColor() const;

    Handle<SceneObject> _activeSkillFrame;
    Handle<Button> _button;
    Handle<Image> _skillBackgroundFx;
    Handle<PropertyAnimation> _skillLevelUpAnimation;
    Handle<SceneObject> _skillUpgradeIndicator;
    Handle<SkillIconView> _skillIconView;
    Handle<SceneObject> _levelTransform;
    Handle<TextLabel> _levelText;
    Color _unavailableSkillLinkColor;
    Color _availableSkillLinkColor;

    std::string _skillId;
    std::vector<Handle<Image>> _skillLinks;
};

struct SkillComboViewModel final : ComponentViewModelBase {
    bool IsTap = false;
    Sprite Icon;
    int Count = 0;
    bool UseCounter = false; ///< One icon and a number, in place of a row of icons.
};

/// One step of the presses that use a skill, such as "Tap, attack, x3".
class SkillComboView final : public ComponentViewBase<SkillComboViewModel> {
private:
    KORVATH_REFLECTED;
    void OnBind() override;
    void CreateIcons();
    void SetLabel() const;
    void CreateImage();

    Handle<TextLabel> _label;
    FraseRef _tapFrase;
    FraseRef _holdFrase;
    TemplateRef _icon;
    Handle<SceneObject> _parent;
    Handle<TextLabel> _counter;
    std::string _counterFormat = "x{0}";

    std::vector<Handle<SceneObject>> _icons;
};

} // namespace korvath
