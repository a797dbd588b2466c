/*
 * Checks the 2D draw list at two levels: by counting the vertices it holds, and by drawing it to
 * an offscreen display and comparing the pictures read back. Shapes that paint nothing are
 * dropped, a box laid on one of the same shape is folded into it, and a large picture is cut up so
 * that its clear parts are not drawn. For the last two, the same scene is also drawn in a way that
 * avoids the saving, and both pictures must agree within a small rounding error. The last test
 * covers the table of clear blocks kept by a texture.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/image_data.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/overlays.h"
#include "engine/render/texture.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

std::array<Color, 4> Flat(Color color) {
    return {color, color, color, color};
}

/// A square picture, red, wholly transparent within `clearRadius` texels of its middle and opaque
/// from `solidRadius` on: a vignette.
ImageData Vignette(int size, float clearRadius, float solidRadius) {
    ImageData image = ImageData::Blank(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the texel's centre, hence the half, so that the picture is symmetrical
            // about its middle.
            const float distance = Length(Vec2(x, y) + 0.5f - Vec2(size / 2.0f));
            std::uint8_t* pixel = image.Pixel(x, y);
            pixel[0] = 230;
            pixel[1] = 40;
            // With radii of 24 and 40, a texel 32 from the middle gets half of 255, cut down to
            // 127. The clamp keeps texels outside the ring at exactly 0 or 255, and so the middle
            // wholly clear.
            pixel[3] = static_cast<std::uint8_t>(
                255.0f * Clamp01((distance - clearRadius) / (solidRadius - clearRadius)));
        }
    }
    return image;
}

/// The largest difference between two pictures in any channel, of 255.
int LargestDifference(const ImageData& one, const ImageData& other) {
    int largest = 0;
    for (std::size_t at = 0; at < one.pixels.size(); ++at) {
        largest = std::max(largest, std::abs(one.pixels[at] - other.pixels[at]));
    }
    return largest;
}

/// Overlays drawn over a black view, and read back.
struct OverlayTest : EngineTest {
    // The subscription lasts until this returns, so the shapes are drawn for this screenshot and
    // not for the next. The list is copied into `drawn` after the shapes are added, for tests that
    // inspect its vertices; each call replaces the copy.
    ImageData Draw(std::function<void(DrawList2D&)> shapes) {
        const Subscription overlay = Engine::Get<Overlays>().DrawInterface.Subscribe(
            [&](DrawList2D& list) { shapes(list), drawn = list; });
        return display->Screenshot();
    }

    // Replaces the display by a square one of another size. The old one is closed before the new
    // one opens, and the camera stays as it is.
    void OpenDisplay(int side) {
        display.reset();
        display.emplace(WindowSettings{.size = {side, side}, .offscreen = true});
    }

    std::optional<Display> display{WindowSettings{.size = {100, 100}, .offscreen = true}};
    // Without sky and on black, so that whatever shows in the picture comes from the overlay.
    Handle<Camera> camera = [] {
        const Handle<Camera> camera = SceneObject::Create("Camera")->Add<Camera>();
        camera->drawsSky = false;
        camera->background = Color::Black();
        return camera;
    }();
    DrawList2D drawn; ///< As the last picture was drawn from it.
};

TEST(DrawList2DTest, ShapesThatWouldChangeNoPixelAreLeftOut) {
    const Texture picture(4, 4);
    const Quad2D clearQuad = MakeQuad({0, 0, 10, 10}, Color::Clear());
    const Color white = Color::White();
    const std::array<Color, 4> clear = Flat(Color::Clear());
    // `kept` tells whether the shape must leave vertices in the list.
    const struct {
        const char* shape;
        std::function<void(DrawList2D&)> add;
        bool kept;
    } cases[] = {
        {"a clear quad", [&](DrawList2D& list) { list.AddQuad(clearQuad); }, false},
        {"a clear picture", [&](DrawList2D& list) { list.AddQuad(clearQuad, &picture); }, false},
        {"clear triangles",
         [&](DrawList2D& list) {
             list.AddTriangles(clearQuad, std::array<std::uint32_t, 3>{0, 1, 2});
         },
         false},
        {"a faint quad", [&](DrawList2D& list) { list.AddQuad(MakeQuad({}, white * 0.01f)); },
         true},
        {"a clear box", [&](DrawList2D& list) { list.AddBox({0, 0, 10, 10}, {.colors = clear}); },
         false},
        {"a clear box with a border",
         [&](DrawList2D& list) {
             // The fill is clear but the border is not, so the box has to stay.
             list.AddBox({0, 0, 10, 10}, {.colors = clear, .border = 2, .borderColor = white});
         },
         true},
        {"a clear box with a clear border",
         [&](DrawList2D& list) { list.AddBox({0, 0, 10, 10}, {.colors = clear, .border = 2}); },
         false},
        {"a clear box with no border of its colour",
         [&](DrawList2D& list) {
             // A border colour alone paints nothing, because no border width is given.
             list.AddBox({0, 0, 10, 10}, {.colors = clear, .borderColor = white});
         },
         false},
        {"a clear glyph", [&](DrawList2D& list) { list.AddGlyph(clearQuad, picture); }, false},
        {"a clear glyph with an outline",
         [&](DrawList2D& list) {
             // The outline has a colour of its own and shows even though the glyph's fill is
             // clear.
             list.AddGlyph(clearQuad, picture, {.outline = 0.1f, .outlineColor = white});
         },
         true},
    };
    for (const auto& [shape, add, kept] : cases) {
        // A new list for each case, so that vertices of an earlier shape can't hide a dropped one.
        DrawList2D list;
        add(list);
        EXPECT_EQ(list.Vertices().empty(), !kept) << shape;
    }
}

TEST(DrawList2DTest, AnUntexturedBoxOfTheSameShapeAsTheBoxBeforeBecomesItsUpperLayer) {
    const Rect area{10, 10, 80, 80};
    const BoxStyle lower{.colors = Flat({0.1f, 0.2f, 0.6f, 0.9f}),
                         .radius = 40,
                         .border = 3,
                         .borderColor = {1, 1, 1, 0.3f}};
    // Area and radius match the lower box; border widths and colours may differ, since each layer
    // keeps its own.
    const BoxStyle upper{.colors = Flat({0.4f, 0.4f, 0.5f, 0.5f}),
                         .radius = 40,
                         .border = 6,
                         .borderColor = {1, 0.8f, 0.2f, 0.8f}};
    const Texture picture(4, 4);
    // Each step comes between the two boxes. `shapes` counts what the list then holds at four
    // vertices each: 1 if the boxes became one, 2 if the step kept them apart, 3 if it also added
    // a quad.
    const struct {
        const char* between;
        std::function<void(DrawList2D&)> step;
        std::size_t shapes;
    } cases[] = {
        {"nothing", [](DrawList2D&) {}, 1},
        {"a change of size",
         [](DrawList2D& list) { list.SetTransform(glm::scale(Mat4(1.0f), Vec3(1.01f))); }, 2},
        {"a change of clip", [](DrawList2D& list) { list.SetClip(Rect{0, 0, 50, 50}); }, 2},
        {"another shape",
         [](DrawList2D& list) { list.AddQuad(MakeQuad({0, 0, 1, 1}, Color::White())); }, 3},
        {"greyscale", [](DrawList2D& list) { list.SetGrayscale(1); }, 2},
        {"additive blending", [](DrawList2D& list) { list.SetAdditive(true); }, 2},
    };
    for (const auto& [between, step, shapes] : cases) {
        DrawList2D list;
        list.AddBox(area, lower);
        step(list);
        list.AddBox(area, upper);
        EXPECT_EQ(list.Vertices().size(), 4 * shapes) << between;
    }

    // Only two layers: a third box of the shape is a box of its own, as is a textured one.
    DrawList2D list;
    list.AddBox(area, lower);
    list.AddBox(area, upper);
    // The second box was folded into the first, so this third one starts a new shape. The textured
    // box is the third shape, and the last box, which can't be laid on a textured one, is the
    // fourth: 4 shapes of 4 vertices.
    list.AddBox(area, upper);
    list.AddBox(area, {.colors = Flat(Color::White()), .texture = &picture});
    list.AddBox(area, upper);
    EXPECT_EQ(list.Vertices().size(), 4u * 4);
    const DrawList2D::Vertex& layered = list.Vertices()[0];
    // The `under` values are the lower box's, the others the upper one's. Alphas are rounded to
    // bytes: 0.9 of 255 is 229.5 and becomes 230, 0.5 is 127.5 and becomes 128.
    EXPECT_EQ(layered.underBorder, 3.0f);
    EXPECT_EQ(layered.edge.y, 6.0f);
    EXPECT_EQ(layered.underColor[3], 230);
    EXPECT_EQ(layered.color[3], 128);
    // The second shape has nothing beneath it, which a clear under colour expresses.
    EXPECT_EQ(list.Vertices()[4].underColor[3], 0);
}

TEST_F(OverlayTest, ABoxLaidOnABoxOfItsShapeLooksAsIfDrawnAfterIt) {
    // The upper box's fill shades from top to bottom, as a button's does.
    const auto boxes = [](bool apart) {
        return [apart](DrawList2D& list) {
            list.AddQuad(MakeQuad({0, 0, 100, 100}, {0.8f, 0.3f, 0.1f}));
            list.AddBox({10, 10, 80, 80}, {.colors = Flat({0.1f, 0.2f, 0.6f, 0.9f}),
                                           .radius = 40,
                                           .border = 3,
                                           .borderColor = {1, 1, 1, 0.3f}});
            // A small quad between the boxes keeps the second from being folded into the first. It
            // lies outside the boxes, so it changes just one corner pixel.
            if (apart) {
                list.AddQuad(MakeQuad({0, 0, 1, 1}, Color::White()));
            }
            const Color top{0.3f, 0.4f, 0.5f, 0.4f};
            const Color bottom{0.9f, 0.9f, 0.2f, 0.7f};
            list.AddBox({10, 10, 80, 80}, {.colors = {bottom, top, top, bottom},
                                           .radius = 40,
                                           .border = 6,
                                           .borderColor = {1, 0.8f, 0.2f, 0.8f}});
        };
    };
    ImageData inTurn = Draw(boxes(true));
    // Four shapes when apart, but only the background and one box when together. Without these
    // counts the comparison could pass with both pictures drawn the same way.
    ASSERT_EQ(drawn.Vertices().size(), 4u * 4);
    const ImageData together = Draw(boxes(false));
    ASSERT_EQ(drawn.Vertices().size(), 4u * 2);
    // The separating quad shows in `inTurn` alone, at the bottom left pixel, so that pixel is
    // taken from the other picture before they are compared.
    std::copy_n(together.Pixel(0, 99), 4, inTurn.Pixel(0, 99));
    // Blended in turn, the lower box is rounded to whole levels before the upper one goes on.
    EXPECT_LE(LargestDifference(inTurn, together), 2);
    // Guards against two blank pictures, which would agree as well.
    EXPECT_GT(LargestDifference(inTurn, Draw([](DrawList2D&) {})), 100);
}

TEST_F(OverlayTest, APictureDrawnLargeShowsTheSameWithoutCoveringItsClearMiddle) {
    OpenDisplay(400);
    // At 400 pixels for 64 texels a texel is 6.25 pixels wide, so the clear middle has a radius of
    // 24 * 6.25 = 150 pixels.
    const Texture vignette(Vignette(64, 24, 40));
    const Quad2D quad = MakeQuad({0, 0, 400, 400}, {1, 1, 1, 0.6f});
    const auto background = [](DrawList2D& list) {
        list.AddQuad(MakeQuad({0, 0, 400, 400}, {0.2f, 0.5f, 0.9f}));
    };
    const ImageData whole = Draw([&](DrawList2D& list) {
        background(list);
        // Triangles given one by one are drawn as they are, clear middle included; this is the
        // picture to match.
        list.AddTriangles(quad, std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3}, &vignette);
    });
    const ImageData inBlocks = Draw([&](DrawList2D& list) {
        background(list);
        list.AddQuad(quad, &vignette);
    });
    // No triangle of the picture reaches into its clear middle, and they leave much uncovered.
    float covered = 0.0f;
    // `drawn` still holds the list of `inBlocks` here; the later call of Draw would replace it.
    const auto vertices = drawn.Vertices();
    const auto indices = drawn.Indices();
    // The first six indices belong to the background's two triangles.
    for (std::size_t corner = 6; corner < indices.size(); corner += 3) {
        const Vec2 a = vertices[indices[corner]].position;
        const Vec2 b = vertices[indices[corner + 1]].position;
        const Vec2 c = vertices[indices[corner + 2]].position;
        // Half the cross product of two edges is the triangle's area; abs makes the winding
        // irrelevant.
        covered += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
        for (const Vec2& point : {a, b, c}) {
            EXPECT_GE(Length(point - Vec2(200)), 90.0f) << point.x << ", " << point.y;
        }
    }
    // The clear circle takes about 44% of the square, so at least 56% has to be drawn. The upper
    // limit leaves room for blocks that straddle the circle's edge, the lower one catches missing
    // parts of the ring.
    EXPECT_LT(covered, 400.0f * 400.0f * 0.75f);
    EXPECT_GT(covered, 400.0f * 400.0f * 0.5f);

    EXPECT_LE(LargestDifference(whole, inBlocks), 1);
    EXPECT_GT(LargestDifference(whole, Draw(background)), 100);
}

TEST(TextureTest, ABlockIsClearOnlyIfTheTexelsRoundItAreToo) {
    // Blocks of 2 by 2 texels; one opaque texel at (10, 10) is in block (5, 5), and filtering
    // reads it from the blocks just above and to the left of that.
    ImageData image = ImageData::Blank(32, 32);
    // An alpha of 1 is the least that is not clear, and must already count.
    image.Pixel(10, 10)[3] = 1;
    Texture texture(image);
    ASSERT_EQ(texture.ClearBlocks().size(), 256u);
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            // Block 5 holds texels 10 and 11. A sample in the outer half of texel 9, which is in
            // block 4, blends in texel 10, so block 4 is reached too, in rows as in columns.
            const bool reached = (row == 4 || row == 5) && (column == 4 || column == 5);
            EXPECT_EQ(texture.ClearBlocks()[row * 16 + column], !reached) << column << ", " << row;
        }
    }

    texture.Update(std::vector<std::uint8_t>(32 * 32 * 4, 255));
    // With no clear block left the table is empty, not 256 times false.
    EXPECT_TRUE(texture.ClearBlocks().empty());
}

} // namespace
} // namespace korvath
