/*
 * Shows combat messages that fly along a path fixed in the world. Setup picks the text and a
 * random path, StartMovement starts the timed life, Pose advances world position, turn, size and
 * colour, and OnLateUpdate makes the label follow on the canvas. Setup has to run before
 * StartMovement, which takes the lifetime from the stored settings.
 */
#include "ui/views/battle/combat_messages.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/text/text_label.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/bindings/view_factories.h"
#include "utility/interface/ui_utility.h"
#include "utility/localization/localized_frase.h"
#include "utility/routines/coroutine_extention.h"

namespace korvath {

void CombatMessageView::Setup(const MessageViewSettings& viewSettings, int value,
                              Vec3 worldPosition, Vec3 hitDirection) {
    // Hidden until StartMovement, which also places it, so the label is not drawn where it was
    // built.
    Object().SetActive(false);
    _viewSettings = viewSettings;
    if (_label) {
        // A format that leads to no phrase is used as the text itself.
        const LocalizedFrase* phrase = FraseRef{viewSettings.messageFormat}.Get();
        _label->SetText(
            CompositeFormat(phrase ? phrase->Value() : viewSettings.messageFormat, {value}));
    }
    _startWorldPosition = _calculatedPosition = worldPosition;
    _finalWorldPosition = worldPosition + RandomOffset(hitDirection);
    _finalRotation = Random::Cosmetic().Range(viewSettings.rotation.x, viewSettings.rotation.y);
}

Vec3 CombatMessageView::RandomOffset(Vec3 hitDirection) const {
    Random& random = Random::Cosmetic();
    const Vec4 reach = _viewSettings.moveOffset;
    // One share serves both directions, so distance and height vary together: with a reach of (1,
    // 3, 2, 4) and a share of 0.5, the offset is 2 along the hit and 3 up.
    const float share = random.Value();
    const Vec3 offset = Horizontal(hitDirection) * Lerp(reach.x, reach.y, share) +
                        axis::Up * Lerp(reach.z, reach.w, share);
    const Vec4 turns = _viewSettings.moveHorizontalRotations;
    // Picks one of two angle ranges with an even chance. With (-40, -20, 20, 40), a message leaves
    // to one side or the other, never straight along the hit.
    const Vec2 turn = random.Value() > 0.5f ? Vec2(turns.x, turns.y) : Vec2(turns.z, turns.w);
    return AngleAxis(Lerp(turn.x, turn.y, random.Value()), axis::Up) * offset;
}

void CombatMessageView::StartMovement() {
    Object().SetActive(true);
    // Jumps to the start, because OnLateUpdate covers only `_moveSpeed` in a frame and the label
    // would drift in from elsewhere.
    Object().SetPosition(CanvasPoint());
    const float lifetime =
        Random::Cosmetic().Range(_viewSettings.lifetime.x, _viewSettings.lifetime.y);
    _life.Start(CoroutineExtention::StartLerp(
        lifetime, [this](float progress) { Pose(progress); }, [this] { Object().Destroy(); }));
}

void CombatMessageView::Pose(float progress) {
    const MessageViewSettings& look = _viewSettings;
    _calculatedPosition =
        Lerp(_startWorldPosition, _finalWorldPosition, look.moveCurve.Evaluate(progress));
    Object().SetLocalEulerAngles(
        {0.0f, 0.0f, _finalRotation * Clamp01(look.rotateCurve.Evaluate(progress))});
    Object().SetLocalScale(Vec3(Lerp(look.size.x, look.size.y, look.sizeCurve.Evaluate(progress))));
    if (_label) {
        _label->color = look.textColor.Evaluate(progress);
    }
}

void CombatMessageView::OnLateUpdate() {
    const Vec3 point = CanvasPoint();
    // With a speed of 4, a gap of 10 to a resting point closes in three frames: 4, 4 and 2.
    Object().SetPosition(MoveTowards(Object().Position(), point, _moveSpeed));
    if (_label) {
        // A point behind the camera projects, mirrored, onto the screen.
        _label->SetEnabled(point.z > 0.0f);
    }
}

// Projected anew at each call, so the label keeps to its world point while the camera moves.
Vec3 CombatMessageView::CanvasPoint() const {
    return UiUtility::WorldToUISpace(Object().GetInParent<Canvas>(), _calculatedPosition,
                                     Camera::Main());
}

void CombatMessagesView::CreateComponent(const std::shared_ptr<CombatMessageViewModel>& viewModel) {
    // The new view is not kept, as a message destroys itself at the end of its life.
    ComponentFactory().Build(*viewModel, _labelsParent);
}

KORVATH_DESCRIBE(CombatMessageViewModel) {
    // The bound names are those of the view's methods, which is why `Move` is bound as
    // "StartMovement".
    Bindings(type).Command("Setup", &Self::Setup).Command("StartMovement", &Self::Move);
}

KORVATH_DESCRIBE(CombatMessagesViewModel) {
    Bindings(type).Command("CreateComponent", &Self::CreateMessage);
}

KORVATH_DESCRIBE(CombatMessageView) {
    type.Field("moveSpeed", &Self::_moveSpeed)
        .Field("label", &Self::_label)
        .Method("Setup", &Self::Setup)
        .Method("StartMovement", &Self::StartMovement);
}

KORVATH_DESCRIBE(CombatMessagesView) {
    type.Field("labelsParent", &Self::_labelsParent)
        .Method("CreateComponent", &Self::CreateComponent);
}

} // namespace korvath
