#include "engine/animation/humanoid.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/injection/signal_bus.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "levels/contracts/game_loop_signals.h"
#include "levels/spawning/spawn_point.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "support/game/fight_interface_test.h"
#include "support/game/window_inspection.h"
#include "ui/views/battle/indicators_popup.h"
#include "ui/views/battle/skill_input_view.h"
#include "units/contracts/unit_animator.h"
#include "utility/localization/language_controller.h"

namespace korvath {
namespace {

/// How far over the fight its marker stands, in metres, as the content has it.
constexpr float MarkerAbove = 3.0f;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

/// The marker of the fight far off, with enemies that have just seen the hero a little to each side
/// of it, swept all round the screen.
class FightMarkerTest : public FightInterfaceTest {
protected:
    /// Every control of the fight that a finger may be on: the stick, the skill buttons and the
    /// buttons of the battle screen, with the hero's panel.
    static std::vector<Rect> Controls() {
        std::vector<Rect> controls;
        const auto add = [&](const SceneObject& control) {
            if (control.IsActiveInHierarchy()) {
                controls.push_back(RectTransform::WorldRectOf(control));
            }
        };
        for (const Handle<SkillInputButton>& button :
             World::Current().FindAll<SkillInputButton>()) {
            add(button->Object());
        }
        for (const Handle<Button>& button : World::Current().FindAll<Button>()) {
            if (button->Object().IsInside(*Widget("battle_screen"))) {
                add(button->Object());
            }
        }
        add(*Widget("StickBase"));
        add(*Widget("Hero"));
        return controls;
    }

    /// What a marker shows: its badge, and its arrow and distance when they are shown.
    static std::vector<Rect> PartsOf(const IndicatorView& marker) {
        std::vector<Rect> parts;
        SceneObject& object = marker.Object();
        for (const char* name : {"Badge", "Distance", "Arrow"}) {
            const Handle<SceneObject> part = object.Find(name);
            if (part && part->IsActiveInHierarchy()) {
                parts.push_back(RectTransform::WorldRectOf(
                    std::string_view(name) == "Arrow" ? part->Child(0) : *part));
            }
        }
        return parts;
    }

    static bool Overlaps(const std::vector<Rect>& some, const std::vector<Rect>& others) {
        return std::ranges::any_of(some, [&](const Rect& one) {
            return std::ranges::any_of(others,
                                       [&](const Rect& other) { return Overlap(one, other); });
        });
    }

    void Alert(const std::string& name, Vec3 position) {
        if (!_alerted.contains(name)) {
            _alerted[name] = SceneObject::Create(name);
        }
        _alerted[name]->SetPosition(position);
        scope.Resolve<SignalBus>().Fire(ShowEnemyAlertSignal{name, _alerted[name]});
    }

    static Handle<IndicatorView> FightsMarker() {
        for (const Handle<IndicatorView>& each : World::Current().FindAll<IndicatorView>()) {
            if (each->LeadsToTheFight()) {
                return each;
            }
        }
        return {};
    }

    /// Where a point shows on the marker's canvas, from the canvas's middle, however far off the
    /// screen it is.
    static Vec2 OnCanvas(const IndicatorView& marker, Vec3 point) {
        const Vec2 size = RectTransform::RectOf(*marker.Object().Parent()).Size();
        return (Vec2(Camera::Main()->WorldToViewportPoint(point)) - 0.5f) * size;
    }

