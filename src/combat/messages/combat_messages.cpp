/*
 * Turns what happens in a fight into messages and chooses how they look. A message type is either
 * given or decoded from the damage attributes; both overloads of BuildMessage end in PushMessage,
 * which invokes the event for its listeners. The view settings are a separate lookup, by the
 * condition that a message carries.
 */
#include "combat/messages/combat_messages.h"

#include "engine/reflection/describe.h"
#include "utility/configuration/config_provider_service.h"

#include <fmt/format.h>

namespace korvath {

// Looks for bits of `part` that `whole` lacks. With a whole of 3, part 2 leaves 0 and is covered,
// while part 4 leaves 4 and is not. None has no bits, so it is always covered.
bool Covers(CombatMessageType whole, CombatMessageType part) {
    return (static_cast<int>(part) & ~static_cast<int>(whole)) == 0;
}

bool MessageViewCondition::Equals(const MessageViewCondition& other) const {
    return Covers(combatMessageType, other.combatMessageType) && unitReceiver == other.unitReceiver;
}

std::string CombatMessageData::ToString() const {
    return fmt::format("{0} handle {1} with value {2}", EnumName(condition.unitReceiver),
                       EnumName(condition.combatMessageType), value);
}

CombatMessageType
CombatMessageTypeDecoder::GetMessageType(std::span<const DamageAttribute> damageAttributes,
                                         const IUnit& unit) const {
    // The order of the entries matters: a broad condition placed early hides the narrower ones
    // after it.
    for (const CombatMessageTypeCondition& decoder : Decoders) {
        if (decoder.Condition.CanRun(unit, damageAttributes)) {
            return decoder.MessageType;
        }
    }
    return CombatMessageType::Damage;
}

const MessageViewSettings*
CombatMessagesViewSettings::GetViewSettings(const MessageViewCondition& condition) const {
    // A type that is not allowed gives null; an allowed one without a matching entry falls through
    // to the default view.
    if (!IsMessageTypeAllowed(condition.combatMessageType)) {
        return nullptr;
    }
    for (const Entry& entry : ViewSettingsMap) {
        // The entry's key must be on the left. A key of Damage and CriticalDamage covers a Damage
        // message, but not the other way round. The first match wins.
        if (entry.key.Equals(condition)) {
            return entry.value.Get();
        }
    }
    return defaultView.Get();
}

void CombatMessagesReceiver::BuildMessage(IUnit& sender, IUnit& handler,
                                          CombatMessageType messageType, int eventValue) {
    // The team comes from the handler, so views are keyed by whom it happened to, not by who
    // caused it.
    PushMessage({{messageType, handler.Team()}, eventValue, handler, sender});
}

void CombatMessagesReceiver::BuildMessage(IUnit& sender, IUnit& handler,
                                          std::span<const DamageAttribute> damageAttributes,
                                          const IUnit& unit, int eventValue) {
    BuildMessage(sender, handler,
                 MessagesViewSettings().typesDecoder.GetMessageType(damageAttributes, unit),
                 eventValue);
}

const CombatMessagesViewSettings& CombatMessagesReceiver::MessagesViewSettings() const {
    // Asked for on each call; nothing is cached here.
    return _configProviderService.Require<CombatMessagesViewSettings>();
}

KORVATH_ENUM(CombatMessageType, None, Damage, CriticalDamage, Heal, CriticalHeal, Vampirism, Focus,
             Evade, Block, Miss);

KORVATH_DESCRIBE(MessageViewCondition) {
    type.Field("combatMessageType", &Self::combatMessageType)
        .Field("unitReceiver", &Self::unitReceiver);
}

KORVATH_DESCRIBE(CombatMessageTypeCondition) {
    type.Field("MessageType", &Self::MessageType).Field("Condition", &Self::Condition);
}

KORVATH_DESCRIBE(CombatMessageTypeDecoder) {
    type.Field("Decoders", &Self::Decoders);
}

KORVATH_DESCRIBE_AS(CombatMessagesViewSettings::Entry, "MessageViewEntry") {
    type.Field("key", &Self::key).Field("value", &Self::value);
}

KORVATH_DESCRIBE(CombatMessagesViewSettings) {
    type.Field("spawnLabelOnUnitBone", &Self::spawnLabelOnUnitBone)
        .Field("availableTypes", &Self::availableTypes)
        .Field("typesDecoder", &Self::typesDecoder)
        .Field("defaultView", &Self::defaultView)
        .Field("ViewSettingsMap", &Self::ViewSettingsMap);
}

} // namespace korvath
