/*
 * Feeds two battle popups from events elsewhere in the game: a combat message becomes a label view
 * model of its own, while combo events are passed on as bare commands. Initialize attaches the
 * view model that Enable shows, so it has to run first. With its feature switched off a popup is
 * still shown, but nothing is subscribed. The switch is read in Enable, so a change takes effect
 * the next time the popup is enabled.
 */
#include "ui/mediators/battle/combat_feedback_mediators.h"

#include "combat/messages/combat_messages.h"
#include "levels/combo_meter_info_provider.h"
#include "metagame/configuration/game_features_configuration.h"
#include "ui/views/battle/combat_messages.h"
#include "ui/views/battle/combo_meter.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_animator.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {

void CombatMessagesViewMediator::Initialize() {
    _viewModel = Attach<CombatMessagesViewModel>(_factory);
}

void CombatMessagesViewMediator::Enable() {
    _viewModel->Show.Execute();
    if (_features.IsCombatMessagesFeatureEnabled()) {
        _listening = _receiver.OnMessageReceived().Subscribe(
            [this](const CombatMessageData& data) { HandleMessage(data); });
    }
}

void CombatMessagesViewMediator::HandleMessage(const CombatMessageData& data) const {
    const auto& settings = _configs.Require<CombatMessagesViewSettings>();
    const MessageViewSettings* look = settings.GetViewSettings(data.condition);
    if (!look || !data.handler) {
        return;
    }
    // The centre serves twice: as the end of the direction, and as the label's place when the unit
    // lacks the configured bone.
    const Vec3 centre = data.handler->Body().ColliderCenter();
    const Handle<SceneObject> bone =
        data.handler->Animator().GetBone(settings.spawnLabelOnUnitBone);
    // A projectile can land after whoever fired it is gone.
    const Vec3 direction =
        data.sender ? Normalized(centre - data.sender->Body().ColliderCenter()) : Vec3(0.0f);

    const auto label = std::make_shared<CombatMessageViewModel>();
    // The popup gets the label before Setup and Move run on it, so that whatever it binds to the
    // label can hear them.
    _viewModel->CreateMessage.Execute(label);
    label->Setup.Execute(*look, data.value, bone ? bone->Position() : centre, direction);
    label->Move.Execute();
}

void ComboMeterPopupViewMediator::Initialize() {
    _viewModel = Attach<ComboMeterPopupViewModel>(_factory);
}

void ComboMeterPopupViewMediator::Enable() {
    // Subscriptions pile up in _listening, so a second Enable without this would pass each hit on
    // twice.
    Disable();
    _viewModel->Show.Execute();
    if (_features.IsComboMeterFeatureEnabled()) {
        _listening += _hub.EnemyHit().Subscribe([this] { _viewModel->EnemyHit.Execute(); });
        _listening +=
            _hub.LevelComplete().Subscribe([this] { _viewModel->LevelComplete.Execute(); });
        _listening += _hub.PlayerDamageReceived().Subscribe(
            [this] { _viewModel->PlayerDamageReceived.Execute(); });
    }
}

} // namespace korvath