    std::map<std::string, Handle<SceneObject>> _alerted;
};

TEST_F(FightMarkerTest, TheFightsMarkerAndTheEnemiesMarkersKeepClearOfTheControlsAndOfEachOther) {
    const struct {
        int width;
        int height;
    } screens[] = {{1440, 1080}, {1920, 1080}, {2400, 1080}};
    const Subscription drawn = Engine::Current().Watch();
    for (int layout = 0; layout < 3; ++layout) {
        Resolve<IGameSettingsConfiguration>().SetSkillsViewVariant(layout);
        ShowBattle();
        for (const auto& screen : screens) {
            SCOPED_TRACE(testing::Message()
                         << "layout " << layout << " at " << screen.width << "x" << screen.height);
            Engine::Get<Screen>().SetSize(screen.width, screen.height);
            Step(2);
            const std::vector<Rect> controls = Controls();
            // The stick, the attack, swing, evade and finisher buttons, the hero's panel and the
            // four buttons at the top.
            ASSERT_GE(controls.size(), 10u);
            SceneObject& plaza = World::Current().FindFirst<SpawnPoint>()->Object();
            const SceneObject& lens = Camera::Main()->Object();
            const Rect canvas = RectTransform::WorldRectOf(*Widget("indicators_popup"));
            const auto around = [&](float degrees, float depth) {
                const float radians = degrees * DegreesToRadians;
                return lens.Position() + lens.Forward() * depth +
                       (lens.Right() * std::cos(radians) + lens.Up() * std::sin(radians)) * 200.0f;
            };
            int piledUp = 0;
            int step = 0;
            for (float angle = 0.0f; angle < 360.0f; angle += 5.0f) {
                // In front of the lens and, every other step, behind it.
                const float depth = static_cast<int>(angle) % 10 == 0 ? 5.0f : -40.0f;
                plaza.SetPosition(around(angle, depth));
                // A few at a time: the alerts go by themselves within a second or two.
                ++step;
                for (int enemy = 0; enemy < 3; ++enemy) {
                    Alert(fmt::format("Enemy{}_{}", step / 30, enemy),
                          around(angle + static_cast<float>(enemy - 1) * 2.0f, depth));
                }
                Step();
                std::vector<Handle<IndicatorView>> markers =
                    World::Current().FindAll<IndicatorView>();
                std::ranges::stable_partition(markers, [](const Handle<IndicatorView>& marker) {
                    return marker->LeadsToTheFight();
                });
                ASSERT_GE(markers.size(), 4u) << angle;
                ASSERT_TRUE(markers.front()->LeadsToTheFight());
                const std::vector<Rect> fight = PartsOf(*markers.front());
                EXPECT_EQ(fight.size(), 3u) << "badge, distance and arrow at " << angle;
                EXPECT_FALSE(Overlaps(fight, controls)) << angle;

                // At the edge, so that it points the way, or just below the buttons along the top.
                const Rect badge = fight.front();
                const Vec2 gap = glm::min(badge.Min() - canvas.Min(), canvas.Max() - badge.Max());
                EXPECT_LT(std::min(gap.x, gap.y), 300.0f) << angle;
                // Drawn over the rest.
                EXPECT_EQ(markers.front()->Object().SiblingIndex(),
                          markers.front()->Object().Parent()->ChildCount() - 1);

                std::vector<Rect> placed = fight;
                for (std::size_t enemy = 1; enemy < markers.size(); ++enemy) {
                    const std::vector<Rect> parts = PartsOf(*markers[enemy]);
                    EXPECT_FALSE(Overlaps(parts, controls)) << angle;
                    piledUp += Overlaps(parts, placed) ? 1 : 0;
                    placed.insert(placed.end(), parts.begin(), parts.end());
                }
            }
            EXPECT_EQ(piledUp, 0);
        }
    }
}

/// The fight's marker alone, with the lens held still, read at once after each placing.
class FightMarkerAtTheEdgeTest : public FightMarkerTest {
protected:
    void SetUp() override {
        ShowBattle();
        drawn = Engine::Current().Watch();
        Step(2);
        marker = FightsMarker();
        ASSERT_TRUE(marker);
        arrow = marker->Object().Find("Arrow");
        half = RectTransform::RectOf(*marker->Object().Parent()).Size() / 2.0f;
        plaza = &World::Current().FindFirst<SpawnPoint>()->Object();
        lens = &Camera::Main()->Object();
        eye = lens->Position();
    }

