#include "fighter.h"

#include "../game_view.h"
#include "../hands.h"
#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_settings.h"
#include "skills/traversal/web_zip_skill.h"
#include "skills/web/throw/web_throw_skill.h"
#include "skills/web/web_skill_launcher.h"
#include "skills/web/web_yank_skill.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

// Metres.
constexpr float StrikingDistance = 2.6f;
constexpr float ThreatDistance = 3.5f;
constexpr float SwingingDistance = 28.0f;
constexpr float LevelWithEnemy = 2.5f;
/// With no enemy nearer, he may leave the fight for a climb.
constexpr float QuietDistance = 12.0f;
/// Near enough to a place headed for.
constexpr float CornerReach = 2.0f;

constexpr int ReactionFrames = 18;

/// What a strand leaves its target; the content names it.
constexpr UnitAttribute Tangled{"Tangled"};
constexpr int StuckCheckFrames = 90;
/// Of the presses in a pattern for one skill, after which it is left alone.
constexpr int MostTries = 12;

Handle<IUnit> Nearest(const UnitList& units, Vec3 position) {
    const auto nearest = std::ranges::min_element(
        units, {}, [position](Handle<IUnit> unit) { return Distance(unit->Position(), position); });
    return nearest != units.end() ? *nearest : nullptr;
}

bool IsBasicMove(std::string_view family) {
    return family == "Attack" || family == "Evade" || family == "WebSwing" || family == "WebZip";
}

} // namespace

void Fighter::Play(const IUnit& hero) {
    if (_triesEverySkill) {
        WatchSkills(hero);
        const bool isWaiting =
            !_pattern.empty() && _pattern.front().afterSkill && hero.Has(attr::UsingSkill);
        if (!_pattern.empty() && !isWaiting && --_pattern.front().framesBefore <= 0) {
            Press(_pattern.front().action, _pattern.front().heldFrames);
            _pattern.erase(_pattern.begin());
        }
    }
    const UnitList enemies = game_view::LivingEnemies();
    const Handle<IUnit> enemy = Nearest(enemies, hero.Position());
    const bool isQuiet = !enemy || Distance(enemy->Position(), hero.Position()) > QuietDistance;
    if (_climber.Play(hero, isQuiet)) {
        return;
    }
    StrikeFromTheAir(hero, enemy.Get());
    if (_isEvading && TryEvade(hero, enemies)) {
        return;
    }
    const Vec3 goal = enemy ? enemy->Position() : game_view::MissionPosition();
    const Vec3 offset = goal - hero.Position();
    if (Length(Horizontal(offset)) > StrikingDistance || offset.y < -LevelWithEnemy) {
        // Some skills start only at an enemy farther off, or with nobody near.
        if (_triesEverySkill && --_framesUntilBlow <= 0 && !hero.Has(attr::UsingSkill) &&
            _random.Value() < 0.3f && TryUnusedSkill(hero, enemy.Get(), false)) {
            _framesUntilBlow = 30;
        }
        Travel(hero, goal);
    } else if (enemy) {
        Fight(hero, *enemy);
    } else {
        Steer({});
    }
}

