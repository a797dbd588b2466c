/*
 * Tests how JSON content becomes assets, objects and scenes, and how mistakes in it are reported.
 * The fixture installs a library over a temporary folder and gives it two texts, "dim" and "lamp",
 * which the tests extend with texts or files of their own. Small described types take the content
 * in: a lamp with references and an injected supply, a rig that builds its own children, and an
 * installer that binds the supply for a scene. Content is merged and checked first, then
 * instantiated with its handles resolved and dependencies injected.
 */
#include <fstream>

#include "engine/content/object_builder.h"
#include "engine/content/object_template.h"
#include "engine/content/scene_manager.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"
#include "engine/scene/world.h"
#include "support/engine/engine_test.h"

namespace korvath {

using testing::Contains;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// The map shows whether variants merge key by key, and the reference to its own type lets one bulb
// name or contain another.
struct BulbModel : Asset {
    int watts = 0;
    std::map<std::string, int> prices;
    AssetRef<BulbModel> spare;
};

struct Mains {
    int volts = 230;
};

// Records in OnCreate whether its own supply and its twin's had arrived. That holds for both lamps
// of a pair only if everything is injected before the first OnCreate runs.
struct TestLamp : Component {
    void Construct(Mains& supply) { mains = &supply; }
    void OnCreate() override { wasReadyAtCreation = mains && (!twin || twin->mains); }

    AssetRef<BulbModel> bulb;
    float height = 0.0f;
    Handle<TestLamp> twin;
    std::vector<Handle<SceneObject>> lit;
    Mains* mains = nullptr;
    bool wasReadyAtCreation = false;
};

// Makes its children in code, so "tip" can name an object that the JSON does not contain. The
// bone's name comes from a field, which therefore has to be filled in before BuildChildren runs.
struct TestRig : Component, IBuildsChildren {
    void BuildChildren() override {
        SceneObject::Create(bone, SceneObject::Create("Hips", Object()));
    }

    std::string bone;
    Handle<SceneObject> tip;
};

struct MainsInstaller : Component, IInstaller {
    void InstallBindings(Container& container) override { container.Bind<Mains>(); }
};

class ContentLibraryTest : public EngineTest {
protected:
    ContentLibraryTest() {
        // The library member is initialised before this body runs, so it can be used here already.
        library.AddText("dim", R"({"$type": "BulbModel", "watts": 5, "prices": {"a": 1, "b": 2}})");
        // The twins point at each other: "Small" is searched for below the lamp, and "../.."
        // climbs from Small over Arm back to the lamp. In "lit", "." is the lamp's own object.
        library.AddText("lamp", R"({"$type": "ObjectTemplate", "layer": "Lamps",
            "TestLamp": {"bulb": "dim", "height": 2, "twin": "Small", "lit": [".", "Shade"]},
            "children": [{"name": "Arm", "children": [
                {"name": "Small", "TestLamp": {"height": 1, "twin": "../.."}}, {"name": "Shade"}]}]})");
    }

    ContentLibrary& library = Engine::Install(std::make_unique<ContentLibrary>(TemporaryFolder()));
};

} // namespace

KORVATH_DESCRIBE(BulbModel) {
    type.Field("watts", &Self::watts).Field("prices", &Self::prices).Field("spare", &Self::spare);
}

// The field names are the keys used in the JSON; Inject names the method that receives the
// dependencies.
KORVATH_DESCRIBE(TestLamp) {
    type.Field("bulb", &Self::bulb)
        .Field("height", &Self::height)
        .Field("twin", &Self::twin)
        .Field("lit", &Self::lit)
        .Inject(&Self::Construct);
}

KORVATH_DESCRIBE(TestRig) {
    type.Field("bone", &Self::bone).Field("tip", &Self::tip);
}

// Has no fields, but must be described for content to use it by name.
KORVATH_DESCRIBE(MainsInstaller) {}

// The variant keeps watts and price "a" from "dim" and replaces only price "b".
TEST_F(ContentLibraryTest, AVariantMergesDeeplyAndReferencesShareOneObject) {
    library.AddText("bright", R"({"$like": "dim", "prices": {"b": 9}, "spare": "dim"})");
    const auto& bright = library.Load<BulbModel>("bright");
    EXPECT_EQ(bright.AssetId(), "bright");
    EXPECT_EQ(bright.watts, 5);
    EXPECT_EQ(bright.prices, (std::map<std::string, int>{{"a", 1}, {"b", 9}}));
    // Compares addresses: a reference by id leads to the one loaded asset, not to a copy.
    EXPECT_EQ(bright.spare.Get(), &library.Load<BulbModel>("dim"));

    // A reference may also hold an asset written in place, here a variant of its own. The outer
    // object names no type and gets it from Load.
    library.AddText("inline", R"({"spare": {"$like": "dim", "watts": 7}})");
    EXPECT_EQ(library.Load<BulbModel>("inline").spare->watts, 7);
}

