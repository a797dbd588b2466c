#pragma once

#include "engine/content/asset_ref.h"
#include "engine/core/curve.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

class TextLabel;

/// The root of a hint's template.
class UIHintMessage final : public Component {
public:
    TextLabel& Text() const;

private:
    KORVATH_REFLECTED;
    Handle<TextLabel> _text;
};

/// Short texts that float up from a point of the interface and fade, in game time.
class UIHintService final : public Component {
public:
    /// `position` is a widget's world position. The caller may destroy the message's object to
    /// take it away early, as a window does with its own hints when it closes.
    Handle<UIHintMessage> Show(Vec3 position, std::string text);

private:
    KORVATH_REFLECTED;
    Routine Float(Handle<UIHintMessage> message, Vec3 start);

    Handle<SceneObject> _hintParent;
    TemplateRef _messageTemplate;
    float _hintLifeDuration = 4.0f; ///< Seconds.
    float _moveHeight = 10.0f;      ///< World units, which for the interface are pixels.
    Curve _movementCurve;           ///< Both over the share of its life that has passed.
    Curve _opacityCurve;
};

} // namespace korvath
