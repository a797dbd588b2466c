#include "drive/drive_options.h"
#include "drive/save_preparation.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game_flow/states/restart_level_state.h"
#include "levels/enemies/enemy_controller.h"
#include "levels/spawning/spawn_point.h"
#include "movement/web_points/web_handles.h"
#include "play/plazas.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "ui/views/battle/indicators_popup.h"
#include "units/body/unit_body.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/unit_state/unit_state.h"
#include "units/unit_utils.h"

namespace korvath {
namespace {

using game_view::Hero;
using game_view::Resolve;

/// Every plaza keeps this much clear round its fight.
constexpr float ClearRound = 14.0f;

bool IsInSight(Vec3 from, Vec3 to) {
    return !Physics::Raycast({from, Normalized(to - from)}, Distance(from, to),
                             LayerMask::Of({"Environment", "stage"}));
}

/// He is in the fight within this many metres of its middle.
constexpr float FightRadius = 15.0f;
/// In seconds: he has come when he has stayed in the fight this long, once it has begun round
/// him, and he starts staying within the first.
constexpr double StayInTheFight = 5.0;
constexpr double TimeToArrive = 25.0;

/// Where the fight's marker is on the screen, read as a player reads it.
struct MarkerReading {
    bool isShown = false;
    bool isAtEdge = false; ///< Then `way` is where its arrow points.
    Vec2 way{0.0f};        ///< On the screen, right and up.
    float across = 0.0f;   ///< Its place from the screen's middle, as a share of half the width.
    float up = 0.0f;       ///< The same, as a share of half the height.
    int metres = 0;        ///< As its label reads.
};

MarkerReading ReadMarker() {
    MarkerReading reading;
    for (const Handle<IndicatorView>& marker : World::Current().FindAll<IndicatorView>()) {
        SceneObject& object = marker->Object();
        if (!marker->LeadsToTheFight() || object.Get<CanvasGroup>()->alpha <= 0.0f) {
            continue;
        }
        const Rect canvas = RectTransform::RectOf(*object.Parent());
        const Vec2 at = object.Get<RectTransform>()->AnchoredPosition();
        const Handle<SceneObject> arrow = object.Find("Arrow");
        reading.isShown = true;
        reading.isAtEdge = arrow->IsActiveSelf();
        reading.way = reading.isAtEdge ? Normalized(Vec2(arrow->Up())) : Normalized(at);
        reading.across = at.x / (canvas.width * 0.5f);
        reading.up = at.y / (canvas.height * 0.5f);
        reading.metres = std::atoi(object.Find("Distance")->Get<TextLabel>()->Text().c_str());
    }
    return reading;
}

/// A player who knows nothing of the city and goes by the fight's marker: he turns the camera
/// towards it, runs that way, and swings when it is ahead.
class MarkerFollower {
public:
    /// How he works the swing key.
    enum class Pressing {
        /// Held for as long as the fight is ahead, which chains swing after swing.
        WhileAhead,
        /// In beats, as a player with thrusters on his back flies: on for 1.6 s, off for half a
        /// second, over and over, whatever the marker says.
        InThrusts,
    };

    explicit MarkerFollower(Pressing pressing = Pressing::WhileAhead) : _pressing(pressing) {}

