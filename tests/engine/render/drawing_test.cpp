#include "engine/assets/asset_store.h"
#include "engine/assets/model_data.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/outline.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/overlays.h"
#include "engine/render/quality.h"
#include "engine/render/scenery.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

/// Draws 100 x 100 pixels from the origin along +z. At 5 m ahead, a pixel is 10 cm.
struct DrawingTest : EngineTest {
    DrawingTest() {
        Engine::Get<GraphicsQuality>().preset = GraphicsPreset::Low;
        camera->fieldOfView = 90.0f;
        camera->drawsSky = false;
        camera->background = Color::Black();
    }

    Handle<MeshRenderer> AddShape(Primitive shape, Vec3 position, Color color,
                                  const char* shader = "Unlit") {
        const auto renderer = SceneObject::Create("Shape")->Add<MeshRenderer>();
        renderer->Object().SetPosition(position);
        renderer->SetShape(shape);
        renderer->SetMaterial(std::make_shared<Material>(shader));
        renderer->OwnMaterial().SetColor("_Color", color);
        return renderer;
    }

    /// From the bottom left corner.
    Vec3 ColorAt(int x, int y) {
        const ImageData picture = display->Screenshot();
        const std::uint8_t* pixel = picture.Pixel(x, picture.height - 1 - y);
        return Vec3(pixel[0], pixel[1], pixel[2]) / 255.0f;
    }

    static testing::Matcher<Vec3> Shows(Color color) {
        return IsNear({color.r, color.g, color.b}, 0.06f);
    }
    /// Through a faint glass of something else.
    static testing::Matcher<Vec3> ShowsThroughAGlass(Color color) {
        return testing::AllOf(IsNear({color.r, color.g, color.b}, 0.4f), Not(Shows(color)));
    }

    /// A triangle 5 m ahead with its apex at the top, facing the camera, skinned to one bone.
    static MeshPart Triangle(float centreX, float halfSize) {
        return {.positions = {{centreX - halfSize, -halfSize, 5},
                              {centreX, halfSize, 5},
                              {centreX + halfSize, -halfSize, 5}},
                .normals = std::vector(3, axis::Back),
                .joints = {3, {0, 0, 0, 0}},
                .weights = std::vector(3, Vec4(1, 0, 0, 0)),
                .indices = {0, 1, 2},
                .material = 0};
    }

    /// A white triangle 5 m ahead, facing the camera, skinned to one bone moved 3 m right.
    Handle<SceneObject> AddFlag() {
        const MeshPart triangle = Triangle(0, 1);
        Engine::Get<AssetStore>().Add(
            "flag", ModelData{.nodes = {{"Bone"}, {.name = "Cloth", .mesh = 0, .skin = 0}},
                              .meshes = {{"Cloth", {triangle}}},
                              .skins = {{{0}, {Mat4(1.0f)}}},
                              .materials = {{.unlit = true}}});
        const Handle<SceneObject> flag = SceneObject::Create("Flag")->Add<Model>("flag")->Object();
        flag->Find("Bone")->SetPosition({3, 0, 0});
        return flag;
    }

    /// What a window that is made again gets.
    void OpenNewDisplay() {
        display.reset();
        display.emplace(WindowSettings{.size = {100, 100}, .offscreen = true});
    }

    std::optional<Display> display{WindowSettings{.size = {100, 100}, .offscreen = true}};
    Handle<Camera> camera = SceneObject::Create("Camera")->Add<Camera>();
};

TEST_F(DrawingTest, NearHidesFarAndTheMaskHidesBoth) {
    AddShape(Primitive::Quad, {2, 2, 5}, Color::Red());
    AddShape(Primitive::Cube, {4, 4, 10}, Color::Green());
    AddShape(Primitive::Sphere, {-2, 0, 5}, Color::Blue());
    EXPECT_THAT(ColorAt(70, 70), Shows(Color::Red()));
    EXPECT_THAT(ColorAt(30, 50), Shows(Color::Blue()));
    camera->cullingMask = Layer::Named("Portrait");
    EXPECT_THAT(ColorAt(70, 70), Shows(Color::Black()));
}

