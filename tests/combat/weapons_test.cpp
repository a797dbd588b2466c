/*
 * Checks weapons and projectiles through the hero that the fixture spawns and an enemy 8 units
 * away. The weapon tests follow what a weapon grants its holder, skills and attributes, through
 * equipping, dropping and picking up again. The projectile tests launch a bullet with a movement
 * from FlightTo, then let IsHurtSoon run the game until the target loses health. Projectiles are
 * switched off after a hit and may be used again, so these tests also check that nothing from one
 * shot is left for the next.
 */
#include "combat/projectiles/projectile.h"
#include "combat/weapons/weapon_controller.h"
#include "combat/weapons/weapon_preset.h"
#include "engine/content/content_library.h"
#include "skills/factory/unit_factory.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/weapons_manager.h"
#include "units/factory/unit_preset.h"

namespace korvath {
namespace {

struct WeaponsTest : ArenaTest {
    Handle<IUnit> enemy;

    WeaponsTest() {
        SpawnHero();
        enemy = SpawnEnemy({0, 0, 8});
    }

    bool HeroKnows(std::string_view skillId) {
        return hero->CombatManager()
            .ActiveSkills()
            .Get(&ContentLibrary::Current().Load<ActiveSkillModel>(skillId))
            .Enabled();
    }

    DamageObject Shot() {
        DamageObject shot = Attack(R"({"data": {"damage": 4, "Attributes": ["NoFocus"]}})");
        // The JSON describes the damage alone; the unit that deals it is set here.
        shot.TemporaryData.Inflictor = hero;
        return shot;
    }

    template <class Movement>
    std::unique_ptr<IProjectileMovement> FlightTo(Handle<IUnit> target) {
        return std::make_unique<Movement>(
            ProjectileMovementConfig{25.0f, 10.0f, target, {target}, axis::Back, axis::Right},
            std::make_shared<UnitsListProjectileTarget>(UnitList{target}, HumanoidBone::Chest));
    }

