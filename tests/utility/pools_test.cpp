/*
 * Exercises object pools from both ends: elements taken from the shared manager by tag and class,
 * and a progressive pool used on its own. The fixture registers the templates before it creates
 * the manager whose storage refers to them. The tests then watch whether elements come back, how
 * often they are listed and what state they carry into their next use.
 */
#include "engine/content/object_template.h"
#include "engine/injection/container.h"
#include "support/engine/engine_test.h"
#include "utility/pools/effect_pool.h"
#include "utility/pools/pools_manager.h"
#include "utility/pools/simple_pool.h"

namespace korvath {
namespace {

class PoolsTest : public EngineTest {
protected:
    PoolsTest() {
        content.AddText(
            "spark", R"({"$type": "ObjectTemplate", "EffectPoolableElement": {"lifetime": 0.5}})");
        content.AddText(
            "chip",
            R"({"$type": "ObjectTemplate", "ProgressivePoolObject": {}, "OldPoolObject": {"autoHide": false}})");
        content.AddText(
            "manager",
            R"({"$type": "ObjectTemplate", "PoolsManager": {"storage": {"poolableElements": [
            {"tag": "spark", "prefab": "spark"}, {"tag": "chip", "prefab": "chip"}, {"tag": "none"}]}}})");
        Instantiate("manager");
    }

    // The optional callback prepares the element before it is switched on, which lets a caller
    // change its lifetime or scale in time for the start.
    Handle<EffectPoolableElement> Spark(std::function<void(EffectPoolableElement&)> prepare = {}) {
        return PoolsManager::Instance()->RetrieveElement<EffectPoolableElement>("spark", prepare);
    }

    ContentLibrary& content = ContentLibrary::Current();
};

TEST_F(PoolsTest, ALongRunOfEffectsStopsCreatingObjects) {
    const auto objectsAfter = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Spark();
            PoolsManager::Instance()->RetrieveElement<ProgressivePoolObject>("chip");
            Step();
        }
        return World::Current().ObjectCount();
    };
    // Sixty frames let the pool fill up with as many objects as are in use at once. Ten times as
    // many frames after that must add none.
    const std::size_t warm = objectsAfter(60);
    EXPECT_EQ(objectsAfter(600), warm);
}

TEST_F(PoolsTest, AReusedElementStartsAfreshEvenIfItWasReturnedTwice) {
    const auto first = Spark([](EffectPoolableElement& effect) {
        EXPECT_FALSE(effect.Object().IsActiveSelf());
        effect.lifetime = 9.0f;
        effect.Object().SetLocalScale(Vec3(3.0f));
    });
    // A lifetime of 0.5 would be over by now; the 9 set in the callback keeps the effect alive.
    RunFor(1.0f);
    ASSERT_TRUE(first->Object().IsActiveSelf());
    first->ReturnElement();
    // Returning twice must not list the element twice, or the next two requests would both get the
    // same object.
    first->ReturnElement();

    EXPECT_EQ(Spark(), first);
    EXPECT_NE(Spark(), first);
    EXPECT_THAT(first->Object().LocalScale(), IsNear(Vec3(1.0f)));
    // The lifetime of 9 must not outlast that use: after 0.6 s the template's 0.5 has run out
    // again.
    RunFor(0.6f);
    EXPECT_FALSE(first->Object().IsActiveSelf());
}

TEST_F(PoolsTest, AnElementDestroyedWithItsParentIsForgottenAndOnlyTheExactClassMatches) {
    const auto parent = SceneObject::Create("unit");
    Spark()->Object().SetParent(parent);
    parent->Destroy();
    RunFor(1.0f);
    EXPECT_TRUE(Spark());
    EXPECT_FALSE(PoolsManager::Instance()->RetrieveElement<PoolableElement>("chip"));
}

TEST_F(PoolsTest, AProgressivePoolTakesBackWhatIsSwitchedOff) {
    const auto pool = SceneObject::Create("pool")->Add<ProgressivePool>();
    pool->prefab = TemplateRef("chip");
    const auto first = pool->Spawn();
    EXPECT_NE(pool->Spawn(), first);
    // Switching the object off and then despawning it must leave a single entry, not two, and the
    // next Spawn hands out that same object.
    first->Object().SetActive(false);
    pool->Despawn(first);
    EXPECT_EQ(pool->Listed().size(), 1u);
    EXPECT_EQ(pool->Spawn(), first);
}

} // namespace
} // namespace korvath