TEST_F(DrawingTest, AtLowTheViewFillsTheWindowWhereItWouldBeAndTheInterfaceKeepsItsEdges) {
    // A metre square whose near corner is 2 m up and to the right: pixels 65 to 75 on each axis.
    AddShape(Primitive::Quad, {2, 2, 5}, Color::Red());
    const Subscription overlay = Engine::Get<Overlays>().DrawInterface.Subscribe(
        [&](DrawList2D& list) { list.AddQuad(MakeQuad({10, 40, 20, 20}, Color::Green())); });
    for (const int across : {63, 77}) {
        EXPECT_THAT(ColorAt(across, 70), Shows(Color::Black())) << across;
        EXPECT_THAT(ColorAt(70, across), Shows(Color::Black())) << across;
    }
    for (const int across : {67, 73}) {
        EXPECT_THAT(ColorAt(across, 70), Shows(Color::Red())) << across;
        EXPECT_THAT(ColorAt(70, across), Shows(Color::Red())) << across;
    }
    for (const auto [x, y] : {std::pair{10, 40}, {29, 59}, {10, 59}, {29, 40}}) {
        EXPECT_THAT(ColorAt(x, y), Shows(Color::Green())) << x << ", " << y;
    }
    for (const auto [x, y] : {std::pair{9, 50}, {30, 50}, {20, 39}, {20, 60}}) {
        EXPECT_THAT(ColorAt(x, y), Shows(Color::Black())) << x << ", " << y;
    }
}

TEST_F(DrawingTest, ASkinnedMeshGoesWhereItsBoneGoes) {
    AddFlag();
    EXPECT_THAT(ColorAt(80, 50), Shows(Color::White()));
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::Black()));
}

TEST_F(DrawingTest, ANearFigureDrawsItsLightStandInOnlyAtLowQualityAlsoOnANewDevice) {
    // Each stand-in is the same large triangle, moved aside so that the picture tells them apart.
    const auto triangle = [](float x) { return Triangle(x, 3); };
    Engine::Get<AssetStore>().Add(
        "figure", ModelData{.nodes = {{"Bone"}, {.name = "Body", .mesh = 0, .skin = 0}},
                            .meshes = {{"Body", {triangle(2)}},
                                       {"Body" + std::string(FarMeshSuffix), {triangle(2)}},
                                       {"Body" + std::string(LightMeshSuffix), {triangle(-2)}}},
                            .skins = {{{0}, {Mat4(1.0f)}}},
                            .materials = {{.unlit = true}}});
    SceneObject::Create("Figure")->Add<Model>("figure");
    EXPECT_THAT(ColorAt(25, 50), Shows(Color::White()));
    EXPECT_THAT(ColorAt(75, 50), Shows(Color::Black()));
    // A new display has no copy of the stand-in, whose triangles went once it was uploaded: they
    // are read from the model again.
    OpenNewDisplay();
    EXPECT_THAT(ColorAt(25, 50), Shows(Color::White()));
    EXPECT_THAT(ColorAt(75, 50), Shows(Color::Black()));
    Engine::Get<GraphicsQuality>().preset = GraphicsPreset::Medium;
    EXPECT_THAT(ColorAt(25, 50), Shows(Color::Black()));
    EXPECT_THAT(ColorAt(75, 50), Shows(Color::White()));
}

TEST_F(DrawingTest, AFigureMadeWhileNothingWasDrawnIsPosedByItsBoneOnceItIs) {
    display.reset();
    // Its own mesh is large, so that at Low its small light stand-in is drawn.
    Engine::Get<AssetStore>().Add(
        "figure", ModelData{.nodes = {{"Bone"}, {.name = "Body", .mesh = 0, .skin = 0}},
                            .meshes = {{"Body", {Triangle(2, 3)}},
                                       {"Body" + std::string(FarMeshSuffix), {Triangle(-2, 1)}},
                                       {"Body" + std::string(LightMeshSuffix), {Triangle(-2, 1)}}},
                            .skins = {{{0}, {Mat4(1.0f)}}},
                            .materials = {{.unlit = true}}});
    SceneObject::Create("Figure")->Add<Model>("figure")->Object().Find("Bone")->SetPosition(
        {3, 0, 0});
    OpenNewDisplay();
    // The stand-in spans x = -3 to -1 at rest, and is drawn 3 m to the right of that.
    EXPECT_THAT(ColorAt(60, 45), Shows(Color::White()));
    EXPECT_THAT(ColorAt(30, 45), Shows(Color::Black()));
}

