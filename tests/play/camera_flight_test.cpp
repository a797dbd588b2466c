#include "engine/camera/virtual_camera.h"
#include "engine/content/object_template.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/presentation_test.h"

namespace korvath {
namespace {

/// The shipped cameras over the shipped city, following a hero who is carried along the streets
/// and through the plazas as the bot goes, in the air and on the ground, and along a wall and up it
/// at each plaza.
class CameraFlightTest : public PresentationTest {
protected:
    CameraFlightTest() {
        for (const CameraType type :
             {CameraType::Game, CameraType::WebSwing, CameraType::GameClimb}) {
            cameras.GetCamera(type)->Transform().Get<VirtualCameraBase>()->follow = hero;
        }
        cameras.SetCamera(CameraType::Game);
    }

    std::vector<Vec3> Plazas() const {
        std::vector<Vec3> plazas;
        for (const Handle<SceneObject>& point : city->Find("MissionPoints")->Children()) {
            plazas.push_back(point->Position());
        }
        return plazas;
    }

    /// One frame with the hero at `feet`, heading on along `travel`, the camera turned round
    /// towards `look` as a player drags it.
    void Frame(Vec3 feet, Vec3 look, std::optional<CameraType> type = {}) {
        const bool inTheAir = feet.y > 3.0f;
        cameras.SetCamera(type.value_or(inTheAir ? CameraType::WebSwing : CameraType::Game));
        hero->SetPositionAndRotation(feet, LookRotation(axis::Forward));
        Turn(look);
        Look(feet + axis::Up * 1.4f);
    }

    /// A frame of a climb, the hero on the wall as a climber lies along it: his up points out of
    /// it, and his feet touch it.
    void ClimbFrame(Vec3 onWall, Vec3 out, Vec3 look) {
        cameras.SetCamera(CameraType::GameClimb);
        hero->SetPositionAndRotation(onWall, LookRotation(axis::Up, out));
        Turn(look);
        Look(onWall + out * 0.5f + axis::Up * 0.9f);
    }

    void Turn(Vec3 look) {
        IThirdPersonCamera& camera = *cameras.PlayerCamera();
        const Vec2 axes = camera.AxisRotations();
        const float wanted = SignedAngle(axis::Forward, Horizontal(look), axis::Up);
        const float turn = Clamp(DeltaAngle(axes.x, wanted), -4.0f, 4.0f);
        camera.SetAxisRotations({axes.x + turn, axes.y});
        Step();
    }

    void Look(Vec3 chest) {
        const Vec3 lens = Camera::Main()->Object().Position();
        ++frames;
        if (Physics::Linecast(lens, chest, anySolid)) {
            ++hidden;
        }
        if (!Physics::OverlapSphere(lens, 0.05f, anySolid).empty()) {
            ++inside;
            ADD_FAILURE() << "The lens is inside a collider at " << testing::PrintToString(lens);
        }
        nearest = std::min(nearest, Distance(lens, chest));
        // So near, the hero fills the picture from top to bottom.
        closeFrames = Distance(lens, chest) < 1.6f ? closeFrames + 1 : 0;
        longestClose = std::max(longestClose, closeFrames);
    }

    /// Running along the nearest building's face, a hand's breadth off it, then climbing it and
    /// clinging there while the camera is turned to look along the wall, as it does when the
    /// climber goes round a corner.
    void AlongTheWall(Vec3 middle) {
        std::optional<RaycastHit> wall;
        for (float angle = 0.0f; angle < 360.0f; angle += 45.0f) {
            const Ray ray{middle + axis::Up, Euler(0.0f, angle, 0.0f) * axis::Forward};
            if (const auto hit = Physics::Raycast(ray, 60.0f, solid);
                hit && (!wall || hit->distance < wall->distance)) {
                wall = hit;
            }
        }
        ASSERT_TRUE(wall.has_value());
        const Vec3 off = Normalized(Horizontal(wall->normal));
        const Vec3 along = Cross(axis::Up, off);
        Vec3 feet = Horizontal(wall->point) + off * 0.5f;
        const auto beside = [&](Vec3 at) {
            return Physics::Raycast({at + axis::Up, -off}, 1.0f, solid).has_value() &&
                   Physics::OverlapSphere(at + axis::Up, 0.3f, anySolid).empty();
        };
        for (float run = 0.0f; run < 25.0f && beside(feet + along * 0.12f); run += 0.12f) {
            feet += along * 0.12f;
            Frame(feet, along);
        }
        const Vec3 onWall = feet - off * 0.5f;
        for (float height = 0.0f; height < 8.0f; height += 0.04f) {
            ClimbFrame(onWall + axis::Up * height, off, -off);
        }
        for (int frame = 0; frame < 90; ++frame) {
            ClimbFrame(onWall + axis::Up * 8.0f, off, along);
        }
    }

