/*
 * Writes small models, clips and broken files into a temporary folder and reads them back through
 * a store rooted there, to check what survives the round trip, what is kept in memory and which
 * errors name the asset. Most tests encode data with gltf, put the bytes under the folder for
 * their kind and ask for the file's name without its extension. Overwriting a file after it was
 * read is how the tests tell a kept asset from one that is read again. One test goes to the
 * engine's own store instead and compares each model's outline with its full read.
 */
#include "engine/assets/asset_store.h"

#include <cstring>
#include <fstream>

#include "engine/assets/gltf.h"
#include "engine/assets/image_data.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class AssetStoreTest : public EngineTest {
protected:
    // Replaces a file that is already there. The stream is a temporary, so it is closed and the
    // bytes are written out before the next statement asks the store for them; binary mode keeps
    // line-end translation from altering them.
    void Put(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories((TemporaryFolder() / path).parent_path());
        std::ofstream(TemporaryFolder() / path, std::ios::binary) << bytes;
    }

    // A root node and an inactive child that carries a skinned triangle. Each call builds a new
    // copy, so a test can spoil one field and leave the rest valid.
    static ModelData Flag() {
        const MeshPart cloth{.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                             .normals = std::vector(3, axis::Forward),
                             .colors = {Vec4(0.2f, 0.5f, 0.8f, 1.0f), Vec4(0.2f, 0.5f, 0.8f, 1.0f),
                                        Vec4(0.9f, 0.0f, 0.001f, 0.5f)},
                             .joints = {{0}, {0}, {0}},
                             .weights = std::vector(3, Vec4(1, 0, 0, 0)),
                             .indices = {0, 1, 2},
                             .material = 0};
        return {
            .nodes = {{"Pole", -1, {{1, 2, 3}, Euler(0, 90, 0)}}, {"Cloth", 0, {}, 0, 0, false}},
            .meshes = {{"Cloth", {cloth}}},
            .skins = {{{0}, {glm::translate(Mat4(1.0f), Vec3(-1, -2, -3))}}},
            .materials = {{.name = "Neon", .texture = "stripes", .unlit = true}}};
    }

    AssetStore store{TemporaryFolder()};
};

TEST_F(AssetStoreTest, AModelComesBackAsItWasWritten) {
    Put("models/flag.glb", gltf::EncodeModel(Flag()));
    const ModelData& flag = store.Model("flag");

    // Equal addresses show that the second request was answered from memory.
    EXPECT_EQ(&flag, &store.Model("flag"));
    EXPECT_THAT(flag.nodes[0].pose.position, IsNear({1, 2, 3}));
    // A quarter turn about the up axis takes forward to right, so a rotation stored with the wrong
    // handedness would come back as left.
    EXPECT_THAT(flag.nodes[0].pose.rotation * axis::Forward, IsNear(axis::Right));
    EXPECT_FALSE(flag.nodes[1].active);
    // glm keeps matrices by column, so column 3 holds the translation.
    EXPECT_THAT(Vec3(flag.skins[0].inverseBindMatrices[0][3]), IsNear({-1, -2, -3}));
    const MeshPart& cloth = flag.meshes[0].parts[0];
    EXPECT_THAT(cloth.positions[1], IsNear(axis::Right));
    EXPECT_THAT(cloth.indices, ElementsAre(0, 1, 2));
    EXPECT_THAT(Vec3(cloth.colors[1]), IsNear({0.2f, 0.5f, 0.8f}));
    EXPECT_THAT(cloth.colors[2], IsNear(Vec4(0.9f, 0.0f, 0.001f, 0.5f)));
    EXPECT_TRUE(flag.materials[0].unlit);
    EXPECT_EQ(flag.materials[0].texture, "stripes");
}

std::array<std::uint32_t, 6> BitsOf(const Bounds& bounds) {
    std::array<std::uint32_t, 6> bits{};
    std::memcpy(bits.data(), &bounds, sizeof bits);
    return bits;
}