// The id is the file name without folder and extension, so the two files called two.json collide
// and give the single error. What lies under art is not indexed.
TEST_F(ContentLibraryTest, IndexesFilesByStemAndRefusesTwoWithOneId) {
    for (const char* file : {"a/one.json", "a/two.json", "b/two.json", "art/mesh.json"}) {
        std::filesystem::create_directories((TemporaryFolder() / file).parent_path());
        std::ofstream(TemporaryFolder() / file) << "{}";
    }
    ContentLibrary files(TemporaryFolder());
    EXPECT_THAT(files.Ids(), testing::ElementsAre("one", "two"));
    EXPECT_EQ(files.FileOf("one"), "content/a/one.json");
    EXPECT_THAT(files.CheckAll(), testing::ElementsAre(HasSubstr("has the same id")));
}

TEST_F(ContentLibraryTest, AFolderInPlaceOfAFileIsCalledOne) {
    std::filesystem::create_directories(TemporaryFolder() / "hollow.json");
    // Both ways of reading, on demand and ahead, must end in the same message.
    for (const bool isAhead : {false, true}) {
        ContentLibrary files(TemporaryFolder());
        if (isAhead) {
            files.ParseAhead(1);
        }
        try {
            files.Document("hollow");
            ADD_FAILURE() << "a folder was read";
        } catch (const DataError& error) {
            EXPECT_STREQ(error.what(),
                         "content/hollow.json: this is a folder, where a file should be");
        }
    }
}

// Compares a library that parses ahead with one that does not, over a plain file, a variant, a
// broken file, one replaced by a text and one long enough to take a while.
TEST_F(ContentLibraryTest, FilesParsedAheadGiveTheSameDocumentsAndErrors) {
    const std::pair<const char*, std::string> files[] = {
        {"plain", R"({"watts": 3, "prices": {"a": 1}})"},
        {"variant", R"({"$like": "plain", "watts": 4})"},
        {"broken", "{\n\"watts\" 1}"},
        {"replaced", R"({"watts": 1})"},
        {"long", fmt::format("[{}]", fmt::join(std::vector<double>(5000, 1.5), ", "))},
    };
    for (const auto& [id, text] : files) {
        std::ofstream(TemporaryFolder() / fmt::format("{}.json", id)) << text;
    }
    // Turns a document or its error into text, so that both kinds of result compare alike.
    const auto outcome = [](ContentLibrary& content, const std::string& id) -> std::string {
        try {
            return content.Document(id).Dump();
        } catch (const DataError& error) {
            return error.what();
        }
    };
    // Taken in turn, each document is parsed here, or found parsed, or waited for.
    for (int round = 0; round < 20; ++round) {
        ContentLibrary plain(TemporaryFolder());
        ContentLibrary ahead(TemporaryFolder());
        ahead.ParseAhead(2);
        // Added after parsing has begun: the text must win even if the file has already been
        // parsed.
        ahead.AddText("replaced", R"({"watts": 2})");
        plain.AddText("replaced", R"({"watts": 2})");
        for (const auto& [id, text] : files) {
            EXPECT_EQ(outcome(ahead, id), outcome(plain, id)) << id;
        }
        EXPECT_THAT(outcome(ahead, "broken"), HasSubstr("broken.json: parse error at line 2"));
        EXPECT_EQ(outcome(ahead, "replaced"), R"({"watts":2})");
    }
}

// Each case becomes the asset "bad" plus its index. The case that refers to "bad3" has to stay at
// index 3 to be built from itself, so add new cases at the end.
TEST_F(ContentLibraryTest, BrokenContentIsReportedWithItsFileAndPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"watts\" 1}", "parse error at line 2"},
        {R"({"$type": "Blub"})", "$type: unknown type \"Blub\""},
        {R"({"$like": "dim", "wats": 1})", "wats: unknown field"},
        {R"({"$like": "bad3"})", "$like: bad3.json: the asset is built from itself"},
        {R"({"$like": "dim", "spare": "none"})", "spare: there is no asset \"none\""},
        {R"({"$like": "dim", "spare": "lamp"})", "spare: lamp.json: it is a ObjectTemplate"},
        {R"({"$type": "Scene", "objects": [{"TestLamp": {"lit": ["X"]}}]})",
         "objects[0].TestLamp: lit[0]: there is no object \"X\""},
        {R"({"$type": "ObjectTemplate", "children": [{"BulbModel": {}}]})",
         "children[0].BulbModel.$type: unknown type"},
        {R"({"$type": "ObjectTemplate", "template": "lamp", "overrides": {"Leg": {}}})",
         "overrides.Leg: there is no such object"},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        library.AddText(fmt::format("bad{}", index), cases[index].first);
    }
    const std::vector<std::string> errors = library.CheckAll();
    // One error for each broken text and none for "dim" and "lamp".
    EXPECT_EQ(errors.size(), std::size(cases));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_THAT(errors,
                    Contains(HasSubstr(fmt::format("bad{}.json: {}", index, cases[index].second))));
    }
}