TEST_F(DrawingTest, AFigureAQuarterOfTheScreenHighDrawsItsFarStandInOnlyAtLowQuality) {
    const auto triangle = [](float x) {
        MeshPart part = Triangle(x, 1.5f);
        for (Vec3& position : part.positions) {
            position.z = 0.0f;
        }
        return part;
    };
    Engine::Get<AssetStore>().Add(
        "figure", ModelData{.nodes = {{"Bone"}, {.name = "Body", .mesh = 0, .skin = 0}},
                            .meshes = {{"Body", {triangle(0)}},
                                       {"Body" + std::string(FarMeshSuffix), {triangle(2)}},
                                       {"Body" + std::string(LightMeshSuffix), {triangle(-2)}}},
                            .skins = {{{0}, {Mat4(1.0f)}}},
                            .materials = {{.unlit = true}}});
    SceneObject::Create("Figure")->Add<Model>("figure")->Object().SetPosition({0, 0, 5});
    EXPECT_THAT(ColorAt(70, 50), Shows(Color::White()));
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::Black()));
    EXPECT_THAT(ColorAt(30, 50), Shows(Color::Black()));
    Engine::Get<GraphicsQuality>().preset = GraphicsPreset::High;
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::White()));
    EXPECT_THAT(ColorAt(70, 50), Shows(Color::Black()));
}

TEST_F(DrawingTest, ParticlesStartOnASkinnedMeshAsItIsPosedAndLeaveAlongItsNormals) {
    const auto particles = AddFlag()->Add<ParticleSystem>();
    particles->emittingMesh = particles->Object().GetInChildren<SkinnedMeshRenderer>();
    particles->sprite = "@disc";
    particles->size = Vec2(0.5f);
    particles->speed = Vec2(1.0f);
    particles->lifetime = Vec2(10.0f);
    particles->color = Color::Red();
    particles->Emit(60);
    RunFor(0.5f);
    // The top corner, posed at (3, 1, 5), has come 0.5 m out towards the camera.
    EXPECT_THAT(ColorAt(83, 61), Shows(Color::Red()));
    EXPECT_THAT(ColorAt(50, 61), Shows(Color::Black()));
}

TEST_F(DrawingTest, ACamerasTargetShowsTheRightWayUpInAClippedRoundedBox) {
    AddShape(Primitive::Quad, {0, 0.5f, 1}, Color::Red());
    camera->background = Color::Blue();
    camera->target = std::make_shared<RenderTexture>(64, 64);
    const Subscription overlay =
        Engine::Get<Overlays>().DrawInterface.Subscribe([&](DrawList2D& list) {
            list.SetClip(Rect{0, 0, 60, 100});
            list.AddBox({0, 0, 100, 100}, {.radius = 30, .texture = camera->target.get()});
        });
    EXPECT_THAT(ColorAt(50, 75), Shows(Color::Red()));
    EXPECT_THAT(ColorAt(50, 25), Shows(Color::Blue()));
    EXPECT_THAT(ColorAt(2, 2), Shows(Color::Black()));
    EXPECT_THAT(ColorAt(70, 25), Shows(Color::Black()));
}

TEST_F(DrawingTest, PartOfATextureCanChangeAfterItWasDrawn) {
    Texture field(2, 2, TextureFormat::Gray);
    const Subscription overlay =
        Engine::Get<Overlays>().DrawInterface.Subscribe([&](DrawList2D& list) {
            list.AddGlyph(MakeQuad({0, 0, 100, 100}, Color::Green()), field);
        });
    EXPECT_THAT(ColorAt(90, 10), Shows(Color::Black()));
    field.Update(1, 1, 1, 1, std::array<std::uint8_t, 1>{255});
    EXPECT_THAT(ColorAt(90, 10), Shows(Color::Green()));
    EXPECT_THAT(ColorAt(10, 90), Shows(Color::Black()));
}

TEST_F(DrawingTest, ALibraryTextureCopiesTheStoredPictureOnlyWhenItChanges) {
    const ImageData& stored = Engine::Get<AssetStore>().Add("dot", ImageData::Blank(1, 1));
    const std::shared_ptr<Texture> texture = Engine::Get<TextureLibrary>().Get("dot");
    EXPECT_EQ(texture->Pixels().data(), stored.pixels.data());
    texture->Update(std::array<std::uint8_t, 4>{255, 0, 0, 255});
    EXPECT_EQ(texture->Pixels()[0], 255);
    EXPECT_EQ(stored.pixels[0], 0);
}

TEST_F(DrawingTest, ALibraryPictureIsReadAgainForANewDisplayAfterTheFirstHadIt) {
    const std::shared_ptr<Texture> brick = Engine::Get<TextureLibrary>().Get("city_brick");
    const Subscription overlay =
        Engine::Get<Overlays>().DrawInterface.Subscribe([&](DrawList2D& list) {
            list.AddQuad(MakeQuad({0, 0, 100, 100}, Color::White()), brick.get());
        });
    const Vec3 drawn = ColorAt(50, 50);
    EXPECT_GT(drawn.r, 0.1f);
    OpenNewDisplay();
    EXPECT_THAT(ColorAt(50, 50), IsNear(drawn, 0.01f));
}