/// The outline must agree with the full read to the bit, or a mesh would be culled differently
/// while nothing is drawn than once it is.
void ExpectSameOutline(const ModelOutline& outline, const ModelData& full, const std::string& id) {
    const ModelOutline expected = ModelOutline::Of(full);
    // The sizes are asserted because the loops index the outline by the expected counts. A failed
    // assertion leaves just this helper, so the calling test goes on to its next model.
    ASSERT_EQ(outline.parts.size(), expected.parts.size()) << id;
    EXPECT_EQ(outline.model.nodes.size(), full.nodes.size()) << id;
    EXPECT_EQ(outline.model.skins.size(), full.skins.size()) << id;
    for (std::size_t mesh = 0; mesh < expected.parts.size(); ++mesh) {
        EXPECT_EQ(outline.model.meshes[mesh].name, full.meshes[mesh].name) << id;
        ASSERT_EQ(outline.parts[mesh].size(), expected.parts[mesh].size()) << id;
        for (std::size_t part = 0; part < expected.parts[mesh].size(); ++part) {
            const PartOutline& got = outline.parts[mesh][part];
            const PartOutline& want = expected.parts[mesh][part];
            const std::string where = fmt::format("{} mesh {} part {}", id, mesh, part);
            EXPECT_EQ(got.vertexCount, want.vertexCount) << where;
            EXPECT_EQ(got.indexCount, want.indexCount) << where;
            EXPECT_EQ(got.isSkinned, want.isSkinned) << where;
            EXPECT_EQ(got.material, want.material) << where;
            EXPECT_EQ(BitsOf(got.bounds), BitsOf(want.bounds)) << where;
        }
    }
}

TEST_F(AssetStoreTest, EveryShippedModelsOutlineIsWhatItsFullReadGives) {
    AssetStore& shipped = Engine::Get<AssetStore>();
    const std::vector<std::string> ids = shipped.Ids(AssetKind::Model);
    // With no models the loop would check nothing and still pass.
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        const std::filesystem::path file = shipped.File(AssetKind::Model, id);
        // Both loaders are given the path, so neither answer comes from what the store has kept.
        ExpectSameOutline(gltf::LoadModelOutline(file), gltf::LoadModel(file), id);
    }
}

TEST_F(AssetStoreTest, AModelsOutlineReadsItsPositionsWhereTheFileGivesNoBoundsForThem) {
    std::string bytes = gltf::EncodeModel(Flag());
    // Renamed to a word of the same length, so that the chunks keep their lengths.
    for (const auto& [word, other] : {std::pair{"\"min\"", "\"nim\""}, {"\"max\"", "\"xam\""}}) {
        const std::size_t at = bytes.find(word);
        // Were the word absent, replace would throw on npos instead of failing with a clear
        // message.
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 5, other);
    }
    Put("models/flag.glb", bytes);
    const ModelOutline outline = store.Outline("flag");
    ExpectSameOutline(outline, store.Model("flag"), "flag");
    // Worked out from the corners (0, 0, 0), (1, 0, 0) and (0, 1, 0): the largest x and the
    // largest y come from different vertices.
    EXPECT_THAT(outline.parts[0][0].bounds.min, IsNear({0, 0, 0}));
    EXPECT_THAT(outline.parts[0][0].bounds.max, IsNear({1, 1, 0}));
    // Read from the file apart from the JSON, as the positions were.
    EXPECT_EQ(outline.model.skins.at(0).inverseBindMatrices,
              store.Model("flag").skins.at(0).inverseBindMatrices);
}

TEST_F(AssetStoreTest, AModelsOutlineChecksWhatItReadsAndNotTheVertices) {
    Put("models/cut.glb", gltf::EncodeModel(Flag()).substr(0, 300));
    EXPECT_THAT([&] { store.Outline("cut"); }, ThrowsMessage<AssetError>(HasSubstr("cut")));
    ModelData shortened = Flag();
    // Two normals now stand against three positions, which can be seen from the counts without
    // reading a vertex.
    shortened.meshes[0].parts[0].normals.pop_back();
    Put("models/short.glb", gltf::EncodeModel(shortened));
    EXPECT_THAT([&] { store.Outline("short"); },
                ThrowsMessage<AssetError>(HasSubstr("attributes differ in length")));

    // Only reading the vertices finds that an index is out of range.
    ModelData torn = Flag();
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    torn.meshes[0].parts[0].indices[2] = 3;
    Put("models/torn.glb", gltf::EncodeModel(torn));
    EXPECT_EQ(store.Outline("torn").parts[0][0].indexCount, 3u);
    EXPECT_THAT([&] { store.Model("torn"); }, ThrowsMessage<AssetError>(HasSubstr("torn")));
}

