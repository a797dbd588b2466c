/*
 * Keeps one posed model in front of a camera whose target texture can be shown elsewhere. A new
 * character is built switched off and shown by a routine one frame later, which also destroys the
 * models it replaces. The selected preset is held as a bare pointer and read again on reveal and
 * rotation, so it must outlive its time on the stand.
 */
#include "ui/views/skills/unit_stand.h"

#include "engine/animation/animator.h"
#include "engine/content/object_template.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "presentation/animator/abstract_unit_animator.h"
#include "units/factory/unit_preset.h"

#include <algorithm>

namespace korvath {

void UnitStand::Construct(Container& container) {
    _container = &container;
}

void UnitStand::Initialize() {
    _standCamera->Object().SetLocalPosition(_hyperCasualCameraPosition);
    SetActive(false);
}

void UnitStand::SetActive(bool state) {
    _standCamera->Object().SetActive(state);
}

std::shared_ptr<Texture> UnitStand::CurrentTexture() const {
    return _standCamera->target;
}

void UnitStand::SetWatchers(int count) {
    // Clamped so that a surplus removal, 0 - 1, counts as 0 and the next watcher still switches
    // the stand on.
    _watchers = std::max(count, 0);
    Object().SetActive(_watchers > 0);
}

void UnitStand::SetCharacter(const UnitPreset* preset, const Skin& skin) {
    if (!preset || preset == _selectedUnit) {
        return;
    }
    const Handle<SceneObject> model = InstantiateSkin(*preset, skin);
    model->SetActive(false);
    _selectedUnit = preset;
    // Several changes within one frame pile up here: after three, two models wait in the list and
    // the third is in _skin. Stopping the pending routine loses nothing, because its successor
    // takes the whole list.
    if (_skin) {
        _replacedSkins.push_back(_skin);
    }
    _skin = model;
    _swap.Stop();
    _swap = StartUnhosted(RevealNextFrame());
}

Handle<SceneObject> UnitStand::InstantiateSkin(const UnitPreset& preset, const Skin& skin) const {
    const auto animator = skin.skin->Instantiate<AbstractUnitAnimator>(
        {.parent = Object(), .container = _container.Get()});
    // A negative index leaves the model with the look it was instantiated with.
    if (skin.skinIndex >= 0) {
        animator->SelectSkin(skin.skinIndex);
    }
    const UnitStandAnimationConfig& stand = preset.standConfig;
    SceneObject& model = animator->Object();
    model.SetLocalTransform(stand.standPosition, Euler(stand.standRotation), stand.standScale);
    model.Get<Animator>()->SetUsesRealTime(true);
    model.SetLayerRecursively(Layer::Named("Player"));
    return model;
}

Routine UnitStand::RevealNextFrame() {
    co_await NextFrame();
    for (const Handle<SceneObject>& replaced : std::exchange(_replacedSkins, {})) {
        replaced->SetActive(false);
        replaced->Destroy();
    }
    _skin->SetActive(true);
    // Only now, since an animator that is switched off forgets its triggers.
    const int idle = _selectedUnit->standConfig.idle;
    _skin->Get<AbstractUnitAnimator>()->SetStyles(idle, idle, _weaponStyle, true);
}

void UnitStand::RotateCharacter(float degrees) {
    if (_skin) {
        const float ahead = _selectedUnit->standConfig.standRotationAxisOffset;
        // The pivot lies ahead of the model and turns with it, so repeated calls share one axis.
        // With an offset of 0.5, a half turn moves the model 1 unit forward, facing back.
        _skin->RotateAround(_skin->Position() + _skin->Forward() * ahead, axis::Up, degrees);
    }
}

void UnitStand::ResetRotation() {
    if (_skin) {
        _skin->SetRotation(Quat());
    }
}

KORVATH_DESCRIBE(UnitStand) {
    type.Field("standCamera", &Self::_standCamera)
        .Field("weaponStyle", &Self::_weaponStyle)
        .Field("hyperCasualCameraPosition", &Self::_hyperCasualCameraPosition)
        .Inject(&Self::Construct);
}

} // namespace korvath