TEST_F(DrawingTest, AnInterfacePictureGetsItsMipmapsOnlyOnceItIsDrawnSmall) {
    // One white column in four: a quarter of the size, sampled between two black columns, shows
    // black unless the mipmaps average the four.
    ImageData stripes = ImageData::Blank(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t value = x % 4 == 0 ? 255 : 0;
            std::copy_n(std::array<std::uint8_t, 4>{value, value, value, 255}.data(), 4,
                        stripes.Pixel(x, y));
        }
    }
    const Texture picture(stripes, {.mipmaps = true});
    float side = 64.0f;
    const Subscription overlay =
        Engine::Get<Overlays>().DrawInterface.Subscribe([&](DrawList2D& list) {
            list.AddQuad(MakeQuad({0, 0, side, side}, Color::White()), &picture);
        });
    EXPECT_THAT(ColorAt(0, 10), Shows(Color::White()));
    EXPECT_THAT(ColorAt(2, 10), Shows(Color::Black()));
    side = 16.0f;
    const float shrunk = ColorAt(5, 5).r;
    EXPECT_GT(shrunk, 0.15f);
    EXPECT_LT(shrunk, 0.35f);
}

TEST_F(DrawingTest, AnInterfacePictureGoesOnceNothingHoldsOrAsksForItButAMaterialsStays) {
    TextureLibrary& library = Engine::Get<TextureLibrary>();
    std::shared_ptr<Texture> held = library.Get("logo");
    const std::weak_ptr<Texture> picture = library.Get("ui_podium");
    const std::weak_ptr<Texture> pattern = library.Get("city_brick", true);
    library.ForgetUnused(); // all were asked for in this round
    EXPECT_FALSE(picture.expired());
    library.ForgetUnused();
    EXPECT_TRUE(picture.expired());
    EXPECT_FALSE(pattern.expired());
    const std::weak_ptr<Texture> letGo = std::exchange(held, nullptr);
    library.ForgetUnused();
    EXPECT_TRUE(letGo.expired());
    EXPECT_EQ(library.Get("logo")->Width(), 1024); // Read again from its file.
}

TEST_F(DrawingTest, AMaterialsTextureIsHalvedOnlyAtLowQuality) {
    ImageData halves = ImageData::Blank(2, 2);
    for (const int y : {0, 1}) {
        std::ranges::copy(std::array<std::uint8_t, 8>{255, 0, 0, 255, 0, 255, 0, 255},
                          halves.Pixel(0, y));
    }
    Engine::Get<AssetStore>().Add("halves", std::move(halves));
    const Handle<MeshRenderer> quad = AddShape(Primitive::Quad, {0, 0, 5}, Color::White());
    quad->OwnMaterial().SetTextureId("_MainTex", "halves");
    quad->Object().SetLocalScale(Vec3(9));

    // The two texels have become one.
    const Vec3 mixed = ColorAt(27, 50);
    EXPECT_THAT(ColorAt(73, 50), IsNear(mixed, 0.02f));
    EXPECT_NEAR(mixed.r, mixed.g, 0.02f);
    Engine::Get<GraphicsQuality>().preset = GraphicsPreset::High;
    EXPECT_THAT(ColorAt(27, 50), Shows(Color::Red()));
    EXPECT_THAT(ColorAt(73, 50), Shows(Color::Green()));
}

TEST_F(DrawingTest, SceneryKeepsItsTrianglesOnTheDeviceAndMakesThemAgainForANewOne) {
    MeshPart wall{.positions = {{-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}, {1, -1, 5}},
                  .normals = std::vector(4, axis::Back),
                  .indices = {0, 1, 2, 0, 2, 3},
                  .material = 0};
    Engine::Get<AssetStore>().Add("wall", ModelData{.nodes = {{.name = "Wall", .mesh = 0}},
                                                    .meshes = {{"Wall", {wall}}},
                                                    .materials = {{.unlit = true}}});
    SceneObject::Create("Street")->Add<Scenery>("wall");
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::White()));
    // Now drawn from the device's copy alone.
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::White()));
    OpenNewDisplay();
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::White()));
    EXPECT_THAT(ColorAt(5, 5), Shows(Color::Black()));
}

