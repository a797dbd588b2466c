#pragma once

#include "combat/counter_reactions/counter_reactions.h"
#include "combat/messages/message_view_settings.h"
#include "engine/animation/humanoid.h"
#include "units/unit.h"

namespace korvath {

class IConfigProviderService;

/// Bit flags. Data gives a name or a list of names.
enum class CombatMessageType {
    None = 0,
    Damage = 1,
    CriticalDamage = 2,
    Heal = 4,
    CriticalHeal = 8,
    Vampirism = 16,
    Focus = 32,
    Evade = 64,
    Block = 128,
    Miss = 256
};

/// Whether every bit of `part` is in `whole`.
bool Covers(CombatMessageType whole, CombatMessageType part);

/// The kind of a message, and the key of the look that such messages get.
struct MessageViewCondition {
    CombatMessageType combatMessageType = CombatMessageType::None;
    UnitType unitReceiver = UnitType::Player;

    /// Not symmetric: a key of several types matches a message of any of them.
    bool Equals(const MessageViewCondition& other) const;
};

struct CombatMessageData {
    MessageViewCondition condition;
    int value = 0;
    Handle<IUnit> handler; ///< To whom it happened.
    Handle<IUnit> sender;

    std::string ToString() const;
};

struct CombatMessageTypeCondition {
    CombatMessageType MessageType = CombatMessageType::None;
    CounterReactionLaunchCondition Condition;
};

struct CombatMessageTypeDecoder {
    std::vector<CombatMessageTypeCondition> Decoders;

    /// That of the first entry that holds; otherwise Damage.
    CombatMessageType GetMessageType(std::span<const DamageAttribute> damageAttributes,
                                     const IUnit& unit) const;
};

struct CombatMessagesViewSettings {
    struct Entry {
        MessageViewCondition key;
        AssetRef<MessageViewSettings> value;
    };

    HumanoidBone spawnLabelOnUnitBone = HumanoidBone::Chest;
    CombatMessageType availableTypes = CombatMessageType::None;
    CombatMessageTypeDecoder typesDecoder;
    AssetRef<MessageViewSettings> defaultView;
    std::vector<Entry> ViewSettingsMap;

    bool IsMessageTypeAllowed(CombatMessageType messageType) const {
        return Covers(availableTypes, messageType);
    }
    /// Null for a message that is not to be shown.
    const MessageViewSettings* GetViewSettings(const MessageViewCondition& condition) const;
};

/// Where the fight reports the numbers and words that float over units.
class ICombatMessagesReceiver {
public:
    virtual ~ICombatMessagesReceiver() = default;
    virtual const Event<const CombatMessageData&>& OnMessageReceived() const = 0;
    virtual void BuildMessage(IUnit& sender, IUnit& handler, CombatMessageType messageType,
                              int eventValue) = 0;
    /// The type is decoded from the attributes and the state of `unit`.
    virtual void BuildMessage(IUnit& sender, IUnit& handler,
                              std::span<const DamageAttribute> damageAttributes, const IUnit& unit,
                              int eventValue) = 0;
};

class CombatMessagesReceiver final : public ICombatMessagesReceiver {
public:
    explicit CombatMessagesReceiver(IConfigProviderService& configProviderService)
        : _configProviderService(configProviderService) {}

    const Event<const CombatMessageData&>& OnMessageReceived() const override {
        return _onMessageReceived;
    }
    void BuildMessage(IUnit& sender, IUnit& handler, CombatMessageType messageType,
                      int eventValue) override;
    void BuildMessage(IUnit& sender, IUnit& handler,
                      std::span<const DamageAttribute> damageAttributes, const IUnit& unit,
                      int eventValue) override;
    void PushMessage(const CombatMessageData& message) { _onMessageReceived.Invoke(message); }
    const CombatMessagesViewSettings& MessagesViewSettings() const;

private:
    IConfigProviderService& _configProviderService;
    Event<const CombatMessageData&> _onMessageReceived;
};

} // namespace korvath
