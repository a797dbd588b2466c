/*
 * Registers the label settings for reflection: each string is the name under which a member is
 * known, so a member can be renamed without changing that name if its string is kept. The type is
 * also marked copyable.
 */
#include "combat/messages/message_view_settings.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(MessageViewSettings) {
    type.Copyable()
        .Field("textColor", &Self::textColor)
        .Field("outlineColor", &Self::outlineColor)
        .Field("messageFormat", &Self::messageFormat)
        .Field("lifetime", &Self::lifetime)
        .Field("size", &Self::size)
        .Field("rotation", &Self::rotation)
        .Field("moveOffset", &Self::moveOffset)
        .Field("moveHorizontalRotations", &Self::moveHorizontalRotations)
        .Field("sizeCurve", &Self::sizeCurve)
        .Field("moveCurve", &Self::moveCurve)
        .Field("rotateCurve", &Self::rotateCurve);
}

} // namespace korvath