// Two copies of one template in a single parent: each must resolve its handles inside itself, and
// overrides on Right must not reach Left.
TEST_F(ContentLibraryTest, NestedTemplatesKeepTheirOwnHandlesAndTakeOverrides) {
    // Lamps cannot be created without a supply to inject.
    Container::Root().Bind<Mains>();
    library.AddText("pair", R"({"children": [
        {"template": "lamp", "name": "Left"},
        {"template": "lamp", "name": "Right", "position": [2, 0, 0], "TestLamp": {"height": 3},
         "overrides": {"Small": {"components": [{"$type": "TestLamp", "enabled": false}]}}}]})");
    const auto pair = Instantiate("pair", {.position = Vec3(0, 1, 0)});
    const auto right = pair->Find("Right")->Get<TestLamp>();

    // The parent's (0, 1, 0) and the child's own (2, 0, 0) add up.
    EXPECT_THAT(right->Object().Position(), IsNear({2, 1, 0}));
    EXPECT_EQ(right->height, 3.0f);
    EXPECT_EQ(right->bulb->watts, 5);
    EXPECT_EQ(right->twin->Object().Path(), "pair/Right/Arm/Small");
    // From Small, "../.." ends at Right and not at the root of the pair.
    EXPECT_EQ(right->twin->twin, right);
    // Entry 1 is Shade, which gets the layer set at the root of the lamp template.
    EXPECT_EQ(right->lit.at(1)->GetLayer().Name(), "Lamps");
    // The override switched off the TestLamp that Small already had.
    EXPECT_FALSE(right->twin->IsEnabled());
    EXPECT_TRUE(pair->Find("Left")->Get<TestLamp>()->twin->IsEnabled());
    EXPECT_TRUE(right->wasReadyAtCreation);
}

// Hand exists only once the rig has built it, so both the handle and the attachment must be
// resolved after BuildChildren.
TEST_F(ContentLibraryTest, HandlesAndAttachmentsReachChildrenMadeAtRunTime) {
    library.AddText("figure", R"({"TestRig": {"tip": "Hand", "bone": "Hand"},
                                 "children": [{"name": "Sword", "attachTo": "Hand"}]})");
    const auto rig = library.Load<ObjectTemplate>("figure").Instantiate<TestRig>();
    EXPECT_EQ(rig->tip->Path(), "figure/Hips/Hand");
    EXPECT_TRUE(rig->tip->Find("Sword"));
}

// Mains is not bound here, so injection fails when the objects are already being made; the world
// must end up empty all the same.
TEST_F(ContentLibraryTest, AFailedInstantiationLeavesNothingBehind) {
    EXPECT_THAT([] { Instantiate("lamp"); },
                ThrowsMessage<InjectionError>(HasSubstr("Mains, needed by TestLamp")));
    Step();
    EXPECT_EQ(World::Current().ObjectCount(), 0u);
}

// Wall's twin lies in another top-level object of the scene, and the installer stands last in the
// list, yet both lamps must have their supply at creation.
TEST_F(ContentLibraryTest, LoadingASceneReplacesAllButTheSurvivorsAndItsScope) {
    library.AddText("room", R"({"objects": [{"name": "Wall", "TestLamp": {"twin": "Small"}},
                                            {"template": "lamp"}, {"MainsInstaller": {}}]})");
    library.AddText("void", R"({"objects": []})");
    SceneManager& scenes = SceneManager::Current();
    const auto survivor = SceneObject::Create("Survivor");
    survivor->SetSurvivesSceneLoad(true);

    const auto load = scenes.LoadAsync("room");
    // LoadAsync only asks for the load; the next frame carries it out.
    EXPECT_FALSE(load->isDone);
    Step();
    EXPECT_TRUE(load->isDone);
    const auto wall = World::Current().Find("Wall")->Get<TestLamp>();
    EXPECT_TRUE(wall->wasReadyAtCreation);

    // A failed load reports one error and leaves the present scene active.
    const auto missing = scenes.LoadAsync("nowhere");
    Step();
    EXPECT_TRUE(missing->hasFailed);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(scenes.ActiveSceneName(), "room");

    // Load works at once, without a step. The old scene's objects and its bindings go, and the
    // survivor stays.
    scenes.Load("void");
    EXPECT_FALSE(wall);
    EXPECT_TRUE(survivor);
    EXPECT_FALSE(scenes.Scope().HasBinding<Mains>());
}

} // namespace korvath