TEST_F(AssetStoreTest, AClipKeepsItsEventsAndItsMotion) {
    const ClipData written{
        .duration = 2.0f,
        .loops = true,
        .tracks = {{.node = "Pole", .position = {{0, 2}, {{0, 0, 0}, {4, 0, 0}}}}},
        .events = {{0.5f, "PlaySFX", "flap"}}};
    Put("clips/wave.glb", gltf::EncodeClip(written, Flag()));
    const ClipData& wave = *store.Clip("wave");

    EXPECT_TRUE(wave.loops);
    EXPECT_EQ(wave.events.at(0).argument, "flap");
    // A quarter of the way from the key at 0 s to the key at 2 s, so x is a quarter of 4.
    EXPECT_THAT(wave.tracks.at(0).Sample(0.5f).position, IsNear({1, 0, 0}));
    // Past the last key the value holds. Sampling does not wrap the time, even though this clip
    // loops.
    EXPECT_THAT(wave.tracks.at(0).Sample(9.0f).position, IsNear({4, 0, 0}));
}

TEST_F(AssetStoreTest, ChannelsOfAClipWithTheSameKeyTimesShareOneList) {
    const Quat turned = Euler(0, 90, 0);
    const ClipData written{.duration = 2.0f,
                           .tracks = {{.node = "Pole",
                                       .position = {{0, 2}, {{0, 0, 0}, {4, 0, 0}}},
                                       .rotation = {{0, 2}, {Quat(1, 0, 0, 0), turned}}},
                                      {.node = "Cloth",
                                       .rotation = {{0, 1}, {Quat(1, 0, 0, 0), turned}},
                                       .scale = {{0, 1}, {{1, 1, 1}, {2, 4, 2}}}}}};
    Put("clips/wave.glb", gltf::EncodeClip(written, Flag()));
    const ClipData& wave = *store.Clip("wave");

    const ClipTrack& pole = wave.tracks.at(0);
    const ClipTrack& cloth = wave.tracks.at(1);
    EXPECT_TRUE(pole.position.Times().IsSharedWith(pole.rotation.Times()));
    // The lists {0, 2} and {0, 1} have the same length but differ in a time, so sharing them would
    // change the speed of one channel.
    EXPECT_FALSE(pole.rotation.Times().IsSharedWith(cloth.rotation.Times()));
    EXPECT_TRUE(cloth.scale.Times().IsSharedWith(cloth.rotation.Times()));
    EXPECT_THAT(cloth.Sample(0.5f).scale, IsNear({1.5f, 2.5f, 1.5f}));
    EXPECT_THAT(pole.Sample(1.0f).position, IsNear({2, 0, 0}));
    // The time 1.5 lies past the Cloth's last key at 1 but before the Pole's at 2, so a wrongly
    // shared list would show here as an unfinished turn.
    EXPECT_THAT(cloth.Sample(1.5f).rotation * axis::Forward, IsNear(turned * axis::Forward));
    // Both are halfway through the same turn: 0.5 of 1 s and 1.0 of 2 s.
    EXPECT_THAT(cloth.Sample(0.5f).rotation * axis::Forward,
                IsNear(pole.Sample(1.0f).rotation * axis::Forward));
}