void Fighter::Travel(const IUnit& hero, Vec3 goal) {
    NoticeBeingStuck(hero, goal);
    if (_detourFrames > 0 && _detourTo) {
        // Until he is back on the streets, or there.
        _pathfinder.NextCorner(hero.Position(), goal);
        const Vec3 back = Horizontal(*_detourTo - hero.Position());
        if (_pathfinder.IsOnStreets() || Length(back) < CornerReach) {
            _detourFrames = 0;
            _framesTravelled = 0;
        }
        _detour = back;
    }
    if (_detourFrames > 0) {
        // Gains are counted afresh from where the detour left him, which may be farther than he
        // ever was: else the way back to where he had been would count as no gain, and send him
        // off again.
        if (--_detourFrames == 0) {
            _framesTravelled = 0;
        }
        Steer(_detour);
        return;
    }
    const Vec3 leg = Horizontal(_pathfinder.NextCorner(hero.Position(), goal) - hero.Position());
    Steer(leg);
    TurnCameraAlong(leg);
    KickOnArrival(hero, goal);

    // A swing carries him the way that the camera looks, so it is begun only along the way, and
    // let go of once it has carried him off it.
    constexpr float AlongTheWay = 0.8f;
    constexpr float OffTheWay = 0.3f;
    const Vec2 look = game_view::Resolve<ICameraManager>().PlayerCamera()->Forward();
    const Vec3 ahead = Normalized(leg);
    const bool isLookingAlong = ahead.x * look.x + ahead.z * look.y > AlongTheWay;
    const Vec3 flight = Horizontal(hero.Body().Velocity());
    const bool isCarriedOff = Length(flight) > 3.0f && Dot(Normalized(flight), ahead) < OffTheWay;
    const bool isWorthSwinging =
        Length(leg) > SwingingDistance && !hero.State().IsWallRunning() && isLookingAlong;
    if ((!isWorthSwinging && Length(leg) < SwingingDistance / 2.0f) || isCarriedOff) {
        _hands.SetKey(KeyOf("WebSwing"), false);
    }
    if (--_framesUntilSwing <= 0 && (isWorthSwinging || hero.State().IsSitting())) {
        const int heldFrames = isWorthSwinging ? 80 : 2;
        Press("WebSwing", heldFrames);
        _framesUntilSwing = heldFrames + 15;
    }
}

void Fighter::KickOnArrival(const IUnit& hero, Vec3 goal) {
    // The kick starts a quarter of a second into the hold, by when a swing has brought him this
    // much nearer, and it reaches 4.5 m.
    constexpr float KickFrom = 7.5f;
    constexpr float KickUntil = 5.0f;
    constexpr int FramesBetweenKicks = 60;
    _framesUntilKick = std::max(_framesUntilKick - 1, 0);
    const float distance = Distance(goal, hero.Position());
    const bool isComingIn = distance < std::exchange(_lastGoalDistance, distance);
    if (_framesUntilKick == 0 && hero.Has(attr::InAir) && isComingIn && distance < KickFrom &&
        distance > KickUntil) {
        Press("Attack", 25);
        _framesUntilKick = FramesBetweenKicks;
    }
}

void Fighter::NoticeBeingStuck(const IUnit& hero, Vec3 goal) {
    // Checks without getting nearer to the goal, after which the way is taken to be lost.
    constexpr int LostChecks = 4;
    const float distance = Length(Horizontal(goal - hero.Position()));
    if (_framesTravelled == 0 || distance < _nearestToGoal - 2.0f) {
        _nearestToGoal = distance;
        _checksWithoutGain = 0;
    }
    if (++_framesTravelled % StuckCheckFrames != 0) {
        return;
    }
    const Vec3 moved = hero.Position() - std::exchange(_lastCheckedPosition, hero.Position());
    // Running round in circles is as stuck as standing against a wall.
    const bool isLost = ++_checksWithoutGain >= LostChecks;
    if (Length(Horizontal(moved)) < 1.5f || isLost) {
        _checksWithoutGain = 0;
        if (HeadBackToTheStreets(hero)) {
            return;
        }
        const Vec2 aside = Normalized(_random.InsideUnitCircle());
        _detour = {aside.x, 0.0f, aside.y};
        _detourTo.reset();
        _detourFrames = _random.Range(25, 70);
        Press("WebSwing");
    }
}

bool Fighter::HeadBackToTheStreets(const IUnit& hero) {
    // Farther back than this, the place is from another part of the city.
    constexpr float FarthestBack = 60.0f;
    constexpr int LongestWayBack = 300;
    const std::optional<Vec3> street = _pathfinder.LastKnownStreet();
    const bool isOffTheStreets = !_pathfinder.IsOnStreets() || hero.State().IsWallRunning();
    const float back = street ? Length(Horizontal(*street - hero.Position())) : 0.0f;
    // If the way back got him nowhere either, the next try is aside.
    const bool wasHeadingBack = std::exchange(_wasHeadingBack, false);
    if (!isOffTheStreets || !street || back < CornerReach || back > FarthestBack ||
        wasHeadingBack) {
        return false;
    }
    _wasHeadingBack = true;
    _detourTo = street;
    _detour = Horizontal(*street - hero.Position());
    _detourFrames = LongestWayBack;
    const Key swing = KeyOf("WebSwing");
    // A wall run begun with the key held ends when it is let go; otherwise a press jumps, off the
    // wall or over whatever held him.
    if (_hands.IsDown(swing)) {
        _hands.SetKey(swing, false);
    } else {
        Press("WebSwing");
    }
    return true;
}

