#pragma once

#include "ui/views/skills/skill_details.h"

namespace korvath {

class RectTransform;
class ScrollArea;

struct SkillTreeViewModel final : ComponentViewModelBase {
    using Tier = std::vector<std::shared_ptr<SkillViewModel>>;

    /// From the root on. After changing it, execute `UpdateSkillTree`.
    std::vector<Tier> Skills;
    ActionCommand UpdateSkillTree;
    ReactiveProperty<int> ObtainedSkillsCount;
    korvath::SkillDetailsViewModel SkillDetailsViewModel;
    ActionCommand RecalculateSize;
    /// Tells whoever listens, such as the tutorial, the id of the skill that was selected.
    NotifyCommand<std::string> SelectSkillSlot;

    /// Every tier's slots, in order.
    Tier AllSlots() const;
    /// The first with that id, or null.
    SkillViewModel* FindSlot(std::string_view skillId) const;
    int CountObtained() const;
};

/// Lays a hero's skills out in tiers from left to right, and joins each to its children.
///
/// The scroll area must keep the width that it has at the canvas's reference size: on a wider
/// screen the content is narrowed instead.
class SkillTreeView final : public ComponentViewBase<SkillTreeViewModel> {
private:
    KORVATH_REFLECTED;
    using Tier = SkillTreeViewModel::Tier;

    void OnBind() override;
    void OnEnable() override;

    void Create();
    void RefreshSkillsView();
    void Clear();
    float GetNextTierXOffset(const Tier& current, const Tier& next) const;
    void CreateSkillSlotsForTier(std::size_t tierIndex, float x);
    std::vector<float> SpreadEvenly(std::size_t count) const;
    /// Nothing when that would make two slots overlap.
    std::optional<std::vector<float>> AlignWithParents(const Tier& tier,
                                                       const Tier& previous) const;
    static std::vector<Handle<SkillView>> GetParentSkills(const Tier& previous,
                                                          const SkillViewModel& slot);
    void CreateSkillSlot(SkillViewModel& slot, Vec2 position);
    void CreateLinks();
    void CreateLink(SkillView& parent, const SkillView& child);

    void UpdateSkillsAreaWidth(float lastTierX);
    void UpdateViewSize() const;
    void UpdateArrows() const;
    void UpdateSkillsCountLabel(int obtained) const;

    Handle<RectTransform> _root;
    Handle<TextLabel> _skillsCountLabel;
    FraseRef _skillsCountFormat; ///< Optional.
    Handle<ScrollArea> _scrollView;
    Handle<SceneObject> _leftScrollArrow;
    Handle<SceneObject> _rightScrollArrow;
    Handle<SceneObject> _linksRoot;
    Handle<RectTransform> _skillDetailsRectTransform; ///< Optional.
    Handle<SceneObject> _skillDetailsView;
    Handle<RectTransform> _characterDetailsView; ///< Optional.
    Handle<SkillDetailsView> _skillDetails;
    TemplateRef _skillLink;
    float _linkWidth = 8.0f;
    Vec3 _linkOffset{0.0f}; ///< From a slot's left edge to where its links start.
    float _rightBorderOffset = 0.0f;
    float _initialHorizontalOffset = 0.0f;
    float _horizontalOffset1 = 0.0f; ///< Between tiers of different sizes.
    float _horizontalOffset2 = 0.0f; ///< Between tiers of one size.
    float _horizontalOffset3 = 0.0f; ///< Beside a tier of three.
    float _verticalLimit = 0.0f;     ///< From the lowest slot of a tier to the highest.
    float _minimumSlotDistance = 0.0f;

    ChildViews _views;
    std::vector<Handle<SceneObject>> _links;
    float _skillsWidth = 0.0f;
};

} // namespace korvath