TEST_F(AssetStoreTest, OnlyAClipReadFromItsFileThatNobodyHoldsIsLetGo) {
    // The duration marks which version of a file a clip was read from.
    const auto lasting = [](float seconds) {
        const ClipData clip{.duration = seconds,
                            .tracks = {{.node = "Pole", .position = {{0}, {{0, 0, 0}}}}}};
        return gltf::EncodeClip(clip, Flag());
    };
    Put("clips/held.glb", lasting(1.0f));
    Put("clips/loose.glb", lasting(1.0f));
    const std::shared_ptr<const ClipData> held = store.Clip("held");
    // The returned pointer is dropped at once, so nothing in the test holds this clip, unlike the
    // one before it.
    store.Clip("loose");
    // This clip has no file behind it, so it could not be read again if it were let go.
    store.Add("made", ClipData{.duration = 3.0f});
    Put("clips/loose.glb", lasting(2.0f));

    store.ForgetUnheldClips();
    // Compares pointers, so an equal clip read anew would fail.
    EXPECT_EQ(store.Clip("held"), held);
    EXPECT_FLOAT_EQ(store.Clip("loose")->duration, 2.0f);
    EXPECT_FLOAT_EQ(store.Clip("made")->duration, 3.0f);
}

TEST_F(AssetStoreTest, AClipsSummaryOutlivesItsTracksUntilTheClipIsForgotten) {
    const auto lasting = [](float seconds) {
        const ClipData clip{.duration = seconds,
                            .loops = true,
                            .tracks = {{.node = "Pole", .position = {{0}, {{0, 0, 0}}}}},
                            .events = {{0.25f, "PlaySFX", "flap"}}};
        return gltf::EncodeClip(clip, Flag());
    };
    Put("clips/wave.glb", lasting(1.5f));
    // Asking for the summary has to read the clip, which leaves it in the store with no holder.
    EXPECT_FLOAT_EQ(store.SummaryOf("wave").duration, 1.5f);
    store.Add("made", ClipData{.duration = 3.0f});

    // A spoilt file shows whether the clip is read again.
    Put("clips/wave.glb", "not a clip");
    store.ForgetUnheldClips();
    const ClipSummary& wave = store.SummaryOf("wave");
    EXPECT_EQ(wave.name, "wave");
    EXPECT_FLOAT_EQ(wave.duration, 1.5f);
    EXPECT_TRUE(wave.loops);
    ASSERT_EQ(wave.events.size(), 1u);
    EXPECT_EQ(wave.events[0].argument, "flap");
    EXPECT_FLOAT_EQ(store.SummaryOf("made").duration, 3.0f);
    // The full clip was let go, so asking for it goes back to the spoilt file, while the summary
    // above still answered.
    EXPECT_THAT([&] { store.Clip("wave"); }, ThrowsMessage<AssetError>(HasSubstr("wave")));

    Put("clips/wave.glb", lasting(2.5f));
    // Forgetting by name drops the summary too. Otherwise the next line would still give 1.5.
    store.Forget(AssetKind::Clip, "wave");
    EXPECT_FLOAT_EQ(store.SummaryOf("wave").duration, 2.5f);
}

TEST_F(AssetStoreTest, AMissingOrCorruptAssetIsNamed) {
    ModelData torn = Flag();
    torn.meshes[0].parts[0].indices[2] = 3;
    Put("models/torn.glb", gltf::EncodeModel(torn));
    ModelData spoilt = Flag();
    // An infinite normal is well formed as bytes, so the reader has to look at the values to
    // refuse it.
    spoilt.meshes[0].parts[0].normals[1].y = std::numeric_limits<float>::infinity();
    Put("models/spoilt.glb", gltf::EncodeModel(spoilt));
    Put("models/cut.glb", gltf::EncodeModel(Flag()).substr(0, 300));
    Put("textures/smudge.png", "not a picture");

    // Each id is both the file's name and the text that the message must contain; the first has no
    // file at all.
    for (const char* id : {"absent", "torn", "cut", "spoilt"}) {
        EXPECT_THAT([&] { store.Model(id); }, ThrowsMessage<AssetError>(HasSubstr(id)));
    }
    EXPECT_THAT([&] { store.Texture("smudge"); }, ThrowsMessage<AssetError>(HasSubstr("smudge")));
}

} // namespace
} // namespace korvath
