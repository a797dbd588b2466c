/*
 * Builds the scrolling skill tree from the view model's tiers. Create() clears the old objects,
 * places the slots tier by tier from left to right, joins them with links, and then derives the
 * content width, the arrows and the count label. Slots are created through their view models, and
 * each bound slot writes its view back there, which is how later tiers and the links find the
 * positions of earlier slots. _skillsWidth is computed once per build and shared by the sizing and
 * arrow code.
 */
#include "ui/views/skills/skill_tree.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/scroll_area.h"
#include "engine/content/object_template.h"
#include "ui/bindings/describe_bindings.h"
#include "utility/localization/localized_frases_database.h"

#include <algorithm>
#include <stdexcept>

namespace korvath {
namespace {

/// How near to an end, as a share of the whole way, the content counts as being there.
constexpr float ScrollEnd = 0.02f;

// Anchors and pivot share one point, so a position runs from the middle of the parent's left edge
// to the middle of the object's own left edge. Slots and links both use it, which lets links be
// computed from slot positions.
RectTransform& PlaceFromLeftMiddle(const SceneObject& object, Vec2 position) {
    const Vec2 leftMiddle(0.0f, 0.5f);
    RectTransform& rect = *object.Get<RectTransform>();
    rect.SetAnchors(leftMiddle, leftMiddle);
    rect.SetPivot(leftMiddle);
    rect.SetAnchoredPosition(position);
    return rect;
}

Vec2 PositionOf(const SkillView& slot) {
    return slot.Object().Get<RectTransform>()->AnchoredPosition();
}

} // namespace

// Builds a new list on each call. It shares the slot models with Skills and does not copy them.
SkillTreeViewModel::Tier SkillTreeViewModel::AllSlots() const {
    Tier slots;
    for (const Tier& tier : Skills) {
        slots.insert(slots.end(), tier.begin(), tier.end());
    }
    return slots;
}

// The raw pointer outlives the temporary list because Skills still owns the slot. Do not keep it
// across a change to Skills.
SkillViewModel* SkillTreeViewModel::FindSlot(std::string_view skillId) const {
    for (const std::shared_ptr<SkillViewModel>& slot : AllSlots()) {
        if (slot->SkillId.Value() == skillId) {
            return slot.get();
        }
    }
    return nullptr;
}

int SkillTreeViewModel::CountObtained() const {
    return static_cast<int>(std::ranges::count_if(
        AllSlots(), [](const auto& slot) { return slot->IsObtained.Value(); }));
}

void SkillTreeView::OnBind() {
    _skillDetails->Bind(ViewModel().SkillDetailsViewModel);
    Disposables += ViewModel().UpdateSkillTree.Subscribe([this] { Create(); });
    Disposables += ViewModel().RecalculateSize.Subscribe([this] { UpdateViewSize(); });
    Disposables += _scrollView->Scrolled.Subscribe([this](Vec2) { UpdateArrows(); });
    // The count is written by code, so it is written again in a newly chosen language.
    if (const AssetRef<LocalizedFrasesDatabase> phrases = LocalizedFrasesDatabase::Main()) {
        Disposables += phrases->OnSetLanguage().Subscribe(
            [this] { UpdateSkillsCountLabel(ViewModel().CountObtained()); });
    }
}

// Both stay off until UpdateArrows() decides from real sizes, on a build or on scrolling.
void SkillTreeView::OnEnable() {
    _leftScrollArrow->SetActive(false);
    _rightScrollArrow->SetActive(false);
}

// The order matters: links need both of their slots placed, the view size needs _skillsWidth, and
// the arrows need that width too.
void SkillTreeView::Create() {
    RefreshSkillsView();
    const std::vector<Tier>& tiers = ViewModel().Skills;
    float x = _initialHorizontalOffset;
    for (std::size_t index = 0; index < tiers.size(); ++index) {
        CreateSkillSlotsForTier(index, x);
        // No gap is added after the last tier, so x ends as the left edge of that tier. An initial
        // offset of 10 with gaps of 100 and 120 gives tiers at 10, 110 and 230, and 230 goes on to
        // the width.
        if (index + 1 < tiers.size()) {
            x += GetNextTierXOffset(tiers[index], tiers[index + 1]);
        }
    }
    CreateLinks();
    UpdateSkillsAreaWidth(x);
    UpdateViewSize();
    UpdateArrows();
    UpdateSkillsCountLabel(ViewModel().CountObtained());
}

void SkillTreeView::RefreshSkillsView() {
    Clear();
    _scrollView->SetNormalizedPosition(HorizontalAxis, 0.0f);
}

void SkillTreeView::Clear() {
    _views.Clear();
    // The exchange empties _links first, so a rebuild starts from an empty list.
    for (const Handle<SceneObject>& link : std::exchange(_links, {})) {
        link->SetActive(false);
        link->Destroy();
    }
}

// A tier of three on either side decides first, so 1 to 3 and 3 to 3 both use _horizontalOffset3.
// After that 2 to 2 uses _horizontalOffset2 and 1 to 2 uses _horizontalOffset1.
float SkillTreeView::GetNextTierXOffset(const Tier& current, const Tier& next) const {
    if (current.size() == 3 || next.size() == 3) {
        return _horizontalOffset3;
    }
    return current.size() == next.size() ? _horizontalOffset2 : _horizontalOffset1;
}

void SkillTreeView::CreateSkillSlotsForTier(std::size_t tierIndex, float x) {
    const std::vector<Tier>& tiers = ViewModel().Skills;
    const Tier& tier = tiers[tierIndex];
    if (tier.empty()) {
        // This leaves Create() part-way: the slots of earlier tiers already exist, but there are
        // no links yet.
        throw std::invalid_argument("Tier must have at least 1 skill");
    }
    const std::size_t largest = std::ranges::max_element(tiers, {}, &Tier::size)->size();
    // Only a middle-sized tier behind a tier of several slots follows its parents. For sizes 1, 2,
    // 3, 2 the largest is 3: the second tier has a single slot before it and is spread evenly, as
    // is the tier of three, while the last one is aligned.
    const bool followsParents = tierIndex > 0 && tier.size() > 1 && tier.size() < largest &&
                                tiers[tierIndex - 1].size() > 1;

    std::vector<float> heights = SpreadEvenly(tier.size());
    if (followsParents) {
        heights = AlignWithParents(tier, tiers[tierIndex - 1]).value_or(heights);
    }
    for (std::size_t index = 0; index < tier.size(); ++index) {
        CreateSkillSlot(*tier[index], {x, heights[index]});
    }
}

// Centred on zero: a limit of 200 gives -100, 0 and 100 for three slots. A single slot is handled
// apart because count - 1 would be a division by zero.
std::vector<float> SkillTreeView::SpreadEvenly(std::size_t count) const {
    if (count == 1) {
        return {0.0f};
    }
    std::vector<float> heights;
    for (std::size_t index = 0; index < count; ++index) {
        heights.push_back(_verticalLimit * (float(index) / float(count - 1) - 0.5f));
    }
    return heights;
}

// Puts each slot at the mean height of its parents, so parents at -100 and 0 give -50. A slot
// without parents in the previous tier lands at 0. The previous tier must be placed already, since
// its heights are read from the live objects.
std::optional<std::vector<float>> SkillTreeView::AlignWithParents(const Tier& tier,
                                                                  const Tier& previous) const {
    std::vector<float> heights;
    for (const std::shared_ptr<SkillViewModel>& slot : tier) {
        const std::vector<Handle<SkillView>> parents = GetParentSkills(previous, *slot);
        float height = 0.0f;
        for (const Handle<SkillView>& parent : parents) {
            height += PositionOf(*parent).y / float(parents.size());
        }
        const auto overlaps = [&](float taken) {
            // The comparison is strict, so slots exactly the minimum distance apart are accepted.
            // With a minimum of 120, heights of -50 and 50 are too close, and the whole tier falls
            // back to even spreading.
            return std::abs(taken - height) < _minimumSlotDistance;
        };
        if (std::ranges::any_of(heights, overlaps)) {
            return std::nullopt;
        }
        heights.push_back(height);
    }
    return heights;
}

std::vector<Handle<SkillView>> SkillTreeView::GetParentSkills(const Tier& previous,
                                                              const SkillViewModel& slot) {
    std::vector<Handle<SkillView>> parents;
    for (const std::shared_ptr<SkillViewModel>& candidate : previous) {
        if (std::ranges::count(candidate->ChildrenSkills, slot.SkillId.Value()) > 0) {
            // Needs a bound view, which exists because tiers are created in order.
            parents.push_back(candidate->View.Value());
        }
    }
    return parents;
}

void SkillTreeView::CreateSkillSlot(SkillViewModel& slot, Vec2 position) {
    _views.Add(ComponentFactory(), slot, _root->Object());
    // Filled in by SkillView::OnBind, so the slot has to be added and bound before this read.
    SceneObject& object = *slot.ViewObject.Value();
    object.SetName(slot.SkillId.Value());
    PlaceFromLeftMiddle(object, position);
}

void SkillTreeView::CreateLinks() {
    const SkillTreeViewModel& tree = ViewModel();
    for (const std::shared_ptr<SkillViewModel>& slot : tree.AllSlots()) {
        SkillView& parent = *tree.FindSlot(slot->SkillId.Value())->View.Value();
        for (const std::string& childId : slot->ChildrenSkills) {
            // A child id that matches no slot in the tree is skipped and gets no link.
            if (const SkillViewModel* child = tree.FindSlot(childId)) {
                CreateLink(parent, *child->View.Value());
            }
        }
    }
}

// The start and the end are both shifted by _linkOffset, so the length stays the distance between
// the slots: a child 30 to the right and 40 up gives 50. As the pivot is on the left edge, the
// rotation turns the link about its start.
void SkillTreeView::CreateLink(SkillView& parent, const SkillView& child) {
    const Vec2 span = PositionOf(child) - PositionOf(parent);
    const Handle<SceneObject> link = _skillLink->Instantiate({.parent = _linksRoot});
    parent.AddSkillLink(*link);
    PlaceFromLeftMiddle(*link, PositionOf(parent) + Vec2(_linkOffset))
        .SetSizeDelta({Length(span), _linkWidth});
    link->SetLocalEulerAngles({0.0f, 0.0f, SignedAngle(Vec2(1.0f, 0.0f), span)});
    _links.push_back(link);
}

void SkillTreeView::UpdateSkillsAreaWidth(float lastTierX) {
    const CanvasScaler& scaler = *Object().GetInParent<CanvasScaler>();
    const float canvasWidth = RectTransform::RectOf(scaler.Object()).Size().x;
    // Width beyond the reference size is taken off: a border of 300, a last tier at 1000 and a
    // canvas of 2200 against 1920 give 1300 - 280 = 1020. A narrower canvas changes nothing.
    _skillsWidth =
        _rightBorderOffset + lastTierX - std::max(canvasWidth - scaler.referenceSize.x, 0.0f);
    if (_characterDetailsView && !_characterDetailsView->Object().IsActiveSelf()) {
        _skillsWidth -= _characterDetailsView->Size().x;
    }
}

// Starts from _skillsWidth on every call, so repeated recalculations do not add up. With 1020 and
// a closed panel 400 wide, the content becomes 620.
void SkillTreeView::UpdateViewSize() const {
    const bool isPanelClosed = _skillDetailsRectTransform && !_skillDetailsView->IsActiveSelf();
    const float freed = isPanelClosed ? _skillDetailsRectTransform->Size().x : 0.0f;
    _root->SetSize(HorizontalAxis, std::max(_skillsWidth - freed, 0.0f));
}

void SkillTreeView::UpdateArrows() const {
    // An object that is switched off does not follow its anchors.
    _leftScrollArrow->SetActive(true);
    _rightScrollArrow->SetActive(true);
    const float pixels = _rightScrollArrow->Position().x - _leftScrollArrow->Position().x;
    // Dividing by the world scale turns the distance between the arrows into the units of
    // _skillsWidth. The right border is left out, as empty space needs no scrolling.
    const bool fits = pixels / Object().WorldScale().x >= _skillsWidth - _rightBorderOffset;
    const float position = _scrollView->NormalizedPosition().x;
    // The left arrow shows near the right end, from 0.98 on, and the right arrow near the left
    // end, up to 0.02. In between, or when everything fits, both are off.
    _leftScrollArrow->SetActive(!fits && position >= 1.0f - ScrollEnd);
    _rightScrollArrow->SetActive(!fits && position <= ScrollEnd);
}

// The total is counted from the tree, while the obtained number comes from the caller: the bound
// property, or CountObtained() after a build or a language change. Without a phrase, 3 of 12 reads
// "SKILLS 3/12".
void SkillTreeView::UpdateSkillsCountLabel(int obtained) const {
    const FormatArguments counts{obtained, static_cast<int>(ViewModel().AllSlots().size())};
    _skillsCountLabel->SetText(_skillsCountFormat ? Localize(_skillsCountFormat.key, counts)
                                                  : CompositeFormat("SKILLS {0}/{1}", counts));
}

KORVATH_DESCRIBE(SkillTreeViewModel) {
    Bindings(type).Data("ObtainedSkillsCount", &Self::ObtainedSkillsCount);
}

KORVATH_DESCRIBE(SkillTreeView) {
    type.Field("root", &Self::_root)
        .Field("skillsCountLabel", &Self::_skillsCountLabel)
        .Field("skillsCountFormat", &Self::_skillsCountFormat)
        .Field("scrollView", &Self::_scrollView)
        .Field("leftScrollArrow", &Self::_leftScrollArrow)
        .Field("rightScrollArrow", &Self::_rightScrollArrow)
        .Field("linksRoot", &Self::_linksRoot)
        .Field("skillDetailsRectTransform", &Self::_skillDetailsRectTransform)
        .Field("skillDetailsView", &Self::_skillDetailsView)
        .Field("characterDetailsView", &Self::_characterDetailsView)
        .Field("skillDetails", &Self::_skillDetails)
        .Field("skillLink", &Self::_skillLink)
        .Field("linkWidth", &Self::_linkWidth)
        .Field("linkOffset", &Self::_linkOffset)
        .Field("rightBorderOffset", &Self::_rightBorderOffset)
        .Field("initialHorizontalOffset", &Self::_initialHorizontalOffset)
        .Field("horizontalOffset1", &Self::_horizontalOffset1)
        .Field("horizontalOffset2", &Self::_horizontalOffset2)
        .Field("horizontalOffset3", &Self::_horizontalOffset3)
        .Field("verticalLimit", &Self::_verticalLimit)
        .Field("minimumSlotDistance", &Self::_minimumSlotDistance)
        .Setter("ObtainedSkillsCount", &Self::UpdateSkillsCountLabel);
}

} // namespace korvath
