// Bones, skins and visibility.

#include "engine/animation/animator.h"
#include "engine/render/effects/outline.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/animator/abstract_unit_animator.h"
#include "presentation/animator/unit_animator_utility.h"
#include "units/contracts/unit_presentation.h"
#include "units/unit.h"
#include "utility/pools/effect_pool.h"

namespace korvath {

bool AbstractUnitAnimator::ApplyRootMotion() const {
    // Reads false until the animator is initialised, whereas the setter below goes to the
    // component directly and so does not wait for that.
    return Anim() && Anim()->ApplyRootMotion();
}

void AbstractUnitAnimator::SetApplyRootMotion(bool apply) {
    if (const Handle<Animator> animator = Object().Get<Animator>()) {
        animator->SetApplyRootMotion(apply);
    }
}

Vec3 AbstractUnitAnimator::BodyPosition() const {
    const Handle<SceneObject> chest = GetBone(HumanoidBone::UpperChest);
    // Models without an upper chest, mapped or real, use the object's own position, so effects at
    // the body always have a place.
    return chest ? chest->Position() : Object().Position();
}

Vec3 AbstractUnitAnimator::FootPosition() const {
    constexpr float AnkleHeight = 0.13f;
    // The height grows with the model's vertical scale: 0.13 above the object at scale 1, and 0.26
    // at scale 2.
    return Object().Position() + axis::Up * AnkleHeight * Object().LocalScale().y;
}

Vec3 AbstractUnitAnimator::RootPosition() const {
    // Without a ready animator the object stands in for the root, and DeltaPosition below reports
    // no movement.
    return Anim() ? Anim()->RootPosition() : Object().Position();
}

Vec3 AbstractUnitAnimator::DeltaPosition() const {
    return Anim() ? Anim()->DeltaPosition() : Vec3();
}

// The animator's own bone has priority, so an entry in the map matters only for a bone that the
// animator does not give. The component is fetched directly and not through Anim(), so the lookup
// does not depend on initialisation.
Handle<SceneObject> AbstractUnitAnimator::GetBone(HumanoidBone bone) const {
    const Handle<Animator> animator = Object().Get<Animator>();
    if (const Handle<SceneObject> found = animator ? animator->GetBone(bone) : nullptr) {
        return found;
    }
    const auto mapped = bonesMap.find(bone);
    return mapped == bonesMap.end() ? nullptr : mapped->second;
}

Handle<SceneObject> AbstractUnitAnimator::GetBone(std::string_view customBone) const {
    const Handle<SceneObject> byPath = Object().Find(customBone);
    return byPath ? byPath : Object().FindDescendant(customBone);
}

// With three variants and index 1, the second is switched on and the other two off. An index that
// matches none, such as -1, switches all of them off and leaves the remembered skin unchanged.
void AbstractUnitAnimator::SelectSkin(int index) {
    for (std::size_t variant = 0; variant < skinVariants.size(); ++variant) {
        const Handle<SceneObject> skin = skinVariants[variant];
        const bool isChosen = std::cmp_equal(variant, index);
        if (skin) {
            skin->SetActive(isChosen);
        }
        if (isChosen) {
            // An empty slot, or a variant without the renderer on its own object, clears the
            // remembered skin; SelectedSkin then searches the children again.
            _selectedSkin = skin ? skin->Get<SkinnedMeshRenderer>() : nullptr;
        }
    }
    // Must come after the loop, because the list is to reflect which variants are now active.
    CollectActiveRenderers();
}

Handle<SkinnedMeshRenderer> AbstractUnitAnimator::SelectedSkin() {
    // Searched for on first need and then kept until SelectSkin changes it or the handle becomes
    // empty.
    if (!_selectedSkin) {
        _selectedSkin = Object().GetInChildren<SkinnedMeshRenderer>();
    }
    return _selectedSkin;
}

std::vector<Handle<SkinnedMeshRenderer>> AbstractUnitAnimator::SelectedSkins() const {
    return Object().GetAllInChildren<SkinnedMeshRenderer>();
}

void AbstractUnitAnimator::SetElementState(AvatarMeshElement element, bool state) {
    // Several containers may share a type, and all of them are switched; GetElementContainer
    // returns just the first.
    for (const AvatarElementContainer& container : elementContainers) {
        if (container.type == element) {
            container.element->SetActive(state);
        }
    }
}

AvatarElementContainer* AbstractUnitAnimator::GetElementContainer(AvatarMeshElement element) {
    const auto container =
        std::ranges::find(elementContainers, element, &AvatarElementContainer::type);
    // The pointer leads into the vector itself, so it holds only until elementContainers is
    // resized or reassigned.
    return container == elementContainers.end() ? nullptr : &*container;
}

void AbstractUnitAnimator::SetOutline(bool isEnabled) {
    if (const Handle<Outline> outline = Object().Get<Outline>()) {
        // The overlay is zeroed whether the outline is being switched on or off; only the
        // highlight follows the argument.
        outline->overlay = 0.0f;
        outline->highlighted = isEnabled;
    }
}

void AbstractUnitAnimator::CollectActiveRenderers() {
    _activeRenderers = Object().GetAllInChildren<Renderer>();
    // An effect on a bone is only on loan from its pool.
    std::erase_if(_activeRenderers, [](const Handle<Renderer>& renderer) {
        return static_cast<bool>(renderer->Object().GetInParent<EffectPoolableElement>());
    });
}

// Needs a unit, since _unit is used here without a check. It works on the list last collected, so
// a renderer added afterwards is not touched until the next collection.
void AbstractUnitAnimator::ShowAttributes() {
    const bool invisible = _unit->Has(attr::Invisible);
    _invisible.SetValue(invisible);
    for (const Handle<Renderer>& renderer : _activeRenderers) {
        // A weapon that has been dropped is no longer the unit's to hide.
        if (renderer && renderer->Object().IsInside(Object())) {
            renderer->SetEnabled(!invisible);
        }
    }
    if (const Handle<IBlobShadow> shadow = _unit->Shadow()) {
        // The shadow has more reasons to vanish than the body: a visible unit in the air keeps its
        // renderers enabled but loses its shadow.
        shadow->ChangeVisibility(!_unit->Attributes().HasAny(
            {attr::Invisible, attr::InAir, attr::WallRunning, attr::BeginWallRunning}));
    }
    SetAnimatorBool(UnitAnimatorUtility::CrouchAnimationKey, _unit->Has(attr::Crouch));
}

} // namespace korvath
