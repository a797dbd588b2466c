#include "engine/render/model_library.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/model_data.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

class ModelLibraryTest : public EngineTest {
protected:
    static std::weak_ptr<const Mesh> FirstPart(const DrawableModel& model) {
        return model.shapes.front().parts.front();
    }

    ModelLibrary& library = Engine::Get<ModelLibrary>();
};

TEST_F(ModelLibraryTest, AModelGoesOnlyWhenNothingShowsItAndNobodyAskedForItSinceTheLastRound) {
    std::shared_ptr<const Mesh> shown = library.Get("boss_bollard").shapes.front().parts.front();
    const std::weak_ptr<const Mesh> unshown = FirstPart(library.Get("boss_brine"));

    library.ForgetUnused(); // both were asked for in this round
    EXPECT_FALSE(unshown.expired());
    library.ForgetUnused();
    EXPECT_TRUE(unshown.expired());
    EXPECT_EQ(shown.use_count(), 2);

    const std::weak_ptr<const Mesh> let_go = shown;
    shown.reset();
    library.ForgetUnused();
    EXPECT_TRUE(let_go.expired());
    // Read again from its file when it is next needed.
    EXPECT_FALSE(library.Get("boss_brine").shapes.empty());
}

TEST_F(ModelLibraryTest, BetweenLevelsAModelAskedForGoesUnlessSomethingShowsIt) {
    const std::shared_ptr<const Mesh> shown =
        library.Get("boss_bollard").shapes.front().parts.front();
    const std::weak_ptr<const Mesh> unshown = FirstPart(library.Get("boss_brine"));

    library.ForgetUnshown();
    EXPECT_TRUE(unshown.expired());
    EXPECT_EQ(shown.use_count(), 2);
}

TEST_F(ModelLibraryTest, AModelMadeInMemoryStays) {
    const MeshPart triangle{.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                            .normals = std::vector(3, axis::Back),
                            .indices = {0, 1, 2}};
    Engine::Get<AssetStore>().Add("made", ModelData{.nodes = {{.name = "Made", .mesh = 0}},
                                                    .meshes = {{"Made", {triangle}}}});
    const std::weak_ptr<const Mesh> made = FirstPart(library.Get("made"));
    library.ForgetUnused();
    library.ForgetUnused();
    EXPECT_TRUE(made.expired());
    EXPECT_EQ(library.Get("made").shapes.front().parts.front()->VertexCount(), 3u);
}

TEST_F(ModelLibraryTest, AFigureHoldsOnlyItsCountsAndBoundsUntilItsSurfaceIsReadOrItIsDrawn) {
    Mesh expected;
    expected.Append(Engine::Get<AssetStore>().Model("boss_bollard").meshes.front().parts.front());
    Engine::Get<AssetStore>().Forget(AssetKind::Model, "boss_bollard");
    ASSERT_GT(expected.JointsPerVertex(), 0);
    const std::shared_ptr<const Mesh> part =
        library.Get("boss_bollard").shapes.front().parts.front();
    const std::span<const MeshVertex> full = expected.Vertices();

    EXPECT_FALSE(part->HasData());
    ASSERT_EQ(part->VertexCount(), full.size());
    EXPECT_EQ(part->IndexCount(), expected.IndexCount());
    EXPECT_EQ(part->LocalBounds().min, expected.LocalBounds().min);
    EXPECT_EQ(part->LocalBounds().max, expected.LocalBounds().max);
    // The surface is read from the model's file when it is first asked for, and stays.
    for (const std::size_t index : {std::size_t{0}, full.size() / 2, full.size() - 1}) {
        const MeshVertex kept = part->SurfaceVertex(index);
        EXPECT_EQ(kept.position, full[index].position);
        EXPECT_NEAR(Length(kept.normal - full[index].normal), 0.0f, 1e-4f);
        EXPECT_EQ(kept.joints, full[index].joints);
        EXPECT_EQ(kept.weights, full[index].weights);
    }
    EXPECT_EQ(part->JointsPerVertex(), expected.JointsPerVertex());
    EXPECT_FALSE(part->HasData());

    // As when it is drawn: the triangles come from the model's file, and go once uploaded.
    ASSERT_TRUE(part->Restore());
    EXPECT_TRUE(std::ranges::equal(part->Indices(), expected.Indices()));
    EXPECT_TRUE(std::ranges::equal(part->Vertices(), full, [](const auto& a, const auto& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color &&
               a.weights == b.weights;
    }));
    part->Uploaded();
    EXPECT_FALSE(part->HasData());
    EXPECT_EQ(part->SurfaceVertex(full.size() - 1).position, full.back().position);
}

TEST_F(ModelLibraryTest, StandInsHoldNoTrianglesWhileNothingIsDrawnAndReadThemAgainToBeDrawn) {
    const ModelData& file = Engine::Get<AssetStore>().Model("boss_bollard");
    const auto light =
        std::ranges::find(file.meshes, file.meshes.front().name + ".light", &MeshData::name);
    ASSERT_NE(light, file.meshes.end());
    Mesh expected;
    expected.Append(light->parts.front());
    Engine::Get<AssetStore>().Forget(AssetKind::Model, "boss_bollard");

    const DrawableModel::Shape& shape = library.Get("boss_bollard").shapes.front();
    const std::shared_ptr<const Mesh> standIn = shape.lightParts.front();
    EXPECT_FALSE(standIn->HasData());
    EXPECT_FALSE(standIn->IsGone()); // so that the renderer still picks it
    EXPECT_EQ(standIn->VertexCount(), expected.VertexCount());

    // Drawing asks for the joints first, so that it picks the right shader: they are found with
    // the triangles, which the device is about to take.
    ASSERT_GT(expected.JointsPerVertex(), 0);
    EXPECT_EQ(standIn->JointsPerVertex(), expected.JointsPerVertex());
    ASSERT_TRUE(standIn->HasData());
    EXPECT_TRUE(std::ranges::equal(standIn->Indices(), expected.Indices()));
    EXPECT_EQ(standIn->Vertices().back().position, expected.Vertices().back().position);
    // Only the stand-ins of that kind were read again, not the model's own triangles.
    EXPECT_FALSE(shape.parts.front()->HasData());
    EXPECT_FALSE(shape.farParts.front()->HasData());
    standIn->Uploaded();
    EXPECT_FALSE(standIn->HasData());

    // While the frames are seen, a model's stand-ins are about to be drawn, and keep their
    // triangles until the device has them.
    const Subscription watching = Engine::Current().Watch();
    library.ForgetUnshown();
    EXPECT_TRUE(library.Get("boss_brine").shapes.front().lightParts.front()->HasData());
}

} // namespace
} // namespace korvath