void Fighter::Fight(const IUnit& hero, const IUnit& enemy) {
    _framesTravelled = 0;
    const Vec3 offset = Horizontal(enemy.Position() - hero.Position());
    const bool isInReach = Length(offset) < StrikingDistance * 0.6f;
    Steer(isInReach && !hero.Has(attr::UsingSkill) ? Vec3() : offset);
    // An enemy thrown up is worth jumping after at once.
    if (enemy.Has(attr::InAir) && !hero.Has(attr::InAir) && _airStrike.action.empty() &&
        !hero.Has(attr::UsingSkill) && _random.Value() < 0.1f) {
        JumpToStrike(enemy);
        return;
    }
    if (--_framesUntilBlow > 0) {
        return;
    }
    _framesUntilBlow = _random.Range(8, 16);
    const float choice = _random.Value();
    // A held strand whirls an enemy who is tied up.
    if (enemy.Has(Tangled) && choice < 0.3f && WebWouldStrike(hero)) {
        Press("Web", 25);
    } else if (enemy.Has(attr::InAir) && choice < 0.3f) {
        // A strand slams an enemy in the air down, from the air.
        if (hero.Has(attr::InAir)) {
            Press(WebWouldStrike(hero) ? "Web" : "Attack");
        } else {
            JumpToStrike(enemy);
        }
    } else if (choice < 0.04f) {
        JumpToStrike(enemy);
    } else if (_triesEverySkill && choice < 0.6f && TryUnusedSkill(hero, &enemy, true)) {
        _framesUntilBlow = 30;
    } else if (choice < 0.25f) {
        UseAnotherSkill(hero);
    } else {
        Press("Attack");
    }
}

void Fighter::UseAnotherSkill(const IUnit& hero) {
    std::vector<Handle<IActiveSkill>> ready = hero.CombatManager().ActiveSkills().AllSkills();
    std::erase_if(ready, [this](Handle<IActiveSkill> skill) {
        const bool isPlainPress =
            IsBasicMove(skill->Family()) && skill->UseTrigger() != ButtonState::HOLD;
        const bool leavesTheFight = dynamic_cast<const WebZipSkill*>(skill.Get()) != nullptr;
        return isPlainPress || leavesTheFight || skill->Cooldown() > 0.0f ||
               KeyOf(skill->Family()) == Key::None;
    });
    if (!WebWouldStrike(hero)) {
        std::erase_if(ready, [](Handle<IActiveSkill> skill) { return skill->Family() == "Web"; });
    }
    if (ready.empty()) {
        Press("Attack");
        return;
    }
    const IActiveSkill& skill = *ready[_random.Index(ready.size())];
    _framesUntilBlow = 30;
    Press(skill.Family(), skill.UseTrigger() == ButtonState::HOLD ? 25 : 2);
}

void Fighter::WatchSkills(const IUnit& hero) {
    if (_watchedHero.Get() == &hero) {
        return;
    }
    _watchedHero = Handle<IUnit>(const_cast<IUnit&>(hero));
    _skillStarts = const_cast<IUnit&>(hero).Events().Subscribe<SkillStartSignal>(
        [this](const SkillStartSignal& signal) { _usedSkills.insert(signal.Skill->Key()); });
}