    bool IsHurtSoon(const IUnit& unit) {
        // The health is read when the lambda is created, before any frame runs. Call this right
        // after firing, since damage dealt earlier is not noticed.
        return RunUntil([&, before = HealthOf(unit)] { return HealthOf(unit) < before; }, 2.0f);
    }
};

TEST_F(WeaponsTest, AGunIsHeldFiredDroppedAndPickedUpWithItsSkills) {
    AddAsset(
        "taught_gun",
        R"({"$like": "pistol_weapon", "UseWeaponSettings": true, "settingsForUnit": {"ActiveSkillContainers": ["club_combo"]}})");
    IWeaponsManager& weapons = hero->Weapons();
    weapons.EquipWeapon(AssetRef<WeaponPreset>("taught_gun"));
    EXPECT_TRUE(HeroKnows("club_combo"));
    EXPECT_TRUE(hero->Has(attr::EquippedRangeWeapon));

    weapons.CurrentWeapon()->Aim(enemy->Body().ColliderCenter());
    EXPECT_TRUE(weapons.CurrentWeapon()->EnableLaser());
    weapons.CurrentWeapon()->Shoot("bullet", Shot(), FlightTo<ForwardProjectileMovement>(enemy),
                                   0.0f, 8.0f);
    EXPECT_TRUE(IsHurtSoon(*enemy));

    const Handle<WeaponController> dropped = weapons.DropCurrentWeapon(false, axis::Forward, true);
    EXPECT_FALSE(HeroKnows("club_combo"));
    // Gives the dropped gun time to fall before its height is checked.
    RunFor(1.5f);
    EXPECT_LT(dropped->Object().Position().y, 0.4f);
    ASSERT_THAT(weapons.WeaponsAround(), ::testing::ElementsAre(dropped));
    weapons.EquipWeapon(dropped);
    Step();
    // Picking the gun up uses up the object that lay in the world: after one frame its handle is
    // empty, while the skill is back.
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(HeroKnows("club_combo"));
}

TEST_F(WeaponsTest, APresetIsShownWithItsGunInTheRightHandAndNoUnitBehindIt) {
    const auto& preset = ContentLibrary::Current().Load<UnitPreset>("pistol_preset");
    const Handle<SceneObject> look = UnitPresetUtility::Spawn(preset);
    ASSERT_TRUE(look);
    EXPECT_FALSE(look->GetInParent<IUnit>());
    const Handle<WeaponController> gun = look->GetInChildren<WeaponController>();
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->Object().Parent(), look->Get<IUnitAnimator>()->GetBone(HumanoidBone::RightHand));
    // The gun found above could be one of several, so the count rules out a second copy.
    EXPECT_EQ(look->GetAllInChildren<WeaponController>().size(), 1u);
}

TEST_F(WeaponsTest, DroppingTheTopOfTwoLeavesTheLowerOneWhole) {
    // Both weapons grant the same skill, so dropping one must not take away what the other still
    // grants. The text goes into the format strings as an argument, which is why its braces are
    // not doubled.
    const char* skills =
        R"("UseWeaponSettings": true, "settingsForUnit": {"ActiveSkillContainers": ["club_combo"]})";
    AddAsset("lower", fmt::format(R"({{"$like": "club_weapon", {}}})", skills));
    AddAsset("upper", fmt::format(R"({{"$like": "pistol_weapon", {}}})", skills));
    hero->Weapons().EquipWeapon(AssetRef<WeaponPreset>("lower"));
    hero->Weapons().EquipWeapon(AssetRef<WeaponPreset>("upper"));
    hero->Weapons().DropCurrentWeapon(true, {}, false);
    EXPECT_TRUE(HeroKnows("club_combo"));
    EXPECT_TRUE(hero->Has(attr::EquippedWeapon));
    // The ranged attribute came from the pistol on top and goes with it, while the club keeps
    // EquippedWeapon in place.
    EXPECT_FALSE(hero->Has(attr::EquippedRangeWeapon));
}

TEST_F(WeaponsTest, EveryFlightHitsAndSplashesButAReusedProjectileForgetsItsSplash) {
    // Stands 1.5 units from the enemy, well within the splash radius of 3.
    const Handle<IUnit> bystander = SpawnEnemy({1.5f, 0, 8});
    const auto fire = [&](std::unique_ptr<IProjectileMovement> flight, bool splashes) {
        const int before = HealthOf(*bystander);
        const Handle<Projectile> bullet = Projectile::Spawn("bullet", Shot());
        if (splashes) {
            bullet->SetSplash(Shot(), 3.0f);
        }
        bullet->SetMovement(std::move(flight)).StartMovement({0, 1.2f, 1}, axis::Forward, true);
        EXPECT_TRUE(IsHurtSoon(*enemy));
        // Works in both directions: with a splash the bystander must be hurt by the time the enemy
        // is, and without one he must not be.
        EXPECT_EQ(HealthOf(*bystander) < before, splashes);
        EXPECT_FALSE(bullet->Object().IsActiveSelf());
    };
    fire(FlightTo<ForwardProjectileMovement>(enemy), true);
    fire(FlightTo<AimProjectileMovement>(enemy), true);
    fire(FlightTo<MultipleTargetsProjectileCurveMovement>(enemy), true);
    // The same kind of bullet and flight as the second shot, but with no splash set. A bullet that
    // kept its radius of 3 would hurt the bystander.
    fire(FlightTo<AimProjectileMovement>(enemy), false);
}

TEST_F(WeaponsTest, ARocketWaitsOutAPauseAndExplodesAtItsTarget) {
    const Handle<Projectile> rocket = Projectile::Spawn("bullet", Shot());
    std::unique_ptr<IProjectileMovement> flight = FlightTo<AimProjectileMovement>(enemy);
    const Handle<ExplodeNearTargetComponent> fuse =
        rocket->Object().Add<ExplodeNearTargetComponent>();
    // Has to be read before the flight is moved into the projectile below, which leaves the
    // pointer empty.
    fuse->target = flight->Target();
    fuse->projectile = rocket;
    fuse->distanceToExplode = 1.0f;
    fuse->splashRadiusExplode = 2.0f;
    rocket->SetMovement(std::move(flight)).StartMovement({0, 1.2f, 1}, axis::Forward, true);
    Step(3);
    Time::SetScale(0.0f);
    Step(10);
    // Ten frames pass at time scale zero, and the rocket must neither explode nor run out in them.
    EXPECT_TRUE(rocket->Object().IsActiveSelf());
    Time::SetScale(1.0f);
    EXPECT_TRUE(IsHurtSoon(*enemy));
    Step();
    // The fuse was added for this shot. It must be gone a frame after the explosion, or a reused
    // bullet would carry it along.
    EXPECT_FALSE(fuse);
}

} // namespace
} // namespace korvath