TEST_F(DrawingTest, SceneryBatchesThatShareAMeshOnTheDeviceEachDrawOnlyTheirOwnTriangles) {
    const auto wall = [](float left, float right, int material) {
        return MeshPart{.positions = {{left, -1, 5}, {left, 1, 5}, {right, 1, 5}, {right, -1, 5}},
                        .normals = std::vector(4, axis::Back),
                        .indices = {0, 1, 2, 0, 2, 3},
                        .material = material};
    };
    Engine::Get<AssetStore>().Add("walls",
                                  ModelData{.nodes = {{.name = "Walls", .mesh = 0}},
                                            .meshes = {{"Walls", {wall(-4, -1, 0), wall(1, 4, 1)}}},
                                            .materials = {{.color = {1, 0, 0, 1}, .unlit = true},
                                                          {.color = {0, 1, 0, 1}, .unlit = true}}});
    SceneObject::Create("Street")->Add<Scenery>("walls");
    for (int frame = 0; frame < 2; ++frame) { // uploading, then from the device
        EXPECT_THAT(ColorAt(25, 50), Shows(Color::Red()));
        EXPECT_THAT(ColorAt(75, 50), Shows(Color::Green()));
        EXPECT_THAT(ColorAt(50, 50), Shows(Color::Black()));
    }
}

TEST_F(DrawingTest, SmallSceneryBetweenTheLensAndItsSubjectFadesOutOfTheWayAndBuildingsDoNot) {
    const auto square = [](float half, float depth, int material) {
        return MeshPart{.positions = {{-half, -half, depth},
                                      {-half, half, depth},
                                      {half, half, depth},
                                      {half, -half, depth}},
                        .normals = std::vector(4, axis::Back),
                        .indices = {0, 1, 2, 0, 2, 3},
                        .material = material};
    };
    // A parasol's worth 2 m ahead, and the front of a building 10 m ahead.
    Engine::Get<AssetStore>().Add(
        "street",
        ModelData{.nodes = {{.name = "Parasol", .mesh = 0}, {.name = "Front", .mesh = 1}},
                  .meshes = {{"Parasol", {square(0.5f, 2, 0)}}, {"Front", {square(20, 10, 1)}}},
                  .materials = {{.color = {1, 0, 0, 1}, .unlit = true},
                                {.color = {0, 1, 0, 1}, .unlit = true}}});
    SceneObject::Create("Street")->Add<Scenery>("street");
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::Red()));

    camera->sightline = Sightline{.subject = Vec3(0, 0, 6)};
    EXPECT_THAT(ColorAt(50, 50), ShowsThroughAGlass(Color::Green()));
    EXPECT_THAT(ColorAt(45, 55), ShowsThroughAGlass(Color::Green()));

    // Nothing of the building gives way, even where it stands in front of the subject.
    camera->sightline = Sightline{.subject = Vec3(0, 0, 12)};
    EXPECT_THAT(ColorAt(90, 90), Shows(Color::Green()));
}