    Subscription drawn;
    Handle<IndicatorView> marker;
    SceneObject* plaza = nullptr;
    SceneObject* lens = nullptr;
    Handle<SceneObject> arrow;
    Vec2 half{0.0f};
    Vec3 eye{0.0f};
};

TEST_F(FightMarkerAtTheEdgeTest, OffTheScreenTheArrowPointsTheWayToTurnHoweverTheCameraTilts) {
    int offScreen = 0;
    for (float pitch = -60.0f; pitch <= 60.0f; pitch += 20.0f) {
        for (float yaw : {0.0f, 137.0f}) {
            // Placed by hand, and read at once, before the camera rig has its next turn.
            lens->SetPosition(eye);
            lens->SetEulerAngles({pitch, yaw, 0.0f});
            for (float bearing = -180.0f; bearing < 180.0f; bearing += 10.0f) {
                for (float height : {-40.0f, -8.0f, 8.0f, 40.0f}) {
                    SCOPED_TRACE(testing::Message()
                                 << "pitch " << pitch << ", yaw " << yaw << ", bearing " << bearing
                                 << ", height " << height);
                    const float heading = (yaw + bearing) * DegreesToRadians;
                    plaza->SetPosition(eye +
                                       Vec3(std::sin(heading), 0.0f, std::cos(heading)) * 60.0f +
                                       Vec3(0.0f, height, 0.0f));
                    std::vector<Rect> taken;
                    marker->Follow(taken);
                    if (!arrow->IsActiveSelf()) {
                        // On the screen it sits over the fight, which is then somewhere ahead.
                        EXPECT_LT(std::abs(bearing), 90.0f);
                        continue;
                    }
                    ++offScreen;
                    const Vec2 way = Normalized(Vec2(arrow->Up()));
                    const float shown = std::atan2(way.x, way.y) * RadiansToDegrees;
                    const Vec3 marked = plaza->Position() + Vec3(0.0f, MarkerAbove, 0.0f);
                    const bool isBehind = Dot(lens->Forward(), marked - eye) < 0.0f;
                    if (isBehind) {
                        EXPECT_NEAR(std::remainder(shown - bearing, 360.0f), 0.0f, 3.0f);
                    } else {
                        // In front of the lens: along the line from the screen's middle.
                        const Vec2 line = Normalized(OnCanvas(*marker, marked));
                        EXPECT_NEAR(way.x * line.y - way.y * line.x, 0.0f, 0.02f);
                        EXPECT_GT(glm::dot(way, line), 0.0f);
                    }
                    // Its point is not under the distance.
                    const Rect tip = RectTransform::WorldRectOf(arrow->Child(0));
                    const Rect distance =
                        RectTransform::WorldRectOf(*marker->Object().Find("Distance"));
                    EXPECT_FALSE(distance.Contains(tip.Center()));
                    EXPECT_FALSE(distance.Contains(tip.Center() + way * tip.width * 0.25f));
                    const Vec2 at = marker->Object().Get<RectTransform>()->AnchoredPosition();
                    if (isBehind && std::abs(bearing) > 90.0f) {
                        // Behind: low on the screen, never along the top. Where the buttons fill
                        // the lower right edge it stands just above them.
                        EXPECT_LT(at.y, half.y * 0.25f);
                    }
                    if (isBehind && std::abs(bearing) >= 80.0f && std::abs(bearing) <= 100.0f) {
                        // A quarter turn: at that side of the screen.
                        EXPECT_GT(at.x * Sign(bearing), half.x * 0.6f);
                    }
                }
            }
        }
    }
    // Most of them are off the screen.
    EXPECT_GT(offScreen, 7 * 2 * 36 * 4 / 2);
}

TEST_F(FightMarkerAtTheEdgeTest,
       InFrontOfTheLensTheMarkerSitsWhereTheLineFromTheMiddleMeetsTheEdge) {
    // Where the fight stands from the lens: to its right, above it and ahead of it, in metres.
    const struct {
        const char* edge;
        Vec3 at;
    } rows[] = {{"right", {60.0f, 8.0f, 40.0f}},   {"right", {60.0f, 3.0f, 25.0f}},
                {"left", {-60.0f, 8.0f, 40.0f}},   {"left", {-45.0f, -4.0f, 20.0f}},
                {"top", {25.0f, 50.0f, 30.0f}},    {"top", {-4.0f, 80.0f, 20.0f}},
                {"bottom", {5.0f, -50.0f, 30.0f}}, {"bottom", {-8.0f, -70.0f, 25.0f}}};
    for (const float pitch : {0.0f, -35.0f, 30.0f}) {
        lens->SetPosition(eye);
        lens->SetEulerAngles({pitch, 20.0f, 0.0f});
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << "pitch " << pitch << ", off the " << row.edge
                                            << " at " << testing::PrintToString(row.at));
            const Vec3 target =
                eye + lens->Right() * row.at.x + lens->Up() * row.at.y + lens->Forward() * row.at.z;
            plaza->SetPosition(target - Vec3(0.0f, MarkerAbove, 0.0f));
            std::vector<Rect> taken;
            marker->Follow(taken);
            ASSERT_TRUE(arrow->IsActiveSelf());
            const Vec2 line = OnCanvas(*marker, target);
            const Vec2 at = marker->Object().Get<RectTransform>()->AnchoredPosition();
            // On the edge, where the line from the middle towards the fight leaves the screen.
            // Along the top the buttons there move it down a little, off them.
            const Vec2 share = glm::abs(at) / half;
            const std::string_view edge = row.edge;
            if (edge == "right" || edge == "left") {
                EXPECT_GT(share.x, 0.8f);
                EXPECT_GT(at.x * line.x, 0.0f);
                EXPECT_NEAR(at.y, at.x * line.y / line.x, 1.0f);
            } else {
                EXPECT_GT(share.y, 0.6f);
                EXPECT_GT(at.y * line.y, 0.0f);
                EXPECT_NEAR(std::atan2(at.x, std::abs(at.y)), std::atan2(line.x, std::abs(line.y)),
                            0.025f);
            }
            // The arrow points along that line.
            const Vec2 way = Normalized(Vec2(arrow->Up()));
            EXPECT_NEAR(
                std::remainder(std::atan2(way.y, way.x) - std::atan2(line.y, line.x), 2.0f * Pi),
                0.0f, 0.01f);
        }
    }
}

