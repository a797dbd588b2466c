/*
 * Joins the on-screen controls to the game: stick and drag go to the input manager and the hero's
 * camera, and the hero's skills get buttons. Enable binds the popup to the present hero, and Tick
 * binds it again when he is replaced or his skills are rebuilt. What becomes of a press comes back
 * as a SkillLaunchResponseSignal, which sets the button's state, cooldown or refusal. Each binding
 * first clears the buttons and subscriptions of the one before.
 */
#include "ui/mediators/battle/input_popup_view_mediator.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/injection/signal_bus.h"
#include "engine/reactive/watch.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "metagame/core/assert_utils.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_manager.h"
#include "presentation/input/input_settings.h"
#include "presentation/input/input_signals.h"
#include "services/development/development_settings.h"
#include "skills/skill_catalogue.h"
#include "skills/traversal/web_zip_skill.h"
#include "ui/views/battle/input_popup.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/unit_factory.h"
#include "units/stats/unit_stats.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

// Matched as text against the family of a skill and the action of a button, so the spelling has to
// agree exactly.
constexpr std::string_view FatalityFamilyName = "Ultimate";
constexpr std::string_view ZipFamilyName = "WebZip";
constexpr std::string_view TravelFamilyName = "WebSwing";
constexpr std::string_view AttackFamilyName = "Attack";

bool IsDirection(std::string_view action) {
    return action == "Up" || action == "Down" || action == "Left" || action == "Right";
}

/// What is printed on the key.
std::string KeyCaption(Key key) {
    constexpr std::pair<Key, std::string_view> shortNames[] = {{Key::None, ""},
                                                               {Key::LeftShift, "Shift"},
                                                               {Key::RightShift, "Shift"},
                                                               {Key::LeftControl, "Ctrl"},
                                                               {Key::RightControl, "Ctrl"},
                                                               {Key::LeftAlt, "Alt"},
                                                               {Key::RightAlt, "Alt"},
                                                               {Key::MouseLeft, "LMB"},
                                                               {Key::MouseRight, "RMB"},
                                                               {Key::MouseMiddle, "MMB"}};
    // Left and right keys share a caption. A key missing from the table shows its own name, except
    // that a digit loses its prefix: "Digit7" becomes "7".
    for (const auto& [named, caption] : shortNames) {
        if (named == key) {
            return std::string(caption);
        }
    }
    const std::string_view name = KeyName(key);
    return std::string(name.starts_with("Digit") ? name.substr(name.size() - 1) : name);
}

void SetState(SkillInputViewModel& button, bool isActive, bool isCoolingDown) {
    button.IsActive.SetValue(isActive);
    button.IsActiveCooldown.SetValue(isCoolingDown);
}

// Takes one step a frame and asks for the time left each time, so it follows the skill's own
// clock. With 2 of 8 seconds left the progress is 0.75. The duration has to be above zero. If no
// time is left at the start, the loop is skipped and the button is active again at once.
Routine CooldownRoutine(Handle<SkillInputViewModel> button, std::function<float()> secondsLeft,
                        float duration) {
    SetState(*button, false, true);
    // The last frame shows the panel full before the button comes back.
    for (float remaining = secondsLeft(); remaining > 0.0f;) {
        remaining = secondsLeft();
        button->SetCooldown.Execute(1.0f - remaining / duration, duration);
        co_await NextFrame();
    }
    SetState(*button, true, false);
}

} // namespace

void InputPopupViewMediator::Initialize() {
    _viewModel = Attach<InputPopupViewModel>(_factory);
    _ticking = Engine::Current().OnPhase(FramePhase::Tick, [this] { Tick(); });
}

void InputPopupViewMediator::Enable() {
    if (_isActive) {
        Disable();
    }
    _viewModel->Show.Execute();
    // Set before the hero is bound, because ConstructSkillButtons reads the variant to decide on
    // the zip button.
    _viewModel->CurrentSkillsViewVariantName.SetValue(
        static_cast<SkillsViewVariantName>(_settings.SkillsViewVariant()));
    _viewModel->IsJoystickStatic.SetValue(_features.IsStaticJoystickEnabled());
    _viewModel->JoystickPosition.SetValue(_settings.JoystickPosition());
    _stick = _viewModel->Direction.Subscribe([this](Vec2 direction) { SetDirection(direction); });
    _steering =
        _signals.Subscribe<DirectionInputSignal>([this](const DirectionInputSignal& signal) {
            _viewModel->SteeredDirection.SetValue(signal.Direction);
        });
    // BindPlayer dereferences the hero, so he has to exist by now. The popup counts as active only
    // after he is bound, which keeps Tick idle until then.
    AssertUtils::NotNull(_units.Player(), "_player");
    BindPlayer();
    _isActive = true;
}

