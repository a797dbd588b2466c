/*
 * Creates a hint from the template, then lets a coroutine move and fade it frame by frame until
 * its time is up and destroy it. The caller and the coroutine hold handles to the same message, so
 * either may end it.
 */
#include "services/hints/ui_hint_service.h"

#include "engine/canvas/text/text_label.h"
#include "engine/content/object_template.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace korvath {

TextLabel& UIHintMessage::Text() const {
    return *_text;
}

Handle<UIHintMessage> UIHintService::Show(Vec3 position, std::string text) {
    const Handle<UIHintMessage> message =
        _messageTemplate->Instantiate<UIHintMessage>({.parent = _hintParent});
    message->Text().SetText(std::move(text));
    StartRoutine(Float(message, position));
    return message;
}

Routine UIHintService::Float(Handle<UIHintMessage> message, Vec3 start) {
    // The handle is tested again after each wait, because the message may have been destroyed
    // meanwhile. A duration of 0 or less skips the loop, so the division below never meets it.
    for (float time = 0.0f; message && time < _hintLifeDuration; time += Time::Delta()) {
        const float life = time / _hintLifeDuration;
        // Clamping keeps the hint within its height: with 10 units, a curve value of 0.5 lifts it
        // by 5, and 1.3 by 10.
        const float rise = std::clamp(_movementCurve.Evaluate(life), 0.0f, 1.0f) * _moveHeight;
        message->Object().SetPosition(start + Vec3(0.0f, rise, 0.0f));
        message->Text().color.a = _opacityCurve.Evaluate(life);
        co_await NextFrame();
    }
    if (message) {
        message->Object().Destroy();
    }
}

KORVATH_DESCRIBE(UIHintMessage) {
    type.Field("text", &Self::_text);
}

KORVATH_DESCRIBE(UIHintService) {
    type.Field("hintParent", &Self::_hintParent)
        .Field("messageTemplate", &Self::_messageTemplate)
        .Field("hintLifeDuration", &Self::_hintLifeDuration)
        .Field("moveHeight", &Self::_moveHeight)
        .Field("movementCurve", &Self::_movementCurve)
        .Field("opacityCurve", &Self::_opacityCurve);
}

} // namespace korvath
