#pragma once

#include "combat/messages/combat_messages.h"
#include "engine/injection/container.h"
#include "support/engine/engine_test.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/damage_object.h"
#include "units/unit.h"

namespace korvath {

/// The game's real services and content round a flat, empty floor, with no level running.
///
/// The hero stands at the origin facing +z. Enemies do not think unless a test switches their
/// brain on. Input goes through the touch controls' input manager.
class ArenaTest : public EngineTest {
public:
    ArenaTest();

    template <class Service>
    static Service& Resolve() {
        return Container::Root().Resolve<Service>();
    }

    /// Both return once the unit stands on the ground. The hero becomes `hero`.
    Handle<IUnit> SpawnHero(std::string_view presetId = "vornik_preset", Vec3 position = {});
    /// It faces the origin.
    Handle<IUnit> SpawnEnemy(Vec3 position, std::string_view presetId = "brawler_preset");
    /// A solid box on the "Environment" layer.
    static Handle<SceneObject> AddBlock(Vec3 center, Vec3 size);
    /// Adds an asset from JSON text, or replaces one that has not been loaded yet.
    static void AddAsset(const std::string& id, std::string json);
    /// Gives the unit the skill of that asset.
    static IActiveSkill& Learn(IUnit& unit, std::string_view skillId);

    /// A skill family's button stays down from Hold until Release.
    void Hold(const std::string& family);
    void Release(const std::string& family);
    /// Down for one frame.
    void Tap(const std::string& family);
    /// Sends the attack straight to the target, through both damage chains.
    static void Strike(IUnit& attacker, IUnit& target, const DamageObject& attack);
    /// An attack from JSON text.
    static DamageObject Attack(std::string_view json);
    static int HealthOf(const IUnit& unit);

    /// Fails unless the unit is as a unit at rest should be: on its own layer, with gravity and
    /// root motion on, no skill or reaction running, and no attribute that one of those takes.
    static void ExpectAtRest(const IUnit& unit);

    Handle<IUnit> hero;
    /// The stick, relative to the camera; it is sent in every frame.
    Vec2 stick;
    /// Off when the on-screen stick is to steer instead.
    bool sendsStick = true;
    std::vector<CombatMessageData> messages;

private:
    Handle<IUnit> Spawn(std::string_view presetId, Vec3 position, bool isBot);

    std::vector<std::string> _heldButtons;
    Subscriptions _subscriptions;
};

} // namespace korvath