void InputPopupViewMediator::Disable() {
    // The flag is read and cleared in one step, so the camera is released once, however often
    // Disable is called.
    if (std::exchange(_isActive, false)) {
        // The camera would go on turning by the last drag.
        if (const Handle<IThirdPersonCamera> camera = _cameras.PlayerCamera()) {
            camera->SetAxisRotationsInput(Vec2(0.0f));
        }
        _cameras.SetIsControlledByJoystick(false);
    }
    // The stick is let go before the zero is sent, so no later value of it can follow and the last
    // direction does not stay in force.
    _stick.Reset();
    SetDirection(Vec2(0.0f));
    _steering.Reset();
    _viewModel->SteeredDirection.SetValue(Vec2(0.0f));
    UnbindPlayer();
}

void InputPopupViewMediator::Tick() {
    if (!_isActive) {
        return;
    }
    // A rebuilt set of skills is only noted when it is reported and acted on here, because
    // BindPlayer clears the very subscription that reports it. While there is no hero, the old
    // binding stays.
    if (_units.Player() && (_units.Player() != _player || _skillsChanged)) {
        BindPlayer();
    }
    UpdateCameraRotation();
    // Without a keyboard the direction is sent every tick, even when the stick is held still. With
    // one this is skipped, as the idle stick would send its zero over and over.
    if (!_input.IsKeyboard()) {
        SetDirection(_viewModel->Direction.Value());
    }
}

// The order matters: the old binding goes first, _player is set before the buttons are built from
// it, and the buttons exist before the subscriptions that look them up.
void InputPopupViewMediator::BindPlayer() {
    UnbindPlayer();
    _player = _units.Player();
    _skillsChanged = false;
    ConstructSkillButtons();
    _playerSubscriptions +=
        _player->CombatManager().OnBuildComplete().Subscribe([this] { _skillsChanged = true; });
    _playerSubscriptions += _player->Events().Subscribe<SkillLaunchResponseSignal>(
        [this](const SkillLaunchResponseSignal& signal) { HandleResponse(signal); });
    _playerSubscriptions += _player->State().AttackPower().Subscribe(
        [this](float power) { AttackPowerChanged(power); });
    // What a finisher needs changes under the testers' switch that waives the charge.
    _playerSubscriptions += WatchValue(
        *this, [this] { return _attackPower.AttackPowerForUltimate(); },
        [this](int) {
            // The charge has not changed but the need has, so the fill is worked out again. The
            // hero may be gone by now, since this watch lasts until the next unbinding.
            if (_player) {
                AttackPowerChanged(_player->State().AttackPower().Value());
            }
        });
}

void InputPopupViewMediator::UnbindPlayer() {
    // Subscriptions go before the buttons, so no answer arrives while these are being cleared.
    // _player is left alone; BindPlayer replaces it.
    _playerSubscriptions.Clear();
    _viewModel->Clear.Execute();
    _viewModel->Skills.Clear();
    _buttons.clear();
}

void InputPopupViewMediator::ConstructSkillButtons() {
    // The hero needs a preset, and its decoder a set of active skill resources; both are
    // dereferenced unchecked.
    const SkillsResources& resources = *_configs.Require<UnitsSkillsDictionary>()
                                            .GetDecoder(*_player->Stats().Preset())
                                            .activeSkillsResources;
    const bool hasZipButton =
        _viewModel->CurrentSkillsViewVariantName.Value() == SkillsViewVariantName::Orbalt;
    for (const Handle<IActiveSkill>& skill : _player->CombatManager().ActiveSkills().AllSkills()) {
        const std::string& family = skill->Family();
        const SkillResource* resource = resources.GetResource(family);
        // Skills may share a family, and the first with a resource makes the button: two skills of
        // the family "Attack" give one button. The zip family gets its own in one layout only.
        if (resource && !FindButton(family) && (family != ZipFamilyName || hasZipButton)) {
            AddButton(family, resource->icon);
        }
    }
}

void InputPopupViewMediator::AddButton(const std::string& family, const Sprite& icon) {
    const auto button = std::make_shared<SkillInputViewModel>();
    button->Action.SetValue(family);
    button->Icon.SetValue(icon);
    if (_input.IsKeyboard()) {
        button->KeyHint.SetValue(KeyCaption(_inputSettings.keyboardConfig->KeyOf(family)));
    }
    button->IsVisible.SetValue(true);
    // The ultimate starts active only when fully charged: with 60 needed, 59 leaves it inactive
    // and 60 does not. Other families start active. After this, the skills' answers change the
    // state.
    button->IsActive.SetValue(family != FatalityFamilyName ||
                              _player->State().AttackPower().Value() >=
                                  float(_attackPower.AttackPowerForUltimate()));
    button->Press.AddListener(&_input, &IInputManager::Press);
    button->Release.AddListener(&_input, &IInputManager::Release);
    // The popup and _buttons share the model; the entry here adds the cooldown routine that drives
    // it.
    _buttons.emplace_back().model = button;
    _viewModel->Skills.Add(button);
}

// Gives null when no button has the action. The pointer leads into _buttons, so it must not be
// kept past UnbindPlayer.
InputPopupViewMediator::SkillButton* InputPopupViewMediator::FindButton(std::string_view action) {
    const auto found = std::ranges::find_if(_buttons, [action](const SkillButton& button) {
        return button.model->Action.Value() == action;
    });
    return found == _buttons.end() ? nullptr : &*found;
}