    void Play() {
        const MarkerReading marker = ReadMarker();
        // At the fight he stops, to fight.
        if (marker.isShown && marker.metres <= 4) {
            _hands.ReleaseKeys();
            _hands.Advance();
            return;
        }
        // When the distance has not come down for a while, he is stuck on a wall or a roof: he
        // backs off, jumps, and tries a way round to one side.
        if (marker.isShown && marker.metres < _nearest) {
            _nearest = marker.metres;
            _framesSinceNearer = 0;
        }
        // In the fight, it is the enemies that stop him.
        const bool isInTheFight = marker.isShown && marker.metres <= FightRadius;
        // Nor is he stuck while he sees his hero run up a wall: the label grows as he climbs, and
        // he leaves the swing key as it is, since letting go of it, or a fresh press, jumps him
        // off.
        const bool isRunningUpAWall = Hero()->State().IsWallRunning();
        // Nor while he climbs it hand over hand, and there he wants no swing key: a press would
        // only swing him off the wall that he is on his way up.
        const bool isClimbing = Hero()->State().IsClimbing();
        // Up there the label reads more than at the foot of the wall; from the top he goes by
        // whether it comes down from what it reads there.
        if (isRunningUpAWall || isClimbing) {
            _framesSinceNearer = 0;
            _nearest = marker.isShown ? marker.metres : _nearest;
        }
        if (++_framesSinceNearer > StuckFrames && _framesBackingOff == 0 && !isInTheFight) {
            _framesBackingOff = BackOffFrames;
            _framesSinceNearer = 0;
            _nearest = marker.metres;
            _side = -_side;
        }
        if (_framesBackingOff > 0) {
            // A jump is a fresh press: a key held from a swing is let go first.
            if (_framesBackingOff == BackOffFrames && !_hands.IsPointing()) {
                Turn(static_cast<float>(_side) * 0.3f);
                _hands.SetKey(Key::Space, false);
            } else if (_framesBackingOff == BackOffFrames - 1) {
                _hands.Press(Key::Space, 2);
            }
            --_framesBackingOff;
            _hands.SetKey(Key::W, true);
            _hands.Advance();
            return;
        }
        _hands.SetKey(Key::S, false);
        _hands.SetKey(Key::A, false);
        _hands.SetKey(Key::D, false);
        _hands.SetKey(Key::W, true);
        --_framesUntilTurn;
        --_framesUntilSwing;
        if (marker.isShown && _framesUntilTurn <= 0 && !_hands.IsPointing()) {
            float turn = 0.0f;
            if (marker.isAtEdge) {
                // At the edge the marker is a compass of the ground: its arrow straight up is
                // ahead, straight down behind him, and sideways a quarter turn. He turns the way
                // it points, by as much as it leans from straight up, less a little for the
                // camera that swings on after the drag: pointing down, he turns round, to the
                // side it leans.
                const float degrees = std::atan2(marker.way.x, marker.way.y) * RadiansToDegrees;
                if (std::abs(degrees) > 10.0f) {
                    turn = 0.85f * degrees / DegreesPerScreenWidth;
                }
            } else if (std::abs(marker.across) > 0.05f) {
                turn = Clamp(marker.across * 0.3f, -0.12f, 0.12f);
            }
            if (turn != 0.0f) {
                Turn(turn);
                _framesUntilTurn = 10;
            }
        }
        if (_pressing == Pressing::InThrusts) {
            _hands.SetKey(Key::Space, _beat++ % (ThrustFrames + ThrustPauseFrames) < ThrustFrames);
            _hands.Advance();
            return;
        }
        // A swing carries him on the way the camera looks: worth it towards a fight ahead, and let
        // go of over one that he looks down on.
        // Low on the screen is below him only when the label says it is near: far off, it is the
        // camera looking up.
        const bool isBelow = marker.isShown && marker.up < -0.5f &&
                             std::abs(marker.across) < 0.3f && marker.metres <= NearEnoughToBeBelow;
        const bool isAhead =
            marker.isShown && !marker.isAtEdge && std::abs(marker.across) < 0.2f && !isBelow;
        // Half a second without the distance coming down: he has come to a stop, as the label
        // shows a player.
        const bool isStuck = _framesSinceNearer > 30 && !isInTheFight;
        // He holds the key for as long as the fight is ahead, which chains swing after swing.
        if (_framesUntilSwing <= 0 && (isAhead || isStuck) && !_hands.IsDown(Key::Space) &&
            !isRunningUpAWall && !isClimbing) {
            _hands.SetKey(Key::Space, true);
            _framesToHold = isAhead ? LongestHold : 2;
            _framesUntilSwing = isAhead ? LongestHold + 15 : 30;
            _framesHeld = 0;
            _hasLeftTheGround = false;
        }
        // Come down on a roof or in the street, he sees the swing end, and presses again.
        const bool isOnTheGround = Hero()->State().IsOnGround();
        _hasLeftTheGround = _hasLeftTheGround || !isOnTheGround;
        const bool hasLanded = _hasLeftTheGround && isOnTheGround && !isInTheFight;
        const bool isLettingGo =
            isBelow || hasLanded || isClimbing || (!isAhead && ++_framesHeld > 30);
        if (_hands.IsDown(Key::Space) && !isRunningUpAWall &&
            (--_framesToHold < 0 || isLettingGo)) {
            _hands.SetKey(Key::Space, false);
            _framesUntilSwing = std::min(_framesUntilSwing, 15);
        }
        _hands.Advance();
    }