TEST_F(DrawingTest, FiguresAndPostsGiveWayBetweenTheLensAndTheSubjectAndItsOwnFigureDoesNot) {
    // A figure 1.5 m wide and 2 m tall, standing on its object, in one colour, with a joint at its
    // feet and one at its head.
    const auto figure = [](const std::string& id, Color color) -> Handle<SceneObject> {
        const MeshPart body{
            .positions = {{-0.75f, 0, 0}, {-0.75f, 2, 0}, {0.75f, 2, 0}, {0.75f, 0, 0}},
            .normals = std::vector(4, axis::Back),
            .joints = {4, {0, 0, 0, 0}},
            .weights = std::vector(4, Vec4(1, 0, 0, 0)),
            .indices = {0, 1, 2, 0, 2, 3},
            .material = 0};
        Engine::Get<AssetStore>().Add(
            id, ModelData{.nodes = {{"Bone"},
                                    {.name = "Body", .mesh = 0, .skin = 0},
                                    {.name = "Head", .parent = 0, .pose = {.position = {0, 2, 0}}}},
                          .meshes = {{"Body", {body}}},
                          .skins = {{{0, 2}, {Mat4(1.0f), Mat4(1.0f)}}},
                          .materials = {{.color = {color.r, color.g, color.b, 1}, .unlit = true}}});
        return SceneObject::Create(id)->Add<Model>(id)->Object();
    };
    // The subject is the hero's chest, 1.4 m over his feet, 6 m ahead; an enemy stands between.
    const Handle<SceneObject> hero = figure("hero", Color::Blue());
    hero->SetPosition({0, -1.4f, 6});
    const Handle<SceneObject> enemy = figure("enemy", Color::Red());
    enemy->SetPosition({0, -1.4f, 3});
    figure("bystander", Color::Red())->SetPosition({3.2f, -1.4f, 3});
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::Red()));

    camera->sightline = Sightline{.subject = Vec3(0, 0, 6), .spared = hero};
    EXPECT_THAT(ColorAt(50, 50), ShowsThroughAGlass(Color::Blue()));
    EXPECT_THAT(ColorAt(47, 53), ShowsThroughAGlass(Color::Blue()));
    // Well off the line to the hero, a figure stays whole.
    EXPECT_THAT(ColorAt(98, 50), Shows(Color::Red()));

    // Nor does one a stride in front of him, his feet nearer his chest than his own are, hide him.
    enemy->SetPosition({0, -1.4f, 4.6f});
    EXPECT_THAT(ColorAt(50, 50), ShowsThroughAGlass(Color::Blue()));
    EXPECT_THAT(ColorAt(47, 53), ShowsThroughAGlass(Color::Blue()));
    // Yet his own figure, standing round the subject, never gives way, wherever it is moved.
    enemy->SetActive(false);
    hero->SetPosition({0, -1.4f, 4.6f});
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::Blue()));
    hero->SetPosition({0, -1.4f, 6});
    enemy->SetActive(true);
    enemy->SetPosition({0, -1.4f, 3});

    // On a layer that the lens keeps out of, only what is as thin as a post gives way: the lens
    // stops in front of the rest. Elsewhere a rigid mesh gives way as a figure does, and what
    // lets the light through never needs to.
    enemy->SetActive(false);
    const auto post = AddShape(Primitive::Cube, {0, 0, 3}, Color::Green());
    post->Object().SetLocalScale({0.3f, 4.0f, 0.3f});
    post->Object().SetLayer(Layer::Named("stage"));
    camera->sightline->stops = Layer::Named("stage");
    EXPECT_THAT(ColorAt(50, 50), ShowsThroughAGlass(Color::Blue()));
    post->Object().SetLocalScale({1.5f, 4.0f, 1.5f});
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::Green()));
    post->Object().SetLayer(Layer());
    EXPECT_THAT(ColorAt(50, 50), ShowsThroughAGlass(Color::Blue()));
    post->OwnMaterial().blend = BlendMode::Alpha;
    EXPECT_THAT(ColorAt(50, 50), Not(Shows(Color::Blue())));
}

TEST_F(DrawingTest, AMeshOfTensOfThousandsOfTrianglesIsHandedOverInPiecesAndShowsWhole) {
    // 4 m square, 5 m ahead, in 120 x 120 squares of two triangles: several pieces a frame.
    constexpr int Side = 120;
    auto grid = std::make_shared<Mesh>();
    for (int row = 0; row <= Side; ++row) {
        for (int column = 0; column <= Side; ++column) {
            grid->AddVertex(
                {.position = {-2.0f + 4.0f * column / Side, -2.0f + 4.0f * row / Side, 5},
                 .normal = axis::Back});
            if (row > 0 && column > 0) {
                const auto at = static_cast<std::uint32_t>(row * (Side + 1) + column);
                grid->AddQuad(at - Side - 2, at - 1, at, at - Side - 1);
            }
        }
    }
    const auto renderer = AddShape(Primitive::None, {}, Color::White());
    renderer->SetParts({grid});
    for (int frame = 0; frame < 2; ++frame) {
        // Two pixels inside its corners: the view at Low is stretched, which softens edges.
        for (const auto [x, y] : {std::pair{32, 32}, {50, 50}, {68, 68}, {32, 68}}) {
            EXPECT_THAT(ColorAt(x, y), Shows(Color::White())) << x << ", " << y;
        }
        EXPECT_THAT(ColorAt(20, 50), Shows(Color::Black()));
    }
}

TEST_F(DrawingTest, WhatFadesIsWhatComesWithinReachOfTheLineToTheSubject) {
    View view(Vec3(0.0f), camera->Object().Rotation(), camera->Projection(), LayerMask::All());
    view.sightline = Sightline{.subject = Vec3(0, 0, 6)};
    const Material solid("Unlit");
    const Handle<SceneObject> owner = SceneObject::Create("Box");
    // A box a metre across, its nearest edge so far to the side and up, and so far ahead.
    const std::pair<Vec3, bool> cases[] = {
        {{0.0f, 0.0f, 3.5f}, true},  // on the line
        {{1.5f, 0.0f, 3.5f}, true},  // a face 1.5 m away
        {{1.7f, 0.0f, 3.5f}, false}, // a face 1.7 m away
        {{1.0f, 1.0f, 3.5f}, true},  // an edge 1.41 m away
        {{1.3f, 1.3f, 3.5f}, false}, // an edge 1.84 m away, though within 1.6 m either way
        {{1.3f, 1.3f, 0.5f}, true},  // the same, but right at the lens
    };
    for (const auto& [near, fades] : cases) {
        const DrawItem item{.material = &solid,
                            .bounds = {near, near + Vec3(near.x > 0 ? 1 : 0.5f, 1, 1)}};
        EXPECT_EQ(view.Fades(item, *owner), fades) << near.x << ", " << near.y << ", " << near.z;
    }
}