bool Fighter::TryUnusedSkill(const IUnit& hero, const IUnit* enemy, bool isFighting) {
    const std::vector<Handle<IActiveSkill>> skills =
        hero.CombatManager().ActiveSkills().AllSkills();
    std::vector<Handle<IActiveSkill>> unused;
    for (const Handle<IActiveSkill>& skill : skills) {
        if (!_usedSkills.contains(skill->Key()) && skill->Enabled() &&
            KeyOf(skill->Family()) != Key::None) {
            unused.push_back(skill);
        }
    }
    if (unused.empty()) {
        return false;
    }
    // A press starts the first skill of its button that could start now, and nothing while any
    // of them cools down.
    ISkillTaskManager& buttons = hero.CombatManager().SkillTaskManager();
    const auto isButtonReady = [&skills](const IActiveSkill& wanted) {
        return std::ranges::none_of(skills, [&wanted](Handle<IActiveSkill> skill) {
            return skill->Family() == wanted.Family() && skill->Cooldown() > 0.0f;
        });
    };
    for (const Handle<IActiveSkill>& skill : unused) {
        if (!isButtonReady(*skill)) {
            continue;
        }
        const Handle<IActiveSkill> first = buttons.GetPreparedSkill(skill->Family());
        const bool isHeld = skill->UseTrigger() == ButtonState::HOLD;
        // A hold goes to whatever the press started, which may give way to it; a tap passes over
        // skills that want a hold.
        const bool isPassedOver = !isHeld && first && first->UseTrigger() == ButtonState::HOLD;
        if (first == skill ||
            ((isHeld || isPassedOver) && first && skill->IsAvailable(skill->Family()))) {
            Press(skill->Family(), isHeld ? 25 : 2);
            return true;
        }
        // A strand's launcher hands its enemy on: a tap to a strike, a hold to a throw or a yank.
        // A hold at a free enemy cuts a shot short for a launcher of its own.
        const bool isGrab = dynamic_cast<const WebYankSkill*>(skill.Get()) != nullptr ||
                            dynamic_cast<const AbstractWebThrowSkill*>(skill.Get()) != nullptr;
        const bool isLaunched = dynamic_cast<const WebSkillLauncher*>(first.Get()) != nullptr &&
                                dynamic_cast<const IWebSkill*>(skill.Get()) != nullptr;
        if ((isLaunched || (isGrab && first)) && skill->IsAvailable(skill->Family())) {
            Press(first->Family(), isGrab ? 25 : 2);
            return true;
        }
    }
    if (!isFighting || enemy == nullptr) {
        return false;
    }
    // One that is ready but that another of its button comes before gets its turn in a combo, as
    // the press that cuts it short, while the other has been used and is still cooling down.
    const auto shadowed = std::ranges::find_if(unused, [&](Handle<IActiveSkill> skill) {
        return _triesOf[skill->Key()] < MostTries && skill->IsAvailable(skill->Family()) &&
               !hero.Has(attr::InAir);
    });
    if (shadowed != unused.end() && _pattern.empty()) {
        const IActiveSkill& skill = **shadowed;
        ++_triesOf[skill.Key()];
        const int held = skill.UseTrigger() == ButtonState::HOLD ? 25 : 2;
        Press(skill.Family(), held);
        // The combo begins the moment the other ends, before it has cooled down.
        _pattern = {{1, "Attack", 2, true}, {_random.Range(2, 5), skill.Family(), held}};
        _framesUntilBlow = 60;
        return true;
    }
    // Those that start only from the air, or only with the enemy farther off or in the air, get
    // a jump and a press on the way, now and then.
    if (hero.Has(attr::InAir) || !_airStrike.action.empty() || _random.Value() > 0.3f) {
        return false;
    }
    const IActiveSkill& skill = *unused[_random.Index(unused.size())];
    Press("WebSwing");
    const int held = skill.UseTrigger() == ButtonState::HOLD ? 25 : 2;
    _airStrike = {skill.Family(), _random.Range(6, 30), held, 0.0f,
                  enemy->Has(attr::InAir) ? 6.0f : 15.0f};
    _framesUntilBlow = 50;
    return true;
}

void Fighter::JumpToStrike(const IUnit& enemy) {
    Press("WebSwing");
    _framesUntilBlow = 50;
    // A strand at an enemy who is in the air too, or a dive at one farther off.
    if (enemy.Has(attr::InAir)) {
        _airStrike = {"Web", 10, 2, 0.0f, 6.0f};
    } else {
        _airStrike = {"Attack", 16, 2, 3.5f, 15.0f};
    }
}