    void Stop() {
        _hands.ReleaseKeys();
        _hands.Advance();
    }

private:
    /// How far a drag across the whole screen turns the camera, as a player soon learns it.
    static constexpr float DegreesPerScreenWidth = 360.0f;

    /// A drag across the lower middle of the screen, by that share of its width: to the right
    /// turns right.
    void Turn(float share) {
        const Vec2 screen = Engine::Get<Screen>().Size();
        const Vec2 from{screen.x * 0.5f, screen.y * 0.8f};
        _hands.Drag(from, from + Vec2(share * screen.x, 0.0f), 6);
    }

    static constexpr int NearEnoughToBeBelow = 30;
    static constexpr int ThrustFrames = 96;
    static constexpr int ThrustPauseFrames = 30;
    static constexpr int StuckFrames = 90;
    static constexpr int LongestHold = 240;
    static constexpr int BackOffFrames = 60;

    Pressing _pressing;
    Hands _hands;
    int _beat = 0;
    int _nearest = std::numeric_limits<int>::max();
    int _framesSinceNearer = 0;
    int _framesBackingOff = 0;
    int _side = 1;
    int _framesUntilTurn = 0;
    int _framesUntilSwing = 0;
    int _framesHeld = 0;
    bool _hasLeftTheGround = false;
    int _framesToHold = 0;
};

/// A place in the street, on the ground and clear of walls, about `distance` from `fight`, near
/// the bearing `degrees`.
std::optional<Vec3> StartNear(Vec3 fight, float degrees, float distance) {
    const LayerMask solids = LayerMask::Of({"Environment", "stage"});
    for (float turn = 0.0f; turn < 180.0f; turn += 5.0f) {
        for (const float side : {1.0f, -1.0f}) {
            const Vec3 way = Euler(0.0f, degrees + side * turn, 0.0f) * axis::Forward;
            const Vec3 above = fight + way * distance + axis::Up * 120.0f;
            const std::optional<RaycastHit> ground =
                Physics::Raycast({above, axis::Down}, 130.0f, solids);
            if (!ground || ground->point.y > 0.3f || ground->collider->Object().Tag() != "Floor") {
                continue;
            }
            const Vec3 feet = ground->point + axis::Up * 0.1f;
            bool isClear = true;
            for (int ray = 0; ray < 8 && isClear; ++ray) {
                const Vec3 out = Euler(0.0f, 45.0f * static_cast<float>(ray), 0.0f) * axis::Forward;
                isClear = !Physics::Raycast({feet + axis::Up, out}, 2.5f, solids);
            }
            if (isClear) {
                return feet;
            }
        }
    }
    return std::nullopt;
}

struct Ways;

class WayToTheFightTest : public WholeGameTest {
protected:
    void ReachBattleAtLevel(int level) {
        ASSERT_NO_FATAL_FAILURE(LaunchIntoFight(DriveOptions{.level = level}));
    }
    void MeasureWays(const std::string& hero, const Plaza& plaza, std::span<const float> distances,
                     std::span<const float> bearings, int headings, Ways& ways,
                     MarkerFollower::Pressing pressing = MarkerFollower::Pressing::WhileAhead);
};

TEST_F(WayToTheFightTest, ARestartPutsTheHeroOnAPerchAtThePlazasEdgeOverlookingTheFight) {
    LaunchToBattle();
    for (const Plaza& plaza : Plazas) {
        SCOPED_TRACE(plaza.missionPoint);
        const Vec3 fight = MissionPoint(plaza.missionPoint);
        const Vec3 perch = RestartLevelState::ChoosePerch(Resolve<IWebHandlesProvider>(), fight);
        EXPECT_LT(Distance(perch, fight), 21.0f);
        // At the edge of the fighting ground, high enough to see over it, with nothing between.
        EXPECT_GT(Distance(Horizontal(perch), Horizontal(fight)), ClearRound);
        EXPECT_GT(perch.y, 5.0f);
        EXPECT_TRUE(IsInSight(perch + axis::Up * 1.5f, fight + axis::Up * 1.0f));
    }
}

// A tower on the way steps back as it rises. Swung into its face with the keys held, the hero runs
// up it and on up each step in turn, never stopping on a ledge, and comes out on its roof in about
// the time that its height takes at a run.
TEST_F(WayToTheFightTest, ARunUpATowerThatStepsBackGoesOnUpEveryStepToTheRoof) {
    ReachBattleAtLevel(Plazas[5].level);
    JumpOffThePerch();
    UnitUtils::MadeInvulnerable(*Hero());
    const LayerMask walls = LayerMask::Of({"Environment"});
    // The tallest face in sight of the fight that steps back at least once.
    const Vec3 fight = game_view::MissionPosition();
    struct Face {
        RaycastHit wall;
        float firstStep = 0.0f;
        float roof = 0.0f;
    };
    std::optional<Face> tallest;
    for (int ray = 0; ray < 36; ++ray) {
        const Vec3 out = Euler(0.0f, 10.0f * static_cast<float>(ray), 0.0f) * axis::Forward;
        const std::optional<RaycastHit> wall =
            Physics::Raycast({fight + axis::Up * 2.0f, out}, 80.0f, walls);
        if (!wall || std::abs(wall->normal.y) > 0.01f) {
            continue;
        }
        const auto heightAt = [&](float in) {
            const Vec3 above = wall->point - wall->normal * in + axis::Up * 200.0f;
            const std::optional<RaycastHit> top =
                Physics::Raycast({above, axis::Down}, 200.0f, walls);
            return top ? top->point.y : 0.0f;
        };
        const float firstStep = heightAt(0.5f);
        const float roof = heightAt(5.0f);
        // Clear in front, up to the roof: not at the city's edge, where nothing passes.
        const LayerMask stops = LayerMask::Of({"Environment", "stage", "AreaCollider"});
        bool isClear = true;
        for (float up = 5.0f; up < roof && isClear; up += 5.0f) {
            const Vec3 in = up > firstStep ? -wall->normal * 1.5f : wall->normal;
            isClear = Physics::OverlapSphere(wall->point + in + axis::Up * up, 0.5f, stops).empty();
        }
        if (isClear && roof > firstStep + 10.0f && (!tallest || roof > tallest->roof)) {
            tallest = Face{*wall, firstStep, roof};
        }
    }
    ASSERT_TRUE(tallest) << "no stepped tower round the fight";
    const Vec3 normal = tallest->wall.normal;
    const Vec3 foot{tallest->wall.point.x, 0.0f, tallest->wall.point.z};
    Hero()->Transform().SetPositionAndRotation(foot + normal * 6.0f + axis::Up * 0.1f,
                                               LookRotation(-normal));
    Hero()->Body().SetVelocity(Vec3(0.0f));
    IThirdPersonCamera& camera = *Resolve<ICameraManager>().GetCamera(CameraType::Game);
    camera.SetAxisRotations(
        {SignedAngle(axis::Forward, -normal, axis::Up), camera.AxisRotations().y});
    RunFor(0.3f);

    Hands hands;
    hands.SetKey(Key::W, true);
    hands.SetKey(Key::Space, true);
    std::optional<double> onTheWall;
    int jumpsOff = 0;
    bool wasRunning = false;
    const bool isOnTheRoof = RunUntil(
        [&] {
            hands.Advance();
            const bool isRunning = Hero()->State().IsWallRunning();
            if (isRunning && !onTheWall) {
                onTheWall = Time::Now();
            }
            const float y = Hero()->Position().y;
            // Off the wall below the roof, other than over its edge at the top.
            jumpsOff += wasRunning && !isRunning && y < tallest->roof - 2.0f ? 1 : 0;
            wasRunning = isRunning;
            return Hero()->State().IsOnGround() && !isRunning && y > tallest->roof - 1.0f;
        },
        30.0f);
    hands.ReleaseKeys();
    hands.Advance();
    ASSERT_TRUE(onTheWall) << "never ran up the face";
    ASSERT_TRUE(isOnTheRoof) << Hero()->GetInfo();
    const double climb = Time::Now() - *onTheWall;
    EXPECT_EQ(jumpsOff, 0) << "came off the face below the roof, " << tallest->firstStep
                           << " m up its first step and " << tallest->roof << " m to the roof";
    // At the run's pace of 11 m a second, and a little more for the last step onto the roof.
    EXPECT_LT(climb, tallest->roof / 11.0 + 1.5) << tallest->roof << " m";
}

/// The fight has begun when an enemy of it has found the hero.
bool HasTheFightBegun() {
    return std::ranges::any_of(game_view::LivingEnemies(), [](const Handle<IUnit>& enemy) {
        const Handle<EnemyController> controller = enemy->Transform().Get<EnemyController>();
        const EnemyTactic tactic = controller ? controller->Tactic() : EnemyTactic::Wait;
        return tactic == EnemyTactic::TargetFound || tactic == EnemyTactic::ReadyToAttack ||
               tactic == EnemyTactic::Attack;
    });
}

/// An enemy is in view when it stands on the screen with nothing between it and the lens.
bool IsAnEnemyInView() {
    const Handle<Camera> camera = Camera::Main();
    return camera &&
           std::ranges::any_of(game_view::LivingEnemies(), [&](const Handle<IUnit>& enemy) {
               const Vec3 chest = enemy->Position() + axis::Up * 1.2f;
               const Vec3 seen = camera->WorldToViewportPoint(chest);
               return seen.z > 0.0f && Rect{0, 0, 1, 1}.Contains(Vec2(seen)) &&
                      IsInSight(camera->Object().Position(), chest);
           });
}

/// Where he is and what he is doing, for the log of a late way: a line a second shows where the
/// time went.
std::string DescribeMoment(double since, Vec3 fight) {
    const IUnit& hero = *Hero();
    const IUnitState& state = hero.State();
    std::string doing = state.IsWallRunning() ? "on a wall"
                        : state.IsClimbing()  ? "climbing"
                        : state.IsOnGround()  ? "on the ground"
                                              : "in the air";
    if (const Handle<IActiveSkill> skill = hero.CombatManager().ActiveSkills().ActiveSkill()) {
        doing += ", " + skill->Id();
    }
    return fmt::format("    {:4.1f} s {:4.0f} m off, {:3.0f} m up, {}\n", since,
                       Distance(Horizontal(hero.Position()), Horizontal(fight)), hero.Position().y,
                       doing);
}

/// Some marker, the fight's or an enemy's, is on the screen.
bool IsAMarkerShown() {
    return std::ranges::any_of(World::Current().FindAll<IndicatorView>(),
                               [](const Handle<IndicatorView>& marker) {
                                   return marker->Object().IsActiveInHierarchy() &&
                                          marker->Object().Get<CanvasGroup>()->alpha > 0.0f;
                               });
}

/// Under the sanitizers the game runs several times slower, and this measure is kept for the ways
/// that every start must come by: from 60 m. The release build's tests take every start.
constexpr bool UnderTheSanitizers =
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

/// What the marker-following player made of the ways from one plaza's starts.
struct Ways {
    /// A line for each distance and bearing, with the seconds to arrive from each heading.
    std::string table =
        "hero      plaza  from  bearing: seconds looking towards, right, away, left\n";
    /// By distance out.
    std::map<float, std::vector<std::string>> late;
    /// The starts from which he came over the fight and then went on out past it, by more than a
    /// player would walk back.
    std::vector<std::string> pastTheFight;
    int runs = 0;
    int framesWithNothingToGoBy = 0;
};

/// Farther than this from the fight, on the ground's plane, once he has been over it, he has gone
/// on past it.
constexpr float PastTheFight = 25.0f;

/// `hero` goes by the marker to the fight of `plaza` from each bearing (north 0, east 90) at each
/// distance out, starting a quarter turn further off the fight each time, `headings` times.
void WayToTheFightTest::MeasureWays(const std::string& hero, const Plaza& plaza,
                                    std::span<const float> distances,
                                    std::span<const float> bearings, int headings, Ways& ways,
                                    MarkerFollower::Pressing pressing) {
    // With no hero named, the one that a new game starts with.
    const std::string who = hero.empty() ? "Vornik" : hero;
    for (const float startDistance : distances) {
        for (const float bearing : bearings) {
            ways.table += fmt::format("{:<9} {}  {:>3.0f}  {:>3.0f}:", who, plaza.missionPoint,
                                      startDistance, bearing);
            for (int heading = 0; heading < headings; ++heading) {
                // Each from a new game, so that nothing of the last way is left in the hero.
                ASSERT_NO_FATAL_FAILURE(
                    LaunchIntoFight(DriveOptions{.hero = hero, .level = plaza.level}));
                JumpOffThePerch();
                const Vec3 fight = game_view::MissionPosition();
                ASSERT_LT(Distance(fight, MissionPoint(plaza.missionPoint)), 0.1f);
                // The way is what is measured here, not the fight: he cannot lose it.
                UnitUtils::MadeInvulnerable(*Hero());
                const Subscription seen = Engine::Current().Watch();
                const std::optional<Vec3> feet = StartNear(fight, bearing, startDistance);
                ASSERT_TRUE(feet) << plaza.missionPoint << " " << bearing;
                // He starts looking towards the fight, to its side, away from it, and to its
                // other side.
                const Vec3 toFight = Horizontal(fight - *feet);
                const Vec3 look =
                    Euler(0.0f, 90.0f * static_cast<float>(heading), 0.0f) * Normalized(toFight);
                Hero()->Transform().SetPositionAndRotation(*feet, LookRotation(look));
                Hero()->Body().SetVelocity(Vec3(0.0f));
                IThirdPersonCamera& camera = *Resolve<ICameraManager>().GetCamera(CameraType::Game);
                camera.SetAxisRotations(
                    {SignedAngle(axis::Forward, look, axis::Up), camera.AxisRotations().y});
                Step(2);

                MarkerFollower player(pressing);
                const double started = Time::Now();
                std::optional<double> inTheFightSince;
                std::optional<double> firstIn;
                bool isOver = false;
                float farthestAfter = 0.0f;
                int timesOut = 0;
                bool hasBegun = false;
                std::string moments;
                double nextMoment = started;
                (void)RunUntil(
                    [&] {
                        if (Time::Now() >= nextMoment) {
                            moments += DescribeMoment(Time::Now() - started, fight);
                            nextMoment += 1.0;
                        }
                        player.Play();
                        hasBegun = hasBegun || HasTheFightBegun();
                        if (!IsAnEnemyInView() && !IsAMarkerShown()) {
                            ++ways.framesWithNothingToGoBy;
                        }
                        const float off = Distance(Hero()->Position(), fight);
                        const bool isIn = off <= FightRadius;
                        if (isIn && !firstIn) {
                            firstIn = Time::Now() - started;
                        }
                        // Over the fight's ground, however high, he has come to it; from there
                        // on he ought not to go far from it.
                        const float aside =
                            Distance(Horizontal(Hero()->Position()), Horizontal(fight));
                        isOver = isOver || aside <= FightRadius;
                        if (isOver) {
                            farthestAfter = std::max(farthestAfter, aside);
                        }
                        if (!hasBegun || !isIn) {
                            timesOut += inTheFightSince ? 1 : 0;
                            inTheFightSince.reset();
                        } else if (!inTheFightSince) {
                            inTheFightSince = Time::Now();
                        }
                        return inTheFightSince && Time::Now() - *inTheFightSince >= StayInTheFight;
                    },
                    TimeToArrive + StayInTheFight);
                player.Stop();
                ++ways.runs;
                const bool arrived = inTheFightSince &&
                                     Time::Now() - *inTheFightSince >= StayInTheFight - 0.05 &&
                                     *inTheFightSince - started <= TimeToArrive;
                ways.table += arrived ? fmt::format(" {:5.1f}", *inTheFightSince - started)
                                      : std::string("  fail");
                const std::string start = fmt::format(
                    "{} to {} from {:.0f} m at {:.0f} degrees, looking {} degrees off, starting at "
                    "({:.0f}, {:.0f})",
                    who, plaza.missionPoint, startDistance, bearing, 90 * heading, feet->x,
                    feet->z);
                if (farthestAfter > PastTheFight) {
                    ways.pastTheFight.push_back(
                        fmt::format("{}: in the fight after {:.1f} s, then out to {:.0f} m", start,
                                    firstIn.value_or(-1.0), farthestAfter));
                }
                if (!arrived) {
                    ways.late[startDistance].push_back(fmt::format(
                        "{}, ending {:.0f} m off at ({:.0f}, {:.0f}, {:.0f}), first in the fight "
                        "after {:.1f} s and out of it {} times{}",
                        start, Distance(Hero()->Position(), fight), Hero()->Position().x,
                        Hero()->Position().y, Hero()->Position().z, firstIn.value_or(-1.0),
                        timesOut, hasBegun ? "" : ", the fight not begun"));
                    std::cout << ways.late[startDistance].back() << ":\n" << moments;
                } else if (farthestAfter > PastTheFight) {
                    std::cout << ways.pastTheFight.back() << ":\n" << moments;
                }
            }
            ways.table += "\n";
        }
    }
}

/// One plaza a test, so that the plazas can be run side by side.
class WayToTheFightFromEverySideTest : public WayToTheFightTest,
                                       public testing::WithParamInterface<Plaza> {};

TEST_P(WayToTheFightFromEverySideTest, APlayerWhoGoesOnlyByTheMarkerComesToTheFightAndStaysInIt) {
    const std::vector<float> startDistances =
        UnderTheSanitizers ? std::vector{60.0f} : std::vector{60.0f, 140.0f};
    // From every side, whatever the city has built there.
    constexpr std::array<float, 8> Bearings{0, 45, 90, 135, 180, 225, 270, 315};
    constexpr int Headings = 4;
    Ways ways;
    ASSERT_NO_FATAL_FAILURE(MeasureWays({}, GetParam(), startDistances, Bearings, Headings, ways));
    std::cout << ways.table << ways.framesWithNothingToGoBy
              << " frames with neither an enemy in view nor a marker on the screen\n";
    EXPECT_EQ(ways.runs, int(startDistances.size() * Bearings.size()) * Headings);
    EXPECT_THAT(ways.late[60.0f], testing::IsEmpty());
    // From 140 m every start ought to come in time too. Now and then one still comes a few seconds
    // late, held up on a wall or a roof on the way, and which one moves with any change to the
    // swing, the wall run or the lens: no more than one of a plaza's 32 may.
    constexpr std::size_t mostLateFrom140 = 1;
    EXPECT_LE(ways.late[140.0f].size(), mostLateFrom140)
        << testing::PrintToString(ways.late[140.0f]);
    EXPECT_EQ(ways.framesWithNothingToGoBy, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPlaza, WayToTheFightFromEverySideTest, testing::ValuesIn(Plazas),
                         [](const testing::TestParamInfo<Plaza>& info) {
                             return std::string(info.param.missionPoint);
                         });

/// A hero who gets about other than by strands, the plaza he goes to, and how the player works
/// the key that carries him.
struct HeroWay {
    const char* hero;
    Plaza plaza;
    MarkerFollower::Pressing pressing = MarkerFollower::Pressing::WhileAhead;
};

void PrintTo(const HeroWay& way, std::ostream* out) {
    *out << way.hero << " to ";
    PrintTo(way.plaza, out);
}

/// Fewer starts than a swinger's, the same for every hero: four bearings between the compass
/// points, from each of the four headings, at both distances.
class OtherHeroesWayToTheFightTest : public WayToTheFightTest,
                                     public testing::WithParamInterface<HeroWay> {};

TEST_P(OtherHeroesWayToTheFightTest, HeComesToTheFightAndNeverGoesOnFarPastIt) {
    const std::vector<float> startDistances =
        UnderTheSanitizers ? std::vector{60.0f} : std::vector{60.0f, 140.0f};
    constexpr std::array<float, 4> Bearings{45, 135, 225, 315};
    constexpr int Headings = 4;
    const HeroWay& way = GetParam();
    Ways ways;
    ASSERT_NO_FATAL_FAILURE(
        MeasureWays(way.hero, way.plaza, startDistances, Bearings, Headings, ways, way.pressing));
    std::cout << ways.table;
    EXPECT_THAT(ways.pastTheFight, testing::IsEmpty());
    EXPECT_THAT(ways.late[60.0f], testing::IsEmpty());
    // As for a swinger: now and then a start from 140 m is held up on a wall or a roof on the way.
    constexpr std::size_t mostLateFrom140 = 1;
    EXPECT_LE(ways.late[140.0f].size(), mostLateFrom140)
        << testing::PrintToString(ways.late[140.0f]);
}

constexpr HeroWay OtherHeroesWays[] = {
    {"Zubrikan", Plazas[1], MarkerFollower::Pressing::InThrusts},
    {"Zubrikan", Plazas[2], MarkerFollower::Pressing::InThrusts},
    {"Zubrikan", Plazas[5], MarkerFollower::Pressing::InThrusts},
    {"Zubrikan", Plazas[2]},
    {"Ruxmar", Plazas[2]},
    {"Ruxmar", Plazas[5]},
};

INSTANTIATE_TEST_SUITE_P(SomePlazas, OtherHeroesWayToTheFightTest,
                         testing::ValuesIn(OtherHeroesWays),
                         [](const testing::TestParamInfo<HeroWay>& info) {
                             const bool inThrusts =
                                 info.param.pressing == MarkerFollower::Pressing::InThrusts;
                             return std::string(info.param.hero) +
                                    (inThrusts ? "InThrusts_" : "_") +
                                    info.param.plaza.missionPoint;
                         });

} // namespace
} // namespace korvath
