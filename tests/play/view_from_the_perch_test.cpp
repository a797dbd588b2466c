#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/camera/camera_stages.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "play/plazas.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "units/attributes/attributes.h"
#include "units/unit.h"

#include <iostream>

namespace korvath {
namespace {

using game_view::Hero;

float HeadingOf(Vec3 forward) {
    return std::atan2(forward.x, forward.z) * RadiansToDegrees;
}

/// Sitting on his perch, the hero turns with the view. Left there with no hand on the controls,
/// at a level's start and again after a retry, he keeps looking the way that the level turned him,
/// towards the fight: the view is not eased round on its own, and him with it away from the fight.
class ViewFromThePerchTest : public WholeGameTest, public testing::WithParamInterface<Plaza> {
protected:
    void SitStill(const std::string& when) {
        SCOPED_TRACE(when);
        const bool wasOnPerch = Hero()->Has(attr::OnPillar);
        const IThirdPersonCamera& camera =
            *game_view::Resolve<ICameraManager>().GetCamera(CameraType::Game);
        const SceneObject& lens = Camera::Main()->Object();
        const float near = Distance(lens.Position(), Hero()->Position() + axis::Up * 1.4f);
        const float steep = PitchBelowHorizon(lens.Forward());
        const float viewBefore = camera.AxisRotations().x;
        const float facingBefore = HeadingOf(Hero()->Transform().Forward());
        const float toFight =
            HeadingOf(Horizontal(game_view::MissionPosition() - Hero()->Position()));
        RunFor(3.0f);
        const float viewAfter = camera.AxisRotations().x;
        const float facingAfter = HeadingOf(Hero()->Transform().Forward());
        std::cout << when << ": the lens " << near << " m from him, looking down " << steep
                  << " degrees; the view " << viewBefore << " -> " << viewAfter << ", his facing "
                  << facingBefore << " -> " << facingAfter << ", the fight at " << toFight
                  << (wasOnPerch ? ", on the perch" : ", standing on the strand point") << "\n";
        EXPECT_EQ(Hero()->Has(attr::OnPillar), wasOnPerch);
        EXPECT_LT(std::abs(DeltaAngle(viewBefore, viewAfter)), 2.0f);
        EXPECT_LT(std::abs(DeltaAngle(facingBefore, facingAfter)), 5.0f);
        EXPECT_LT(std::abs(DeltaAngle(toFight, facingAfter)), 45.0f);
    }
};

TEST_P(ViewFromThePerchTest, SittingStillOnThePerchHeKeepsFacingTheFight) {
    for (const char* hero : {"Vornik", "Zeffa", "Ruxmar"}) {
        const std::string at = std::string(GetParam().missionPoint) + " " + hero;
        ASSERT_NO_FATAL_FAILURE(
            LaunchIntoFight(DriveOptions{.hero = hero, .level = GetParam().level}));
        SitStill(at + " at the start");

        KillHero();
        Tap("Retry");
        ReachBattle();
        SitStill(at + " after a retry");
    }
}

/// A perch with a wall close behind it leaves the lens no room on its orbit there; he still sits
/// looking towards the fight until the player turns the view himself.
TEST_F(ViewFromThePerchTest, APerchWithAWallBehindItStillLooksTowardsTheFight) {
    ASSERT_NO_FATAL_FAILURE(
        LaunchIntoFight(DriveOptions{.hero = "Vornik", .level = Plazas[0].level}));
    const Vec3 back = -Normalized(Horizontal(Hero()->Transform().Forward()));
    const Handle<SceneObject> wall = SceneObject::Create("WallBehindThePerch");
    wall->SetLayer(Layer::Named("Environment"));
    wall->SetPositionAndRotation(Hero()->Position() + back * 2.0f, LookRotation(back));
    wall->Add<BoxCollider>()->SetSize({12.0f, 20.0f, 0.5f});
    SitStill("Vornik on a perch with a wall behind it");
}

INSTANTIATE_TEST_SUITE_P(Plazas, ViewFromThePerchTest, testing::ValuesIn(Plazas),
                         [](const testing::TestParamInfo<Plaza>& info) {
                             return std::string(info.param.missionPoint);
                         });

} // namespace
} // namespace korvath