TEST_F(FightMarkerTest, OnTheScreenTheFightsMarkerStandsOffTheHeroAndOffAnEnemysMarker) {
    ShowBattle();
    Engine::Get<Screen>().SetSize(1920, 1080);
    const Subscription drawn = Engine::Current().Watch();
    Step(2);
    const Rect canvas = RectTransform::WorldRectOf(*Widget("indicators_popup"));
    const SceneObject& lens = Camera::Main()->Object();
    // The hero's figure as posed: round his head, hands and feet, with a hand's breadth to spare.
    const auto heroFigure = [&] {
        std::optional<Rect> figure;
        for (const HumanoidBone bone :
             {HumanoidBone::Head, HumanoidBone::Hips, HumanoidBone::LeftHand,
              HumanoidBone::RightHand, HumanoidBone::LeftFoot, HumanoidBone::RightFoot}) {
            const Vec3 point = hero->Animator().GetBone(bone)->Position();
            const Vec2 at =
                canvas.Min() + Vec2(Camera::Main()->WorldToViewportPoint(point)) * canvas.Size();
            figure =
                figure ? Rect::FromCorners(glm::min(figure->Min(), at), glm::max(figure->Max(), at))
                       : Rect::FromCorners(at, at);
        }
        constexpr float spare = 8.0f;
        return Rect::FromCorners(figure->Min() - spare, figure->Max() + spare);
    };
    // Seen past his back, as from a perch above the plaza, at several depths.
    SceneObject& plaza = World::Current().FindFirst<SpawnPoint>()->Object();
    for (const float beyond : {1.5f, 3.0f, 6.0f}) {
        SCOPED_TRACE(fmt::format("the marker {} times as far as the hero", beyond));
        const Vec3 chest = hero->Position() + axis::Up * 1.2f;
        const Vec3 markerPoint = lens.Position() + (chest - lens.Position()) * beyond;
        plaza.SetPosition(markerPoint - axis::Up * MarkerAbove);
        Step(2);
        const Handle<IndicatorView> marker = FightsMarker();
        ASSERT_TRUE(marker);
        ASSERT_FALSE(marker->IsAtEdge());
        const std::vector<Rect> parts = PartsOf(*marker);
        EXPECT_FALSE(Overlaps(parts, {heroFigure()}));

        // An enemy who has just seen the hero stands where the marker would be.
        Alert("Enemy", markerPoint);
        Step(2);
        std::vector<Rect> alert;
        for (const Handle<IndicatorView>& each : World::Current().FindAll<IndicatorView>()) {
            if (!each->LeadsToTheFight()) {
                alert = PartsOf(*each);
            }
        }
        ASSERT_FALSE(alert.empty());
        EXPECT_FALSE(Overlaps(PartsOf(*marker), alert));
        EXPECT_FALSE(Overlaps(PartsOf(*marker), {heroFigure()}));
        scope.Resolve<IWindowModelsFactory>()
            .Build<IndicatorsPopupViewModel>()
            ->RemoveIndicator.Execute("Enemy");
        Step();
    }
}

TEST_F(FightMarkerTest, AtTheEdgeTheFightsMarkerKeepsOffTheHitCounterWhileItCounts) {
    ShowBattle();
    Engine::Get<Screen>().SetSize(1920, 1080);
    const Subscription drawn = Engine::Current().Watch();
    Step(2);
    ASSERT_TRUE(Widget("Meter/Count"));
    TextLabel& count = *Widget("Meter/Count")->Get<TextLabel>();
    for (const bool isCounting : {false, true}) {
        count.SetText(isCounting ? "7" : "");
        int overlaps = 0;
        for (float angle = 90.0f; angle <= 270.0f; angle += 5.0f) {
            PutTheFightOffTheScreen(angle);
            const Rect meter = RectTransform::WorldRectOf(*Widget("Meter"));
            overlaps += Overlaps(PartsOf(*FightsMarker()), {meter}) ? 1 : 0;
        }
        // Nothing to keep off while the counter is empty: the marker keeps to its place.
        if (isCounting) {
            EXPECT_EQ(overlaps, 0);
        } else {
            EXPECT_GT(overlaps, 0);
        }
    }
}

TEST_F(FightMarkerTest, TheFightFarBehindAndEnemiesOffTheScreenShowInEveryShapeOfScreen) {
    ShowBattle();
    const Subscription drawn = Engine::Current().Watch();
    const SceneObject& lens = Camera::Main()->Object();
    const auto behind = [&](float right) {
        return lens.Position() - lens.Forward() * 120.0f + lens.Right() * right;
    };
    World::Current().FindFirst<SpawnPoint>()->Object().SetPosition(behind(40.0f));
    for (int enemy = 0; enemy < 3; ++enemy) {
        Alert(fmt::format("Enemy{}", enemy), behind(36.0f + 4.0f * static_cast<float>(enemy)));
    }
    InspectWindows(*this, scope.Resolve<LanguageController>(), "fight_markers");
}

} // namespace
} // namespace korvath
