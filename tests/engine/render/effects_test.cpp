/*
 * Builds objects from JSON templates in the content library, runs frames and reads the components'
 * state back through handles. One test follows an effect through its whole life and a second
 * start; the other checks when two renderers stop sharing a material.
 */
#include "engine/content/object_template.h"
#include "engine/core/random.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

using EffectsTest = EngineTest;

TEST_F(EffectsTest, ParticlesFromDataPlayOutUnseenAndLeaveTheGamesDiceAlone) {
    ContentLibrary::Current().AddText("sparks", R"({"$type": "ObjectTemplate", "ParticleSystem":
        {"burst": 5, "rate": 20, "duration": 0.5, "lifetime": [1, 1], "speed": [1, 3]}})");
    // A copy of the generator's state, taken before the effect exists, so that equal bits at the
    // end mean that the effect drew nothing from it.
    Random untouched = Random::Shared();
    const Handle<ParticleSystem> sparks = Instantiate("sparks")->Get<ParticleSystem>();
    RunFor(0.8f);
    // The burst of 5 and 20 a second for 0.5 seconds make 15, none of them yet 1 second old.
    EXPECT_NEAR(sparks->ParticleCount(), 15, 1);
    EXPECT_FALSE(sparks->IsEmitting());
    RunFor(0.8f);
    EXPECT_FALSE(sparks->IsAlive());
    EXPECT_EQ(Random::Shared().NextBits(), untouched.NextBits());

    // As a pool would use it again.
    sparks->Object().SetActive(false);
    sparks->Object().SetActive(true);
    Step();
    EXPECT_EQ(sparks->ParticleCount(), 5);
}

TEST_F(EffectsTest, ChangingARenderersOwnMaterialLeavesOthersAsTheyWere) {
    ContentLibrary::Current().AddText("paint",
                                      R"({"$type": "Material", "floats": {"_Gloss": 0.5}})");
    ContentLibrary::Current().AddText("box", R"({"$type": "ObjectTemplate",
        "MeshRenderer": {"shape": "Cube", "material": "paint"}})");
    const auto first = Instantiate("box")->Get<MeshRenderer>();
    const auto second = Instantiate("box")->Get<MeshRenderer>();
    EXPECT_EQ(first->SharedMaterial(), second->SharedMaterial());
    first->OwnMaterial().SetFloat("_Gloss", 1.0f);
    // Once a renderer has its own material, SharedMaterial returns that one.
    EXPECT_EQ(first->SharedMaterial()->GetFloat("_Gloss"), 1.0f);
    EXPECT_EQ(second->SharedMaterial()->GetFloat("_Gloss"), 0.5f);
}

} // namespace
} // namespace korvath
