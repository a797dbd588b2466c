#include "engine/camera/virtual_camera.h"
#include "engine/content/object_template.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "play/camera_drawn_sight.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/presentation_test.h"

namespace korvath {
namespace {

/// The shipped cameras over the shipped city, following a hero who is carried along the streets
/// and through the plazas as the bot goes, in the air and on the ground, and along a wall and up it
/// at each plaza; and where a person goes: up the buildings round the plazas, over the edge, round
/// their roofs along the rim and past what stands on them, and into a fight with a wall at his
/// back.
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
        PlaceFigure(feet, look);
        Turn(look);
        Look(feet + axis::Up * 1.4f);
    }

    /// A frame of a climb, the hero on the wall as a climber lies along it: his up points out of
    /// it, and his feet touch it.
    void ClimbFrame(Vec3 onWall, Vec3 out, Vec3 look) {
        cameras.SetCamera(CameraType::GameClimb);
        hero->SetPositionAndRotation(onWall, LookRotation(axis::Up, out));
        PlaceFigure(onWall + out * 0.3f, -out);
        Turn(look);
        Look(onWall + out * 0.5f + axis::Up * 0.9f);
    }

    /// Stands the figure that the drawn measure looks for upright, its feet at `feet`.
    void PlaceFigure(Vec3 feet, Vec3 facing) {
        if (!drawn) {
            return;
        }
        // Moved to another building at once, the camera takes a moment to come after him.
        if (Distance(feet, std::exchange(figureFeet, feet)) > 3.0f) {
            drawn->Settle(20);
        }
        // His own, so that the camera spares it as it spares a hero's figure.
        const Quat turn = Inverse(hero->Rotation());
        figure->SetLocalTransform(turn * (feet + axis::Up * 0.9f - hero->Position()),
                                  turn * LookRotation(Horizontal(facing)), {0.55f, 1.8f, 0.35f});
    }

    /// The city as it is drawn, with the figure of a hero's size that the drawn measure looks
    /// for, on his layer.
    void DrawTheCity() {
        for (const char* drawnOnly : {"city_scenery", "city_moving_scenery"}) {
            Instantiate(drawnOnly, {.inject = false});
        }
        figure = SceneObject::Create("Figure");
        figure->SetParent(hero, false);
        figure->SetLayer(Layer::Named("Player"));
        const Handle<MeshRenderer> body = figure->Add<MeshRenderer>();
        body->SetShape(Primitive::Cube);
        body->OwnMaterial().SetColor("_Color", Color{1.0f, 0.35f, 0.05f, 1.0f});
        drawn.emplace();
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
        if (drawn) {
            drawn->Look(route, {figure->Get<MeshRenderer>()});
        }
    }

