/*
 * Checks how the hero's web finds points to zip to and points to swing from. Zip points depend on
 * the camera's view and on the point already held, so those tests turn the camera and look at how
 * the choice carries over from one search to the next. Two of them disable the scanner and start
 * each search themselves, one to compare the result with a plain reference search that keeps its
 * own held point. Swing points are asked for by hand from wherever the hero stands, in small
 * scenes and then across the whole city.
 */
#include "engine/content/object_template.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "movement/movement_utility.h"
#include "movement/web_points/web_handles.h"
#include "movement/web_points/web_interaction_config.h"
#include "presentation/cameras/camera_manager.h"
#include "support/game/traversal_test.h"

namespace korvath {
namespace {

class WebPointsTest : public TraversalTest {
protected:
    WebPointsTest() { SpawnHero(); }

    // Asks from the hero's present place, so move him first. The result is empty when there is
    // nothing to swing from.
    std::optional<WebSwingPoint> SwingPoint(WebSwingHand hand) {
        return WebPoints().GetPointForSwinging(hero->Body(), hand);
    }
};

TEST_F(WebPointsTest, ZipPointFollowsTheCameraWithoutFlicker) {
    const Vec3 left(-2.5f, 4, 25);
    const Vec3 right(2.5f, 4, 25);
    AddZipPoint(left, *hero);
    AddZipPoint(right, *hero);
    Look(-8.0f);
    EXPECT_EQ(WebPoints().CurrentZipPoint(), left);
    int changes = 0;
    // The view sweeps from -8 to 8 degrees with a tremor of 0.4 either way. Around the middle,
    // steps 31 to 34 look at -0.65, 0.4, -0.15 and 0.9, crossing zero three times. A search that
    // took the better point each time would flicker there; one change is allowed.
    for (int step = 0; step <= 64; ++step) {
        const Vec3 before = WebPoints().CurrentZipPoint();
        const float tremor = step % 2 == 0 ? 0.4f : -0.4f;
        Look(-8.0f + 0.25f * static_cast<float>(step) + tremor);
        ASSERT_TRUE(WebPoints().HasZipPoint());
        changes += WebPoints().CurrentZipPoint() != before;
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(WebPoints().CurrentZipPoint(), right);
    Look(90.0f);
    EXPECT_FALSE(WebPoints().HasZipPoint());
}

TEST_F(WebPointsTest, WallHidesAZipPoint) {
    AddZipPoint({0, 5, 25}, *hero);
    // The point must be found before the wall goes up, or its absence afterwards would prove
    // nothing.
    Step();
    EXPECT_TRUE(WebPoints().HasZipPoint());
    AddBlock({0, 5, 15}, {10, 10, 1});
    Step();
    EXPECT_FALSE(WebPoints().HasZipPoint());
}

/// The zip search as it reads most plainly: it casts at everything in the way, and weighs the
/// nearest hits in turn.
class PlainZipSearch {
public:
    explicit PlainZipSearch(const WebInteractionConfig& config) : _config(config) {}

    bool HasPoint() const { return _has; }
    Vec3 Point() const { return _point; }

    // The held handle and point are both input and output: each search starts from the last pick,
    // so the order of calls matters. A failed search leaves them as they were and clears only the
    // flag, so ask HasPoint before reading Point.
    void Search(const SceneObject& camera, const IUnitBody& player) {
        // Depth is how far the player is from the camera along the view. Starting the cast beyond
        // that leaves out whatever lies between the two: with the player 6 ahead and a minimum of
        // 2, it starts 8 ahead of the camera.
        const float depth = Dot(player.Position() - camera.Position(), camera.Forward());
        const Ray aim{camera.Position() + camera.Forward() * (depth + _config.minCastDistance),
                      camera.Forward()};
        // Only the cast shape is shifted upwards. Scores are still taken from the unshifted aim
        // ray.
        const Vec3 middle = aim.origin + camera.Up() * _config.castCapsuleVerticalOffset;
        const Vec3 half = camera.Up() * _config.castCapsuleHeight * 0.5f;
        const std::vector<RaycastHit> hits = Physics::CastAll(
            ConvexShape::Capsule(middle - half, middle + half, _config.castSphereRadius),
            aim.direction, _config.maxCastDistance, _config.castLayerMask);
        const bool hasCurrent = _has && _handle;
        const float currentScore = hasCurrent ? Score(aim, _point) : worst;
        std::optional<std::pair<Handle<WebHandle>, Vec3>> best;
        // When the cast meets nothing, the held point survives as long as it is close enough to
        // the aim. With no held point the score is the worst value, which keeps this branch from
        // being taken.
        if (hits.empty() && currentScore <= _config.lockedDistance) {
            best = {_handle, _point};
        }
        float bestScore = worst;
        // The limit counts hits before they are filtered, so colliders without a handle use up
        // places too. Taking the minimum keeps the span within the list when there are fewer than
        // 16.
        for (const RaycastHit& hit :
             std::span(hits).first(std::min<std::size_t>(hits.size(), 16))) {
            const Handle<WebHandle> handle = hit.collider->Object().Get<WebHandle>();
            if (!handle || !handle->isAvailableForZipping) {
                continue;
            }
            // A shape already touching at the start of the cast has no positive distance, so half
            // the cast radius stands in for it.
            const float reach =
                hit.distance > 0.0f ? hit.distance : _config.castSphereRadius * 0.5f;
            // A fixed handle offers its centre. A long one offers the spot nearest to the aim at
            // the depth of the hit, so its point slides as the view turns.
            const Vec3 point = handle->IsFixed() ? hit.collider->Shape().center
                                                 : hit.collider->ClosestPoint(aim.PointAt(reach));
            // Lower is better, so the compensation favours fixed handles over long ones.
            float score =
                Score(aim, point) - (handle->IsFixed() ? _config.fixedPointCompensation : 0.0f);
            std::pair choice(handle, point);
            // A rival must beat the held point by more than the tolerance, or the held point takes
            // its place, even if the cast did not meet it. With a held score of 3 and a tolerance
            // of 0.5, a rival at 2.6 loses and one at 2.4 wins.
            if (hasCurrent && handle != _handle && score >= currentScore - _config.tolerance) {
                choice = {_handle, _point};
                score = currentScore;
            }
            // The strict comparison lets the earlier hit win a tie.
            if (score < bestScore) {
                best = choice;
                bestScore = score;
            }
        }
        // The line stops at 95 percent of the way, so that the surface the point sits on does not
        // count as an obstacle. For a point 20 away, the first 19 are tested.
        const Vec3 head = player.Position() + axis::Up * player.Height();
        _has = best && !Physics::Linecast(head, Lerp(head, best->second, 0.95f),
                                          {_config.environmentLayerMask, Triggers::Ignore});
        if (_has) {
            std::tie(_handle, _point) = *best;
        }
    }

private:
    static constexpr float worst = std::numeric_limits<float>::max();

    // Distance times the tangent of the angle off the aim: 10 away at 45 degrees scores 10, at 10
    // degrees about 1.8. From 90 degrees on the tangent no longer ranks points, so they get the
    // worst score.
    static float Score(const Ray& aim, Vec3 point) {
        const Vec3 offset = point - aim.origin;
        const float angle = Angle(offset, aim.direction);
        return angle < 90.0f ? Length(offset) * std::tan(angle * DegreesToRadians) : worst;
    }

    // Kept by reference, so the config must outlive the search.
    const WebInteractionConfig& _config;
    Handle<WebHandle> _handle;
    Vec3 _point;
    bool _has = false;
};

// The search passes over handles that cannot win without casting at them; what it picks must not
// change for that. Crowds of fixed and long handles, colliders that are no handles and handles
// closed to zipping, in all directions, with more than the 16 hits that are weighed and fewer.
TEST_F(WebPointsTest, ZipSearchPicksWhatCastingAtEveryHandleWould) {
    // With the scanner off, the searches below are the only ones, and both sides go through the
    // same sequence from the same held point.
    Resolve<IWebHandlesScanner>().Disable();
    IThirdPersonCamera& camera = *Resolve<ICameraManager>().PlayerCamera();
    PlainZipSearch plain(Resolve<WebInteractionConfig>());
    // The fixed seed gives the same layouts on each run, so the layout and look printed on failure
    // can be found again.
    Random random(7);
    int found = 0;
    for (int layout = 0; layout < 12; ++layout) {
        std::vector<Handle<SceneObject>> objects;
        std::vector<Handle<WebHandle>> handles;
        const int count = random.Range(3, 28);
        for (int index = 0; index < count; ++index) {
            const float heading = random.Range(0.0f, 360.0f) * DegreesToRadians;
            const float reach = random.Range(8.0f, 60.0f);
            const Handle<SceneObject> object = SceneObject::Create("Handle");
            object->SetLayer(Layer::Named("WebHandle"));
            object->SetPosition(hero->Position() + Vec3(std::sin(heading) * reach,
                                                        random.Range(0.0f, 30.0f),
                                                        std::cos(heading) * reach));
            // Kinds below 6 are spheres and the rest boxes. Kind 7 starts closed to zipping, and
            // kind 8 is a collider with no handle.
            const int kind = random.Range(0, 9);
            if (kind < 6) {
                object->Add<SphereCollider>()->SetRadius(random.Range(0.2f, 2.0f));
            } else {
                object->Add<BoxCollider>()->SetSize({random.Range(0.5f, 8.0f), 1.0f, 1.0f});
            }
            if (kind != 8) {
                handles.push_back(Container::Root().AddComponent<WebHandle>(*object));
                handles.back()->isAvailableForZipping = kind != 7;
            }
            objects.push_back(object);
        }
        for (int look = 0; look < 30; ++look) {
            // Now and then the point in use, or every point, is closed while the view holds.
            if (look % 3 == 2) {
                // Looks 2 and 5 close the handle standing at the plain search's point, and look 8
                // closes all. Flags last until the next such pass, so looks 9 and 10 also run with
                // everything closed, and look 11 opens the handles again except one at the last
                // point.
                for (const Handle<WebHandle>& handle : handles) {
                    handle->isAvailableForZipping =
                        look % 9 != 8 && handle->Position() != plain.Point();
                }
            } else {
                camera.SetAxisRotations({random.Range(0.0f, 360.0f), random.Range(-10.0f, 30.0f)});
            }
            Step();
            WebPoints().SearchPointForZipping(hero->Body());
            plain.Search(camera.Transform(), hero->Body());
            // Stops at the first difference, because each search builds on its own last pick and
            // one mismatch would spread to later looks.
            ASSERT_EQ(WebPoints().HasZipPoint(), plain.HasPoint()) << layout << " " << look;
            if (plain.HasPoint()) {
                ASSERT_EQ(WebPoints().CurrentZipPoint(), plain.Point()) << layout << " " << look;
                ++found;
            }
        }
        for (const Handle<SceneObject>& object : objects) {
            object->Destroy();
        }
    }
    // Two searches that never find anything would agree as well, so over 100 of the 360 looks must
    // yield a point.
    EXPECT_GT(found, 100);
}

// Two handles at one place rate the same, so the one that the cast meets first must win, in
// whichever order they were made.
TEST_F(WebPointsTest, OfTwoHandlesThatRateTheSameTheOneMetFirstIsChosen) {
    Resolve<IWebHandlesScanner>().Disable();
    for (const bool isNearerMadeFirst : {true, false}) {
        std::vector<Handle<SceneObject>> objects;
        for (const bool isNearer : {isNearerMadeFirst, !isNearerMadeFirst}) {
            const Handle<SceneObject> object = SceneObject::Create("ZipPoint");
            object->SetLayer(Layer::Named("WebHandle"));
            object->SetPosition(hero->Position() + Vec3(0, 6, 45));
            // Both spheres share a centre, but the surface of the larger one starts 1.5 sooner, so
            // the cast meets it first. The enemy flag marks it for the check below.
            object->Add<SphereCollider>()->SetRadius(isNearer ? 2.0f : 0.5f);
            Container::Root().AddComponent<WebHandle>(*object)->isEnemy = isNearer;
            objects.push_back(object);
        }
        Step();
        // Starts without a held point, so that the tolerance in its favour cannot decide the
        // choice.
        WebPoints().ClearCurrentZipPoint();
        WebPoints().SearchPointForZipping(hero->Body());
        ASSERT_TRUE(WebPoints().HasZipPoint());
        EXPECT_TRUE(WebPoints().IsEnemyZipPoint()) << isNearerMadeFirst;
        for (const Handle<SceneObject>& object : objects) {
            object->Destroy();
        }
    }
}

TEST_F(WebPointsTest, SwingPointIsAheadAndAboveOnTheSideOfTheHand) {
    AddAvenue(100.0f);
    for (const WebSwingHand hand : {WebSwingHand::Left, WebSwingHand::Right}) {
        const std::optional<WebSwingPoint> point = SwingPoint(hand);
        ASSERT_TRUE(point);
        EXPECT_EQ(point->Hand, hand);
        EXPECT_NEAR(point->Position.x, hand == WebSwingHand::Left ? -13.0f : 13.0f, 0.01f);
        EXPECT_GT(point->Position.y, 10.0f);
        EXPECT_GT(point->Position.z, 10.0f);
    }
}

TEST_F(WebPointsTest, WithoutWallsOnlyASwingVolumeGivesAPoint) {
    EXPECT_FALSE(SwingPoint(WebSwingHand::Left));
    const Handle<SceneObject> tower = AddBlock({20, 30, 20}, {20, 60, 40});
    // The left hand is asked for, but the only wall stands on the right, so the answer names the
    // other hand. Callers must read the hand from the result.
    EXPECT_EQ(SwingPoint(WebSwingHand::Left)->Hand, WebSwingHand::Right);
    tower->SetActive(false);
    AddSwingVolume(50.0f);
    EXPECT_EQ(SwingPoint(WebSwingHand::Left)->Hand, WebSwingHand::Left);
    Place({0, 45, 0});
    EXPECT_FALSE(SwingPoint(WebSwingHand::Left));
}

// Wherever the hero swings in the city, and whichever way he looks, the strand hangs from a point
// that is not behind him: one behind would carry him back the way he came.
TEST_F(WebPointsTest, NoSwingPointInTheCityLiesBehindTheHero) {
    Instantiate("city_layout", {.container = &Container::Root()});
    const Handle<WebSwingVolumeProvider> air = WebSwingVolumeProvider::Find();
    ASSERT_TRUE(air);
    std::vector<Bounds> volumes;
    for (const Handle<SceneObject>& child : air->Object().Children()) {
        volumes.push_back(child->Get<Collider>()->WorldBounds());
    }
    // At least 50 volumes are needed for the picks below to be all different.
    ASSERT_GE(volumes.size(), 50u);
    // Fifty spread over the whole city.
    std::vector<Bounds> sample;
    for (std::size_t index = 0; index < 50; ++index) {
        // Multiplying before dividing spreads the picks evenly: of 120 volumes, index 1 takes
        // number 2 and index 49 takes number 117.
        sample.push_back(volumes[index * volumes.size() / 50]);
    }
    const IThirdPersonCamera& camera = *Resolve<ICameraManager>().PlayerCamera();
    int queries = 0;
    int found = 0;
    int behind = 0;
    for (int heading = 0; heading < 360; heading += 45) {
        // High above the roofs, where no wall turns the camera.
        Place({0, 300, 0});
        Look(static_cast<float>(heading));
        const Vec3 aim = FromGroundPlane(camera.Forward());
        ASSERT_NEAR(aim.x, std::sin(static_cast<float>(heading) * DegreesToRadians), 0.01f);
        for (const Bounds& volume : sample) {
            for (const float height : {4.0f, 14.0f, 28.0f}) {
                // These fractions are the middles of three equal strips: 2, 6 and 10 across a
                // width of 12.
                for (const float across : {1.0f / 6.0f, 0.5f, 5.0f / 6.0f}) {
                    for (const float along : {1.0f / 6.0f, 0.5f, 5.0f / 6.0f}) {
                        const Vec3 at(Lerp(volume.min.x, volume.max.x, across),
                                      volume.min.y + height,
                                      Lerp(volume.min.z, volume.max.z, along));
                        // The hero is moved without a step, so the camera keeps the heading set
                        // above while he is turned to match it.
                        hero->Transform().SetPositionAndRotation(at, LookRotation(aim));
                        const Vec3 head = at + axis::Up * hero->Body().Height();
                        for (const WebSwingHand hand : {WebSwingHand::Left, WebSwingHand::Right}) {
                            ++queries;
                            if (const auto point = SwingPoint(hand)) {
                                ++found;
                                behind += Dot(aim, point->Position - head) < 0.0f;
                            }
                        }
                    }
                }
            }
        }
    }
    // Guards against passing on empty answers. The loops make 8 x 50 x 27 x 2 = 21600 queries, so
    // more than 10800 must give a point.
    EXPECT_GT(found, queries / 2);
    EXPECT_EQ(behind, 0) << "of " << queries;
}

TEST_F(WebPointsTest, EveryZipPointOfTheCityCanBePerchedOn) {
    Instantiate("city_layout", {.container = &Container::Root()});
    const std::vector<Handle<IWebHandle>>& handles = Resolve<IWebHandlesProvider>().All();
    EXPECT_GT(handles.size(), 100u);
    const LayerMask walkable = hero->Movement().Settings().WalkableLayer();
    for (const Handle<IWebHandle>& handle : handles) {
        // No step follows the move, so the hero is tested exactly at the handle, before he could
        // fall or be pushed out.
        hero->Transform().SetPosition(handle->Position());
        SCOPED_TRACE(::testing::PrintToString(handle->Position()));
        EXPECT_TRUE(MovementUtility::IsCollidedWithGround(hero->Body(), walkable, true));
        // Touching ground is not enough, since a body sunk into a roof touches it too. The middle
        // of the collider must be free of walkable surfaces.
        EXPECT_TRUE(Physics::OverlapSphere(hero->Body().ColliderCenter(), 0.1f, walkable).empty());
    }
}

} // namespace
} // namespace korvath