TEST_F(DrawingTest, AFigureGivesWayWhereItsPoseComesBetweenTheLensAndTheSubjectAndNowhereElse) {
    // A sheet 1 m across on one joint, at rest 3 m right of the line to the subject, 5 m ahead;
    // a blue wall far behind it.
    const MeshPart sheet = Triangle(3, 0.5f);
    Engine::Get<AssetStore>().Add(
        "sheet", ModelData{.nodes = {{"Bone"}, {.name = "Sheet", .mesh = 0, .skin = 0}},
                           .meshes = {{"Sheet", {sheet}}},
                           .skins = {{{0}, {glm::translate(Mat4(1.0f), Vec3(-3, 0, -5))}}},
                           .materials = {{.color = {1, 0, 0, 1}, .unlit = true}}});
    const Handle<SceneObject> figure = SceneObject::Create("Figure")->Add<Model>("sheet")->Object();
    const Handle<SceneObject> bone = figure->Find("Bone");
    AddShape(Primitive::Quad, {0, 0, 9}, Color::Blue())->Object().SetLocalScale(Vec3(20.0f));
    camera->sightline = Sightline{.subject = Vec3(0, 0, 8)};
    const auto fades = [&] {
        View view(camera->Object().Position(), camera->Object().Rotation(), camera->Projection(),
                  LayerMask::All());
        view.sightline = camera->sightline;
        std::vector<DrawItem> items;
        const Handle<SkinnedMeshRenderer> renderer =
            figure->GetAllInChildren<SkinnedMeshRenderer>().front();
        renderer->Collect(view, items);
        EXPECT_EQ(items.size(), 1u) << "In sight";
        return !items.empty() && view.Fades(items.front(), renderer->Object());
    };

    // Bent onto the line, it is seen through, wherever it stood at rest.
    bone->SetPosition({0, 0, 4});
    EXPECT_THAT(ColorAt(50, 50), ShowsThroughAGlass(Color::Blue()));
    EXPECT_TRUE(fades());
    // Back off the line it is whole, and is not drawn as something that fades at all: a figure
    // that is only near the line costs no more to draw than one far from it.
    bone->SetPosition({3, 0, 5});
    EXPECT_THAT(ColorAt(80, 50), Shows(Color::Red()));
    EXPECT_FALSE(fades());
}

TEST_F(DrawingTest, LinesParticlesAndOutlinesShow) {
    const auto line = SceneObject::Create("Line")->Add<LineRenderer>();
    line->points = {{-4, 3, 5}, {4, 3, 5}};
    line->widthMultiplier = 1.0f;
    const auto particles = SceneObject::Create("Puff")->Add<ParticleSystem>();
    particles->Object().SetPosition({0, -3, 5});
    particles->size = Vec2(2.0f);
    particles->sprite = "@disc";
    particles->Emit(1);
    const auto outline =
        AddShape(Primitive::Sphere, {0, 0, 5}, Color::Red())->Object().Add<Outline>();
    outline->highlighted = true;
    outline->width = 0.5f;

    EXPECT_THAT(ColorAt(50, 80), Shows(Color::White()));
    EXPECT_THAT(ColorAt(50, 20), Shows(Color::White()));
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::Red()));
    EXPECT_THAT(ColorAt(57, 50), Shows(outline->color));
}

TEST_F(DrawingTest, ParticlesThatStartWhileNothingIsDrawnLiveOnButAreNeverShown) {
    const auto particles = SceneObject::Create("Puff")->Add<ParticleSystem>();
    particles->Object().SetPosition({0, -3, 5});
    particles->size = Vec2(2.0f);
    particles->sprite = "@disc";
    particles->lifetime = Vec2(10.0f);
    display.reset();
    particles->Emit(2);
    Step();
    EXPECT_EQ(particles->ParticleCount(), 2);

    OpenNewDisplay();
    particles->Object().SetPosition({0, 3, 5});
    particles->Emit(1);
    EXPECT_THAT(ColorAt(50, 80), Shows(Color::White()));
    EXPECT_EQ(particles->ParticleCount(), 1);
}