    /// Running along the nearest building's face, a hand's breadth off it, then climbing it and
    /// clinging there while the camera is turned to look along the wall, as it does when the
    /// climber goes round a corner.
    void AlongTheWall(Vec3 middle) {
        const std::optional<RaycastHit> wall = NearestWall(middle);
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

    /// The blocks of the buildings round the plazas that a hero can stand on: tall enough to climb,
    /// wide enough to walk round.
    std::vector<Bounds> Roofs() const {
        std::vector<Bounds> roofs;
        const std::vector<Vec3> plazas = Plazas();
        for (const Handle<SceneObject>& block : city->Find("Walls")->Children()) {
            const Bounds box = block->Get<BoxCollider>()->WorldBounds();
            const Vec3 size = box.max - box.min;
            const bool nearAPlaza = std::ranges::any_of(plazas, [&](Vec3 plaza) {
                return Length(Horizontal(box.Center() - plaza)) < 45.0f;
            });
            if (nearAPlaza && size.y > 5.0f && size.y < 40.0f && size.x > 5.0f && size.z > 5.0f) {
                roofs.push_back(box);
            }
        }
        return roofs;
    }

    /// Whether a hero can stand there: on the block's top, with nothing over it or in him.
    bool IsStandable(Vec3 feet) const {
        const auto ground = Physics::Raycast({feet + axis::Up * 60.0f, axis::Down}, 60.5f, bodies);
        return ground && std::abs(ground->point.y - feet.y) < 0.05f &&
               Physics::OverlapSphere(feet + axis::Up * 1.0f, 0.45f, bodies).empty();
    }

    /// Up the middle of one face from the street, over the edge, then at a run round the roof
    /// 0.7 m inside its rim, looking along the way, out over each corner and down at the street,
    /// with the camera dragged high and low.
    void OverTheRoof(const Bounds& roof, int index) {
        const float top = roof.max.y;
        const Vec3 middle = roof.Center();
        const std::array<Vec3, 4> outs{axis::Back, axis::Right, axis::Forward, axis::Left};
        const Vec3 out = outs[index % 4];
        const Vec3 extent = (roof.max - roof.min) * 0.5f;
        const Vec3 face = Horizontal(middle) + out * std::abs(Dot(extent, out));
        const auto street = Physics::Raycast({face + out * 0.6f + axis::Up * top, axis::Down},
                                             top + 5.0f, anySolid);
        if (street && street->point.y < top - 4.0f &&
            Physics::OverlapSphere(street->point + axis::Up, 0.3f, anySolid).empty()) {
            const Vec3 onWall{face.x, street->point.y, face.z};
            route = "climb";
            for (float height = 0.0f; height < top - onWall.y - 1.2f; height += 0.06f) {
                ClimbFrame(onWall + axis::Up * height, out, -out);
            }
            for (float haul = 0.0f; haul <= 1.0f; haul += 0.05f) {
                // Out of the wall as he hauls himself over its edge, and in over the roof.
                const float over = std::max(haul - 0.5f, 0.0f) * 2.0f;
                Frame(Vec3(face.x, top - 1.2f * (1.0f - haul), face.z) +
                          out * (0.3f * (1.0f - over) - 0.8f * over),
                      -out, CameraType::Game);
            }
        }
        route = "roof";
        const Vec3 inset = extent - Vec3(0.7f);
        const std::array<Vec3, 4> corners{Vec3(middle.x - inset.x, top, middle.z - inset.z),
                                          Vec3(middle.x + inset.x, top, middle.z - inset.z),
                                          Vec3(middle.x + inset.x, top, middle.z + inset.z),
                                          Vec3(middle.x - inset.x, top, middle.z + inset.z)};
        IThirdPersonCamera& camera = *cameras.PlayerCamera();
        for (int side = 0; side < 4; ++side) {
            const Vec3 from = corners[side];
            const Vec3 to = corners[(side + 1) % 4];
            const float length = Distance(from, to);
            // A person drags the camera up and down too.
            const float high = side % 2 == 0 ? 0.5f : (index % 2 == 0 ? 0.15f : 0.85f);
            camera.SetAxisRotations({camera.AxisRotations().x, high});
            for (float along = 0.0f; along < length; along += 0.1f) {
                const Vec3 feet = Lerp(from, to, along / length);
                if (IsStandable(feet)) {
                    Frame(feet, to - from, CameraType::Game);
                }
            }
            if (IsStandable(to)) {
                const Vec3 overTheCorner = to - middle;
                for (int frame = 0; frame < 60; ++frame) {
                    Frame(to, frame < 30 ? overTheCorner : -overTheCorner, CameraType::Game);
                }
            }
        }
        camera.SetAxisRotations({camera.AxisRotations().x, 0.5f});
        RoundHimOnTheRoof(roof);
    }

    /// Standing at the middle of each side of the roof, 0.7 m inside its rim, beside whatever
    /// stands on the roof, the camera dragged right round him, high and then low.
    void RoundHimOnTheRoof(const Bounds& roof) {
        route = "round_on_the_roof";
        IThirdPersonCamera& camera = *cameras.PlayerCamera();
        const Vec3 middle = roof.Center();
        const Vec3 extent = (roof.max - roof.min) * 0.5f;
        for (const Vec3& out : {axis::Back, axis::Right, axis::Forward, axis::Left}) {
            const Vec3 feet =
                Vec3(middle.x, roof.max.y, middle.z) + out * (std::abs(Dot(extent, out)) - 0.7f);
            if (!IsStandable(feet)) {
                continue;
            }
            for (const float high : {0.6f, 0.2f}) {
                camera.SetAxisRotations({camera.AxisRotations().x, high});
                for (float angle = 0.0f; angle < 360.0f; angle += 4.0f) {
                    Frame(feet, Euler(0.0f, angle, 0.0f) * out, CameraType::Game);
                }
            }
        }
        camera.SetAxisRotations({camera.AxisRotations().x, 0.5f});
    }

    /// A fight with his back to the nearest wall, 0.9 to 2 m off it: facing the plaza while the
    /// camera circles him, then turned round as the enemies come. Looking out over the plaza, the
    /// view must not tip down so steeply that it shows only the ground at his feet.
    void FightAgainstAWall(Vec3 plaza) {
        const std::optional<RaycastHit> wall = NearestWall(plaza);
        ASSERT_TRUE(wall.has_value());
        const Vec3 off = Normalized(Horizontal(wall->normal));
        const Vec3 along = Cross(axis::Up, off);
        route = "wall_fight";
        for (const float gap : {0.9f, 1.4f, 2.0f}) {
            for (float slide = -3.0f; slide <= 3.0f; slide += 3.0f) {
                const Vec3 feet =
                    Vec3(wall->point.x, plaza.y, wall->point.z) + off * gap + along * slide;
                if (!Physics::OverlapSphere(feet + axis::Up, 0.4f, anySolid).empty()) {
                    continue;
                }
                for (float angle = -180.0f; angle < 180.0f; angle += 1.5f) {
                    const Vec3 look = Euler(0.0f, angle, 0.0f) * off;
                    Frame(feet, look, CameraType::Game);
                    const Vec3 view = Camera::Main()->Object().Forward();
                    if (gap > 1.2f &&
                        Dot(Horizontal(view), off) > 0.9f * Length(Horizontal(view))) {
                        steepestOutOverThePlaza =
                            std::max(steepestOutOverThePlaza, PitchBelowHorizon(view));
                    }
                }
            }
        }
    }

    std::optional<RaycastHit> NearestWall(Vec3 middle) const {
        std::optional<RaycastHit> wall;
        for (float angle = 0.0f; angle < 360.0f; angle += 45.0f) {
            const Ray ray{middle + axis::Up, Euler(0.0f, angle, 0.0f) * axis::Forward};
            if (const auto hit = Physics::Raycast(ray, 60.0f, solid);
                hit && (!wall || hit->distance < wall->distance)) {
                wall = hit;
            }
        }
        return wall;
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
    /// All but the street's posts, too thin to hide the hero's chest; the lens passes them as the
    /// camera does.
    const QueryFilter anySolid{~LayerMask::Of({"StreetPost"}), Triggers::Ignore};
    /// What a body meets: all but what only the camera keeps out of.
    const QueryFilter bodies{~LayerMask::Of({"CameraObstacle"}), Triggers::Ignore};
    float travelled = 0.0f;
    int frames = 0;
    int hidden = 0;
    int inside = 0;
    int closeFrames = 0;
    int longestClose = 0;
    float nearest = 1.0e9f;
    float steepestOutOverThePlaza = -90.0f;
    /// Where the hero is, for the pictures of the frames in which he is hidden.
    std::string route = "street";
    std::optional<DrawnSight> drawn;
    Handle<SceneObject> figure;
    Vec3 figureFeet{0.0f};

    /// `drawnShare`: how many of the drawn pictures must show him.
    void Report(float drawnShare = 0.99f) {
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
        if (drawn) {
            RecordProperty("drawn_seen_share", testing::PrintToString(drawn->SeenShare()));
            drawn->Expect(drawnShare);
        }
    }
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
    Report();
}

/// The blocks round the plazas that a hero can climb and stand on, each flown over in a test of its
/// own so that they run side by side; `EveryRoofIsFlownOver` keeps the count in step with the city.
constexpr int RoofCount = 51;
constexpr int PlazaCount = 12;

TEST_F(CameraFlightTest, EveryRoofRoundThePlazasIsFlownOver) {
    EXPECT_EQ(Roofs().size(), std::size_t{RoofCount});
    EXPECT_EQ(Plazas().size(), std::size_t{PlazaCount});
}

class CameraFlightOverARoofTest : public CameraFlightTest,
                                  public testing::WithParamInterface<int> {};

TEST_P(CameraFlightOverARoofTest, TheHeroStaysInSightUpTheBuildingAndOverItsRoof) {
    DrawTheCity();
    const std::vector<Bounds> roofs = Roofs();
    ASSERT_LT(std::size_t(GetParam()), roofs.size());
    OverTheRoof(roofs[std::size_t(GetParam())], GetParam());
    // A picture counts only with his head and chest shown and his figure a fair size, so the few
    // frames of a roof's hundred in which the lens closes in over a parapet, and he stands a little
    // over half the picture tall, each cost it a percent.
    Report(0.92f);
}

INSTANTIATE_TEST_SUITE_P(EveryRoof, CameraFlightOverARoofTest, testing::Range(0, RoofCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Roof" + std::to_string(info.param);
                         });

class CameraFlightAtAPlazaTest : public CameraFlightTest,
                                 public testing::WithParamInterface<int> {};

TEST_P(CameraFlightAtAPlazaTest, TheHeroStaysInSightWithHisBackToAWall) {
    DrawTheCity();
    const std::vector<Vec3> plazas = Plazas();
    ASSERT_LT(std::size_t(GetParam()), plazas.size());
    FightAgainstAWall(plazas[std::size_t(GetParam())]);
    std::cout << "Looking out over the plaza from a wall, the view tipped "
              << steepestOutOverThePlaza << " degrees down at most\n";
    Report();
    // With the wall a stride behind him there is no room for the lens at its least distance: it
    // goes up the wall and looks down on him and the ground round him, never straight down.
    EXPECT_LE(steepestOutOverThePlaza, 72.0f);
}

INSTANTIATE_TEST_SUITE_P(EveryPlaza, CameraFlightAtAPlazaTest, testing::Range(0, PlazaCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Plaza" + std::to_string(info.param);
                         });

} // namespace
} // namespace korvath