    /// Along the streets at a run and a swing, in arcs that rise to 11 m.
    void Travel(Vec3 from, Vec3 to) {
        const NavMeshPath path = NavMesh::Current().CalculatePath(from, to);
        ASSERT_EQ(path.status, NavMeshPathStatus::Complete);
        for (std::size_t leg = 1; leg < path.corners.size(); ++leg) {
            const Vec3 start = path.corners[leg - 1];
            const Vec3 way = path.corners[leg] - start;
            const float length = Length(Horizontal(way));
            for (float along = 0.0f; along < length; along += Speed / 60.0f) {
                travelled += Speed / 60.0f;
                const float swing = std::abs(std::sin(travelled * Pi / 30.0f));
                const bool swinging = std::fmod(travelled, 240.0f) > 80.0f;
                const Vec3 ground = start + way * (along / length);
                Frame(ground + axis::Up * (swinging ? 2.0f + 9.0f * swing : 0.0f), way);
            }
        }
    }

    /// A fight: round the plaza's middle, facing it.
    void Fight(Vec3 middle) {
        for (float angle = 0.0f; angle < 360.0f; angle += 1.0f) {
            const Vec3 out = Euler(0.0f, angle, 0.0f) * axis::Forward;
            Frame(middle + out * 9.0f, -out);
        }
    }

    static constexpr float Speed = 14.0f; ///< Metres a second.

    ICameraManager& cameras = Get<ICameraManager>();
    const Handle<SceneObject> city = Instantiate("city_layout", {.inject = false});
    const Handle<SceneObject> hero = MarkerAt({});
    const QueryFilter solid{LayerMask::Of({"Environment", "stage"}), Triggers::Ignore};
    const QueryFilter anySolid{LayerMask::All(), Triggers::Ignore};
    float travelled = 0.0f;
    int frames = 0;
    int hidden = 0;
    int inside = 0;
    int closeFrames = 0;
    int longestClose = 0;
    float nearest = 1.0e9f;
};

TEST_F(CameraFlightTest, TheHeroStaysInSightThroughEveryPlazaAndAlongTheStreetsBetween) {
    const std::vector<Vec3> plazas = Plazas();
    ASSERT_GE(plazas.size(), 12u);
    Frame(plazas.back(), axis::Forward);
    Vec3 from = plazas.back();
    for (const Vec3& plaza : plazas) {
        Travel(from, plaza);
        Fight(plaza);
        AlongTheWall(plaza);
        from = plaza;
    }
    const float seen = 1.0f - float(hidden) / float(frames);
    RecordProperty("frames", frames);
    RecordProperty("chest_seen_share", testing::PrintToString(seen));
    RecordProperty("nearest_m", testing::PrintToString(nearest));
    RecordProperty("longest_close_frames", longestClose);
    std::cout << frames << " frames, the chest hidden in " << hidden << " (" << seen * 100.0f
              << "% seen), the lens inside a collider in " << inside << ", nearest " << nearest
              << " m, pulled in close for " << longestClose << " frames at most\n";
    EXPECT_GE(seen, 0.99f);
    EXPECT_EQ(inside, 0);
    EXPECT_GE(nearest, 0.8f);
    // A moment's squeeze round a corner, not a camera stuck on the hero's back.
    EXPECT_LE(longestClose, 30);
}

} // namespace
} // namespace korvath