TEST_F(DrawingTest, ATrailFollowsWhereItsObjectHasBeenAndFadesOnceItStops) {
    const auto trail = SceneObject::Create("Streak")->Add<TrailRenderer>();
    trail->widthMultiplier = 1.0f;
    for (float x = -3.0f; x <= 3.0f; x += 0.5f) {
        trail->Object().SetPosition({x, 0, 5});
        Step();
    }
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::White()));
    EXPECT_THAT(ColorAt(50, 70), Shows(Color::Black()));
    RunFor(trail->time + 0.1f);
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::Black()));
}

TEST_F(DrawingTest, ThingsCastTrueShadowsOnlyAtHighQuality) {
    SceneObject::Create("Sun")->Add<Light>()->Object().SetForward({1, 0, 1});
    AddShape(Primitive::Quad, {0, 0, 5}, {0.5f, 0.5f, 0.5f}, "Scenery")
        ->Object()
        .SetLocalScale(Vec3(9));
    AddShape(Primitive::Cube, {-2, 0, 3}, Color::White());
    const float sunlit = ColorAt(50, 50).r;
    Engine::Get<GraphicsQuality>().preset = GraphicsPreset::High;
    EXPECT_LT(ColorAt(50, 50).r, sunlit - 0.1f);
    EXPECT_NEAR(ColorAt(80, 50).r, sunlit, 0.02f);
}

TEST_F(DrawingTest, OnlyTheLampsThatAreThereLightAboveLowQuality) {
    AddShape(Primitive::Quad, {0, 0, 5}, {0.5f, 0.5f, 0.5f}, "Scenery")
        ->Object()
        .SetLocalScale(Vec3(9));
    const Vec3 unlit = ColorAt(50, 50);
    SceneObject& lamp = SceneObject::Create("Lamp")->Add<Light>()->Object();
    lamp.SetPosition({0, 0, 4});
    lamp.Get<Light>()->type = LightType::Point;
    lamp.Get<Light>()->color = Color::Red();
    lamp.Get<Light>()->range = 3.0f;
    EXPECT_THAT(ColorAt(50, 50), IsNear(unlit, 0.01f));

    Engine::Get<GraphicsQuality>().preset = GraphicsPreset::Medium;
    const Vec3 lit = ColorAt(50, 50);
    EXPECT_GT(lit.r, unlit.r + 0.2f);
    EXPECT_NEAR(lit.g, unlit.g, 0.01f);
    // Far beyond its range, the lamp adds nothing.
    EXPECT_THAT(ColorAt(5, 50), IsNear(unlit, 0.01f));
}

TEST_F(DrawingTest, AMirrorShowsTheSkyThatItsProbeSaw) {
    const auto probe = SceneObject::Create("Probe")->Add<ReflectionProbe>();
    Material& mirror =
        AddShape(Primitive::Plane, {0, -1, 0.9f}, Color::Black(), "Reflective")->OwnMaterial();
    mirror.SetFloat("_Gloss", 1.0f);
    mirror.SetTexture("_Cube1", probe->BakedCubemap());
    const Vec3 color = ColorAt(50, 3);
    EXPECT_GT(color.b, color.r + 0.2f);
    // The shaders that only the bake needed are gone by now, and the next frame is the same.
    EXPECT_THAT(ColorAt(50, 3), IsNear(color, 0.01f));
}

TEST_F(DrawingTest, AMissingTextureIsReportedOnceAndTheRestIsDrawn) {
    AddShape(Primitive::Quad, {2, 0, 5}, Color::Red())
        ->OwnMaterial()
        .SetTextureId("_MainTex", "no_such_picture");
    AddShape(Primitive::Quad, {0, 0, 5}, Color::Green());
    display->DrawFrame();
    EXPECT_THAT(ColorAt(50, 50), Shows(Color::Green()));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no_such_picture")));
}

using SeenFramesTest = EngineTest;

TEST_F(SeenFramesTest, TheFramesAreSeenWhileADisplayIsOpenOrSomeoneWatches) {
    Engine& engine = Engine::Current();
    int starts = 0;
    const Subscription counting = engine.OnDrawingStarts().Subscribe([&] {
        EXPECT_TRUE(engine.IsDrawn());
        ++starts;
    });
    EXPECT_FALSE(engine.IsDrawn());
    {
        auto display = std::make_unique<Display>(WindowSettings{.offscreen = true});
        Subscription watcher = engine.Watch();
        display.reset();
        EXPECT_TRUE(engine.IsDrawn());
        watcher.Reset();
        EXPECT_FALSE(engine.IsDrawn());
    }
    const Subscription again = engine.Watch();
    EXPECT_TRUE(engine.IsDrawn());
    EXPECT_EQ(starts, 2);
}

} // namespace
} // namespace korvath