// Picks the button that shows a refusal. An action's own button comes first, and a direction gets
// none. Any other action but the zip goes to the attack button if the hero has no enabled skill
// for it, and to none if he has. A zip looks for another button that zips, then falls back on the
// swing. The result may still be null, as the fallback buttons need not exist.
InputPopupViewMediator::SkillButton*
InputPopupViewMediator::AnsweringButton(std::string_view action) {
    if (SkillButton* own = FindButton(action)) {
        return own;
    }
    const auto& skills = _player->CombatManager().ActiveSkills().AllSkills();
    // A disabled skill counts as one he does not have, so its key is answered on the attack
    // button.
    const bool hasAny = std::ranges::any_of(skills, [action](const Handle<IActiveSkill>& skill) {
        return skill->Family() == action && skill->Enabled();
    });
    if (IsDirection(action)) {
        // The keys that steer him are pressed as actions too; they are not skills to refuse.
        return nullptr;
    }
    if (action != ZipFamilyName) {
        // A key of his that no skill of his answers to: the button that every hero has says so,
        // in the middle of the others. What he has but shows no button for starts unseen.
        return hasAny ? nullptr : FindButton(AttackFamilyName);
    }
    for (const Handle<IActiveSkill>& skill : skills) {
        // The type is tested because a skill may zip under another family name. The zip family
        // itself is passed over: its button was already looked for above.
        if (skill->Family() != ZipFamilyName && dynamic_cast<const WebZipSkill*>(skill.Get())) {
            if (SkillButton* zipping = FindButton(skill->Family())) {
                return zipping;
            }
        }
    }
    // With no button that zips, the one that swings or leaps: the other way up and across.
    return FindButton(TravelFamilyName);
}

void InputPopupViewMediator::HandleResponse(const SkillLaunchResponseSignal& signal) {
    SkillButton* button = FindButton(signal.Action);
    if (!button) {
        // A refused zip still answers, on the button that zips too, and a key with no skill of the
        // hero's behind it on the attack button; nothing else of either shows there.
        if (signal.Response == SkillResponseType::StartFailure) {
            if (SkillButton* zipping = AnsweringButton(signal.Action)) {
                zipping->model->Refuse.Execute(signal.Reason);
            }
        }
        return;
    }
    // A launch that works takes away a refusal still on show. The test for a positive duration
    // also keeps the cooldown routine from dividing by zero.
    if (signal.Response == SkillResponseType::SuccessUsage) {
        button->model->ClearRefusal.Execute();
        if (signal.CooldownDuration > 0.0f) {
            button->cooldown.Start(
                CooldownRoutine(button->model.get(), signal.Cooldown, signal.CooldownDuration));
        }
    } else if (signal.Response == SkillResponseType::Available) {
        // The routine is stopped first; left running, it would go on filling the panel of a button
        // that is already back.
        button->cooldown.Stop();
        SetState(*button->model, true, false);
    } else if (signal.Response == SkillResponseType::ErrorCondition) {
        SetState(*button->model, false, false);
    } else if (signal.Response == SkillResponseType::StartFailure) {
        // A refusal shows its reason and leaves the button's state and any running cooldown as
        // they are.
        button->model->Refuse.Execute(signal.Reason);
    }
}

void InputPopupViewMediator::AttackPowerChanged(float attackPower) {
    if (const SkillButton* ultimate = FindButton(FatalityFamilyName)) {
        const auto needed = float(_attackPower.AttackPowerForUltimate());
        // The fill is the charge over the need: 30 of 60 gives 0.5, and a charge above the need
        // gives more than 1. When nothing is needed the panel is full, which also avoids dividing
        // by zero.
        ultimate->model->SetFillProgress.Execute(needed > 0.0f ? attackPower / needed : 1.0f);
    }
}

void InputPopupViewMediator::SetDirection(Vec2 direction) const {
    _input.FireDirectionEvent({direction});
}

void InputPopupViewMediator::UpdateCameraRotation() const {
    if (const Handle<IThirdPersonCamera> camera = _cameras.PlayerCamera()) {
        // The camera turns by its input times the frame's length, which a drag already includes.
        const float frames = Time::Delta() > 0.0f ? Time::Delta() * 60.0f : 1.0f;
        // At 60 frames a second frames is 1; at 30 it is 2, so with a sensitivity of 0 the factor
        // falls from 1 to 0.5 while each frame lasts twice as long. A frame of no length counts as
        // 1, to avoid dividing by zero. The vertical axis is passed on unscaled.
        const float horizontalFactor = (_development.CameraSensitivity() + 1.0f) / frames;
        camera->SetAxisRotationsInput(_viewModel->Rotation.Value() * Vec2(horizontalFactor, 1.0f));
    }
    // Reported on each active tick, even when there is no camera to turn.
    _cameras.SetIsControlledByJoystick(_viewModel->IsScreenTouched.Value());
}

} // namespace korvath