void Fighter::StrikeFromTheAir(const IUnit& hero, const IUnit* enemy) {
    constexpr int LongestFlight = 180;
    if (_airStrike.action.empty()) {
        return;
    }
    const int frame = ++_airStrike.framesFlown;
    const float distance = enemy ? Distance(enemy->Position(), hero.Position()) : 0.0f;
    const bool isInReach =
        enemy && distance >= _airStrike.nearest && distance <= _airStrike.farthest;
    if (frame >= _airStrike.framesBefore && hero.Has(attr::InAir) && isInReach) {
        const bool isZipping = _airStrike.action == "Web" && !WebWouldStrike(hero);
        Press(isZipping ? "Attack" : _airStrike.action, _airStrike.heldFrames);
        _airStrike = {};
    } else if (frame > LongestFlight) {
        _airStrike = {};
    }
}

bool Fighter::TryEvade(const IUnit& hero, const UnitList& enemies) {
    const bool isThreatened = std::ranges::any_of(enemies, [&hero](Handle<IUnit> enemy) {
        return enemy->Has(attr::UsingSkill) &&
               Distance(enemy->Position(), hero.Position()) < ThreatDistance;
    });
    _framesThreatened = isThreatened ? _framesThreatened + 1 : 0;
    if (_framesThreatened != ReactionFrames) {
        return false;
    }
    Press("Evade");
    return true;
}

bool Fighter::WebWouldStrike(const IUnit& hero) {
    const std::vector<Handle<IActiveSkill>> skills =
        hero.CombatManager().ActiveSkills().AllSkills();
    return std::ranges::any_of(skills, [](Handle<IActiveSkill> skill) {
        return skill->Family() == "Web" && !dynamic_cast<const WebZipSkill*>(skill.Get()) &&
               skill->Enabled() && skill->Cooldown() == 0.0f && skill->IsAvailable("Web");
    });
}

void Fighter::TurnCameraAlong(Vec3 way) {
    // The share of the screen's width that one drag sweeps, and the frames that it takes.
    constexpr float DragShare = 0.12f;
    constexpr int DragFrames = 8;
    constexpr int FramesBetweenDrags = 20;
    // Within about 45 degrees, a swing or a jump goes near enough the way.
    constexpr float NearEnough = 0.7f;
    constexpr float ShortestWay = 6.0f;
    _framesUntilCameraTurn = std::max(_framesUntilCameraTurn - 1, 0);
    if (_framesUntilCameraTurn > 0 || _hands.IsPointing() || Length(way) < ShortestWay) {
        return;
    }
    const Vec2 look = game_view::Resolve<ICameraManager>().PlayerCamera()->Forward();
    const Vec3 ahead = Normalized(way);
    if (ahead.x * look.x + ahead.z * look.y > NearEnough) {
        return;
    }
    // Above the stick and the buttons, where a drag turns the camera; to the right turns it right.
    const Vec2 screen = Engine::Get<Screen>().Size();
    const float right = ahead.x * look.y - ahead.z * look.x;
    const Vec2 from{screen.x * 0.5f, screen.y * 0.8f};
    const Vec2 sweep{(right >= 0.0f ? 1.0f : -1.0f) * DragShare * screen.x, 0.0f};
    _hands.Drag(from, from + sweep, DragFrames);
    _framesUntilCameraTurn = FramesBetweenDrags;
}

void Fighter::Steer(Vec3 direction) {
    if (!_steeringKeys) {
        _steeringKeys = {KeyOf("Up"), KeyOf("Down"), KeyOf("Right"), KeyOf("Left")};
    }
    const auto [upKey, downKey, rightKey, leftKey] = *_steeringKeys;
    _hands.SteerTowards(direction, game_view::Resolve<ICameraManager>().PlayerCamera()->Forward(),
                        upKey, downKey, rightKey, leftKey);
}

Key Fighter::KeyOf(std::string_view action) {
    // Asked several times a frame; the game has no way to change its keys.
    auto known = _keys.find(action);
    if (known == _keys.end()) {
        const Key key = game_view::Resolve<PlayerInputSettings>().keyboardConfig->KeyOf(action);
        known = _keys.emplace(std::string(action), key).first;
    }
    return known->second;
}

void Fighter::Press(std::string_view action, int frames) {
    _hands.Press(KeyOf(action), frames);
}

} // namespace korvath
