/*
 * Builds small canvases from JSON, steps the engine and checks the areas, hits, clicks, vertices
 * and pixels that come out. CanvasTest::Show wraps the given children in a root canvas,
 * instantiates it and runs a frame; tests then reach objects by name through Part and AreaOf and
 * touch them through fingers. CanvasLayoutTest adds one fixed scene, for the tests of when layouts
 * run. Canvas coordinates count from the bottom left with y upwards, so the middle of the 1280 x
 * 720 screen is (640, 360). The rich text parser is also tested by itself, without an engine.
 */
#include <map>

#include "engine/assets/asset_store.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/rich_text.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/canvas/widgets/floating_joystick.h"
#include "engine/canvas/widgets/scroll_area.h"
#include "engine/canvas/widgets/slider.h"
#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/platform/screen.h"
#include "engine/property_animation/property_animation.h"
#include "engine/reflection/describe.h"
#include "engine/render/display.h"
#include "engine/render/draw_list_2d.h"
#include "support/engine/engine_test.h"
#include "support/engine/fingers.h"

namespace korvath {

// Counts the calls that a clip's events make by name, which is how the animation test sees how
// often each event was raised.
struct ChimeCounter : Component {
    int chimes = 0;
};

KORVATH_DESCRIBE(ChimeCounter) {
    // The "method" text of a clip event has to match this name.
    type.Method("Chime", [](Self& self) { ++self.chimes; });
}

namespace {

class CanvasTest : public EngineTest {
protected:
    /// On a screen of 1280 x 720, with one pixel to a unit.
    void Show(std::string_view children) {
        // Literal braces are doubled because fmt::format takes a single pair as a place to fill;
        // the one single pair receives the children.
        ContentLibrary::Current().AddText("test_canvas",
                                          fmt::format(R"({{"Canvas": {{}}, "children": [{}],
                "CanvasScaler": {{"referenceSize": [1280, 720]}}}})",
                                                      children));
        root = Instantiate("test_canvas");
        // One frame lets the layouts run before a test reads an area.
        Step();
    }
    // The name must exist below root and the object must carry a T, since both results are
    // dereferenced directly.
    template <class T>
    T& Part(std::string_view name) {
        return *root->FindDescendant(name)->Get<T>();
    }
    Rect AreaOf(std::string_view name) {
        return RectTransform::WorldRectOf(*root->FindDescendant(name));
    }

    Handle<SceneObject> root;
    Fingers fingers{*this};
};

// Corner's left edge is 1280 - 10 - 100 = 1170 and its bottom 720 - 10 - 50 = 660. Bar gives up
// its margin on both sides: 1280 - 2 * 20 = 1240.
TEST_F(CanvasTest, AnchoredRectanglesFollowTheScreenAndKeepOutsideMoves) {
    Show(
        R"({"name": "Corner", "RectTransform": {"anchor": "top-right", "size": [100, 50], "margin": 10}},
            {"name": "Bar", "RectTransform": {"anchor": "fill-bottom", "size": [0, 40], "margin": [20, 5]}})");
    EXPECT_EQ(AreaOf("Corner"), (Rect{1170, 660, 100, 50}));
    EXPECT_EQ(AreaOf("Bar"), (Rect{20, 5, 1240, 40}));

    // The position is that of the top right corner, so this move leaves 80 units free on the right
    // and 20 above. Those distances, not the position, have to outlast the new screen size.
    root->Find("Corner")->SetPosition({1200, 700, 0});
    // The screen grows 2.5 times in width and 2 times in height, and the smaller factor scales the
    // canvas. Corner's right edge is then 3200 - 2 * 80 = 3040 and its left edge 3040 - 200 =
    // 2840. No frame is stepped, so the areas must be right as soon as they are read.
    Engine::Get<Screen>().SetSize(3200, 1440);
    EXPECT_EQ(AreaOf("Corner"), (Rect{2840, 1300, 200, 100}));
    EXPECT_EQ(AreaOf("Bar"), (Rect{40, 10, 3120, 80}));
}

// Hidden takes neither room nor spacing: Rest starts at 10 + 100 + 20 = 130 and fills up to 500 -
// 10 = 490, which makes 360. Fixed keeps its height of 40 in the middle of the 80 left by the
// padding, hence y = 30.
TEST_F(CanvasTest, GroupsShareOutRoomAndFittersGrowRoundWrappedText) {
    Show(R"({"RectTransform": {"anchor": "bottom-left", "size": [500, 100]},
             "HorizontalLayout": {"padding": 10, "spacing": 20}, "children": [
               {"name": "Fixed", "RectTransform": {"size": [100, 40]}},
               {"name": "Hidden", "active": false, "RectTransform": {"size": [100, 40]}},
               {"name": "Rest", "LayoutElement": {"flex": 1}}]},
            {"name": "Card", "RectTransform": {"size": [220, 0]}, "VerticalLayout": {"padding": 10},
             "ContentSizeFitter": {"vertical": true}, "children": [
               {"TextLabel": {"text": "seven seven seven seven", "fontSize": 32, "wrap": true}}]},
            {"RectTransform": {"anchor": "bottom-left", "size": [210, 210]},
             "GridLayout": {"spacing": [10, 10], "align": "top-left"},
             "children": [{}, {}, {"name": "Third"}]})");
    EXPECT_EQ(AreaOf("Fixed"), (Rect{10, 30, 100, 40}));
    EXPECT_EQ(AreaOf("Rest"), (Rect{130, 10, 360, 80}));
    // The padding leaves 200 of the card's 220 units to the text, which wraps into two lines of 40
    // each; the paddings above and below add 20.
    EXPECT_FLOAT_EQ(AreaOf("Card").height, 2 * 40 + 20);
    // Two cells of 100 and a gap of 10 fill the width of 210, so the third cell begins the second
    // row, at a height of 210 - 100 - 10 - 100 = 0.
    EXPECT_EQ(AreaOf("Third"), (Rect{0, 0, 100, 100}));
}

// A scene with every kind of dependency that the layout tests change: a row with fixed, text,
// flexible and inactive children, a card whose height follows a wrapped text, and a column that
// starts empty.
class CanvasLayoutTest : public CanvasTest {
protected:
    void SetUp() override {
        Show(R"({"name": "Row", "RectTransform": {"anchor": "fill-top", "size": [0, 100]},
                 "HorizontalLayout": {"padding": 10, "spacing": 10}, "children": [
                   {"name": "Fixed", "RectTransform": {"size": [100, 40]}},
                   {"name": "Word", "TextLabel": {"text": "ab", "fontSize": 32}},
                   {"name": "Rest", "LayoutElement": {"flex": 1}},
                   {"name": "Hidden", "active": false, "RectTransform": {"size": [60, 40]}}]},
                {"name": "Card", "RectTransform": {"anchor": "bottom-left", "size": [220, 0]},
                 "VerticalLayout": {"padding": 10}, "ContentSizeFitter": {"vertical": true},
                 "children": [{"name": "Note", "TextLabel": {"text": "seven", "wrap": true}}]},
                {"name": "Column", "RectTransform": {"anchor": "bottom-right", "size": [300, 300]},
                 "VerticalLayout": {"spacing": 5}})");
        // A size that changed in the first pass has its group check it once more in the next.
        Step(2);
    }

    /// Where everything shown is on screen.
    std::map<std::string, Rect> Areas() const {
        std::map<std::string, Rect> areas;
        for (const Handle<RectTransform>& rect : root->GetAllInChildren<RectTransform>()) {
            areas[rect->Object().Path()] = RectTransform::WorldRectOf(rect->Object());
        }
        return areas;
    }

    SceneObject& Named(std::string_view name) { return *root->FindDescendant(name); }
};

// The cases run in order on one scene and build on each other. Hidden must have been shown before
// dooming it can move anything, and Column's padding only matters once Word has been moved into
// it. Keep this in mind when adding or reordering cases.
TEST_F(CanvasLayoutTest, AChangeToWhatALayoutReadsIsLaidOutInTheSameFrame) {
    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"a text", [&] { Part<TextLabel>("Word").SetText("a longer word"); }},
        {"a font size", [&] { Part<TextLabel>("Word").SetFontSize(48); }},
        {"a requested size", [&] { Part<RectTransform>("Fixed").SetSizeDelta({150, 40}); }},
        {"a child shown", [&] { Named("Hidden").SetActive(true); }},
        {"a child hidden", [&] { Named("Fixed").SetActive(false); }},
        {"a child doomed", [&] { Named("Hidden").Destroy(); }},
        {"a bare child added", [&] { SceneObject::Create("Bare", &Named("Row")); }},
        {"a child put first", [&] { Named("Rest").SetSiblingIndex(0); }},
        {"a child taken to another group", [&] { Named("Word").SetParent(&Named("Column")); }},
        {"a spacing", [&] { Part<HorizontalLayout>("Row").SetSpacing(30); }},
        {"a padding", [&] { Part<VerticalLayout>("Column").SetPadding({Vec2(20), Vec2(5)}); }},
        {"a share of the room", [&] { Part<LayoutElement>("Rest").SetFlex(0); }},
        {"the screen", [&] { Engine::Get<Screen>().SetSize(1600, 900); }},
        {"a wrapped text", [&] { Part<TextLabel>("Note").SetText("seven seven seven seven"); }},
        {"the room of a wrapped text",
         [&] { Part<RectTransform>("Card").SetSize(HorizontalAxis, 400); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // Taken afresh for each case, because the earlier changes stay in place.
        const std::map<std::string, Rect> before = Areas();
        change();
        Step();
        const std::map<std::string, Rect> after = Areas();
        // Without this, a change that moved nothing would also pass the check below.
        EXPECT_NE(after, before);
        // Running every layout again finds nothing left to do.
        Engine::Get<CanvasSystem>().UpdateLayouts();
        EXPECT_EQ(Areas(), after);
    }
}

// Reads the dirty flags directly, without a frame in between, to see which layouts each change
// marks.
TEST_F(CanvasLayoutTest, OnlyTheLayoutsThatReadAChangeAreDueAndAForcedPassRunsThemAll) {
    // The order is Row's group, Card's group, Card's fitter, Column's group; the expected arrays
    // below rely on it.
    const auto due = [&] {
        return std::array{
            Part<HorizontalLayout>("Row").IsDirty(), Part<VerticalLayout>("Card").IsDirty(),
            Part<ContentSizeFitter>("Card").IsDirty(), Part<VerticalLayout>("Column").IsDirty()};
    };
    EXPECT_EQ(due(), (std::array{false, false, false, false}));
    // A colour has no bearing on size, and an inactive child is not part of its group's layout, so
    // neither change may mark anything.
    Part<TextLabel>("Note").color = Color::Black();
    Part<RectTransform>("Hidden").SetSizeDelta({80, 80});
    EXPECT_EQ(due(), (std::array{false, false, false, false}));
    Part<TextLabel>("Word").SetText("abc");
    EXPECT_EQ(due(), (std::array{true, false, false, false}));
    Part<TextLabel>("Note").SetText("seven seven");
    // Note concerns both the group and the fitter of Card. Row is still marked from the change
    // before, since no frame has run yet.
    EXPECT_EQ(due(), (std::array{true, true, true, false}));
    Step();

    const Rect placed = AreaOf("Fixed");
    // A position set from outside lasts only until the group runs again: the forced pass puts
    // Fixed back.
    Named("Fixed").SetPosition({5, 5, 0});
    Engine::Get<CanvasSystem>().UpdateLayouts();
    EXPECT_EQ(AreaOf("Fixed"), placed);
}

// Go covers x from 540 to 740 and y from 310 to 410, so (640, 360) is on it and (10, 10) is not.
TEST_F(CanvasTest, ATapFindsItsButtonUnlessItIsCoveredSwitchedOffOrLeft) {
    Show(R"({"name": "Go", "RectTransform": {"size": [200, 100]}, "Button": {}},
            {"name": "Veil", "active": false, "Image": {"blocksPointer": true}})");
    // Clicks have to work while game time stands still, as in a paused game.
    Time::SetScale(0.0f);
    int clicks = 0;
    const Subscription counting = Part<Button>("Go").Clicked.Subscribe([&] { ++clicks; });
    fingers.Tap("Go");
    EXPECT_EQ(clicks, 1);

    // Pressed on the button but let go outside it, which must not count as a click.
    fingers.Down({640, 360});
    fingers.Up({10, 10});
    root->Find("Veil")->SetActive(true);
    fingers.Tap(Vec2(640, 360));
    // The veil is taken away first, so that the last tap fails only because the button is not
    // interactable.
    root->Find("Veil")->SetActive(false);
    Part<Button>("Go").interactable = false;
    fingers.Tap(Vec2(640, 360));
    EXPECT_EQ(clicks, 1);
}

// Everything overlaps at the middle of the screen, and later siblings lie on top. Off is passed
// because its button is disabled, Pane because its group lets the pointer through in spite of its
// own setting; so Back is found first.
TEST_F(CanvasTest, ThePointerPassesAnOpenGroupAndWhatIsSwitchedOffAndMeetsAnInnerCanvasInItsTurn) {
    Show(R"({"name": "Under", "RectTransform": {"anchor": "fill"},
             "children": [{"name": "Inner", "Canvas": {"sortingOrder": -1}, "children": [
               {"name": "Low", "Button": {}}]}]},
            {"name": "Back", "Button": {}},
            {"name": "Glass", "CanvasGroup": {"blocksPointer": false},
             "children": [{"name": "Pane", "Image": {"blocksPointer": true}}]},
            {"name": "Off", "Button": {"enabled": false}})");
    const auto hit = [](Vec2 at) {
        const Handle<SceneObject> found = Engine::Get<CanvasSystem>().HitTest(at);
        return found ? found->Name() : "nothing";
    };
    EXPECT_EQ(hit({640, 360}), "Back");
    root->Find("Back")->SetActive(false);
    // Low is in a nested canvas but is still found below its parent's later siblings, once Back is
    // gone.
    EXPECT_EQ(hit({640, 360}), "Low");
    Part<CanvasGroup>("Glass").blocksPointer = true;
    EXPECT_EQ(hit({640, 360}), "Pane");
}

// The stick fills the left half of the screen and the slider spans x from 880 to 1280, so each
// finger lands on its own control.
TEST_F(CanvasTest, TwoFingersWorkAStickAndASliderAtOnce) {
    Show(R"({"name": "Stick", "RectTransform": {"anchor": [0, 0, 0.5, 1]},
             "FloatingJoystick": {"base": "Base", "knob": "Knob"}, "children": [
               {"name": "Base", "RectTransform": {"size": [200, 200]},
                "children": [{"name": "Knob", "RectTransform": {"size": [50, 50]}}]}]},
            {"name": "Slider", "RectTransform": {"anchor": "right", "size": [400, 60]}, "Slider": {}})");
    fingers.Down({100, 100}, 0);
    fingers.Down({980, 360}, 1);
    fingers.Move({150, 100}, 0);
    // The finger has left the slider, which is only 60 units high, but keeps hold of it; only x
    // counts: (1180 - 880) / 400 = 0.75.
    fingers.Move({1180, 500}, 1);
    // The base came to the finger at (100, 100), so a move of 50 against the base's radius of 100
    // gives 0.5.
    EXPECT_EQ(Part<FloatingJoystick>("Stick").Direction(), Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(Part<Slider>("Slider").Value(), 0.75f);

    fingers.Up({150, 100}, 0);
    EXPECT_EQ(Part<FloatingJoystick>("Stick").Direction(), Vec2(0.0f));
    // Let go, the base returns to the middle of the left half.
    EXPECT_EQ(AreaOf("Base").Center(), Vec2(320, 360));
}

// Unlike the floating stick, a static one measures from where its base stands, so the touch itself
// already gives a direction.
TEST_F(CanvasTest, AStaticStickStaysPutAndALetGoStickIgnoresTheFingerStillOnIt) {
    Show(R"({"name": "Stick", "RectTransform": {"anchor": [0, 0, 0.5, 1]},
             "FloatingJoystick": {"base": "Base", "knob": "Knob", "isStatic": true}, "children": [
               {"name": "Base", "RectTransform": {"size": [200, 200]},
                "children": [{"name": "Knob", "RectTransform": {"size": [50, 50]}}]}]})");
    auto& stick = Part<FloatingJoystick>("Stick");
    stick.SetInitialPosition({-120, -160});
    Step();
    // The initial position is an offset from the middle of the stick's area: (320 - 120, 360 -
    // 160).
    EXPECT_EQ(AreaOf("Base").Center(), Vec2(200, 200));

    fingers.Down({250, 200}, 0);
    EXPECT_EQ(stick.Direction(), Vec2(0.5f, 0.0f));
    EXPECT_EQ(AreaOf("Base").Center(), Vec2(200, 200));

    // As when the controls are hidden under a finger.
    stick.Release();
    // Finger 0 is still down, but after Release its moves must neither turn the stick nor shift
    // the knob.
    fingers.Move({200, 300}, 0);
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    EXPECT_EQ(AreaOf("Knob").Center(), Vec2(200, 200));
    fingers.Up({200, 300}, 0);

    fingers.Down({400, 400}, 1);
    // The finger is 200 right of the base and 200 above it, far beyond the radius of 100, so the
    // direction is cut to length 1: 0.7071 on each axis.
    EXPECT_THAT(Vec3(stick.Direction(), 0.0f), IsNear({0.7071f, 0.7071f, 0}));
    EXPECT_EQ(AreaOf("Base").Center(), Vec2(200, 200));
}

// The list shows x from 440 to 840, while its content runs from 440 to 1240 and is one large
// button, so every touch inside the list starts on it.
TEST_F(CanvasTest, DraggingAListCancelsThePressOfItsButtonAndStopsAtTheEnd) {
    Show(R"({"name": "List", "RectTransform": {"size": [400, 100]}, "RectMask": {},
             "ScrollArea": {"content": "Content", "horizontal": true}, "children": [
               {"name": "Content", "RectTransform": {"anchor": "fill-left", "size": [800, 0]}, "Button": {}}]})");
    const Subscription never = Part<Button>("Content").Clicked.Subscribe([] { FAIL(); });
    // Over the content but outside the list's mask, so it must not reach the button.
    fingers.Tap(Vec2(900, 360));
    fingers.Down({800, 360});
    fingers.Move({600, 360});
    // The content can travel 800 - 400 = 400 units; a drag of 200 is half of that.
    EXPECT_NEAR(Part<ScrollArea>("List").NormalizedPosition().x, 0.5f, 1e-4f);
    fingers.Up({600, 360});
    RunFor(2.0f);
    // At release the content's right edge is at 1040. It glides on and must stop where that edge
    // meets the list's own, at 840.
    EXPECT_NEAR(AreaOf("Content").Max().x, 840.0f, 0.1f);
}

// The unknown tag <x> stays as ordinary text, and the Chinese characters need glyphs from a
// fallback font.
TEST_F(CanvasTest, RichTextFindsLinksFallsBackForChineseAndShrinksToFit) {
    Show(R"({"name": "Text", "RectTransform": {"size": [400, 60]},
             "TextLabel": {"text": "<link=\"a\">AAAA</link><b>击打</b> <x>", "align": "left"}},
            {"name": "Tight", "RectTransform": {"size": [100, 60]}, "TextLabel": {"text": "Too wide"}},
            {"RectTransform": {"size": [64, 64]}, "Image": {"sprite": "icon:sword"}})");
    EXPECT_EQ(Part<TextLabel>("Text").LinkAt({450, 360}), "a");
    // The text starts at x = 440; at 560 the four linked letters are already past.
    EXPECT_EQ(Part<TextLabel>("Text").LinkAt({560, 360}), std::nullopt);
    EXPECT_GT(Part<TextLabel>("Tight").PreferredSize(HorizontalAxis), 100.0f);
    // The text would like more than its 100 units, yet does not overflow, because it is shrunk to
    // fit.
    EXPECT_FALSE(Part<TextLabel>("Tight").Overflows());

    DrawList2D list;
    Engine::Get<CanvasSystem>().Draw(list);
    // Four vertices for each visible character, none for a space: 4 + 2 + 3 = 9 in the first text,
    // 7 in the second, and one more quad for the icon. Letters, fallback glyphs and icon must also
    // share a single batch.
    EXPECT_EQ(list.Vertices().size(), 4u * (9 + 7 + 1));
    EXPECT_EQ(list.Batches().size(), 1u);
}

// The radii, not the rectangle of 400 x 300, set the size of the oval; the rectangle gives its
// middle, at 640 + 100 = 740.
TEST_F(CanvasTest, AnImageWhoseMaterialGivesTwoRadiiIsThatOvalAboutItsMiddle) {
    Show(R"({"RectTransform": {"size": [400, 300], "at": [100, 0]},
             "Image": {"material": {"_XRadius": 120, "_YRadius": 30}}})");
    DrawList2D list;
    Engine::Get<CanvasSystem>().Draw(list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    Vec2 centre{};
    for (const DrawList2D::Vertex& vertex : list.Vertices()) {
        EXPECT_EQ(Vec2(vertex.place.z, vertex.place.w), Vec2(120, 30));
        EXPECT_EQ(vertex.edge.x, 30.0f);
        // Each vertex carries its offset from the middle in place.x and place.y. Taking that away
        // and adding up a quarter of each corner gives the mean middle.
        centre += (vertex.position - Vec2(vertex.place.x, vertex.place.y)) / 4.0f;
    }
    EXPECT_NEAR(centre.x, 740.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
}

TEST_F(CanvasTest, APictureNotYetWholeIsASilhouetteThatFillsWithLightFromTheBottom) {
    // Red on the left and white on the right: what shows of them shows of the picture's colours.
    ImageData halves = ImageData::Blank(2, 2);
    for (const int y : {0, 1}) {
        // Eight bytes are two opaque RGBA pixels, one red and one white, the same in both rows.
        std::ranges::copy(std::array<std::uint8_t, 8>{255, 0, 0, 255, 255, 255, 255, 255},
                          halves.Pixel(0, y));
    }
    Engine::Get<AssetStore>().Add("halves", std::move(halves));
    Display display(WindowSettings{.size = {128, 72}, .offscreen = true});
    Show(R"({"name": "Figure", "RectTransform": {"size": [1280, 720]},
             "Image": {"sprite": "halves", "material": {"_Progress": 0.5}}})");
    // Takes a new screenshot at every call, so a change to the material shows without a step. The
    // pixel pointer reaches into the local picture and is read before that goes out of scope.
    const auto colorAt = [&](int x, int y) {
        const ImageData picture = display.Screenshot();
        const std::uint8_t* pixel = picture.Pixel(x, y);
        return Vec3(pixel[0], pixel[1], pixel[2]) / 255.0f;
    };
    // Rows from the top: the dark part above, the lit part below, each of one colour throughout.
    const Vec3 dark = colorAt(10, 10);
    const Vec3 lit = colorAt(10, 60);
    // Columns 10 and 118 lie in the red and the white half. Equal colours there show that the
    // picture's own colours are hidden.
    EXPECT_THAT(colorAt(118, 10), IsNear(dark, 0.02f));
    EXPECT_THAT(colorAt(118, 60), IsNear(lit, 0.02f));
    EXPECT_LT(Length(dark), 0.3f);
    EXPECT_GT(Length(lit - dark), 0.5f);

    // Whole, it is the picture itself.
    Part<Image>("Figure").material.SetFloat(ImageMaterial::Progress, 1.0f);
    EXPECT_THAT(colorAt(10, 10), IsNear({1, 0, 0}, 0.05f));
    EXPECT_THAT(colorAt(118, 60), IsNear({1, 1, 1}, 0.05f));
}

// A malformed sequence gives one replacement for the whole of it, not one for each byte: the
// cut-off pair \xe5\xa5 counts once. The bars between the sequences show that the parser picks up
// again right after each.
TEST(RichTextTest, WhatIsNotUnicodeBecomesOneReplacementCharacterEach) {
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"caf\xc3\xa9 \xe5\xa5\xbd \xf0\x9f\x98\x80", U"caf\u00e9 \u597d \U0001F600"},
        {"\xc0\xaf|\xe0\x80\xaf|\xf0\x80\x80\xaf", U"\uFFFD|\uFFFD|\uFFFD"}, // longer than needed
        {"\xed\xa0\x80|\xf4\x90\x80\x80", U"\uFFFD|\uFFFD"}, // a half pair; too high
        {"\xff|\x80|\xe5\xa5", U"\uFFFD|\uFFFD|\uFFFD"},     // no character at all
    };
    for (const auto& [text, expected] : cases) {
        std::u32string codes;
        for (const StyledCharacter& character : ParseRichText(text, 20.0f).characters) {
            codes += character.code;
        }
        EXPECT_EQ(codes, expected) << text;
    }
}

// A refused tag stays in the text, so the characters are those of the tag plus the x.
TEST(RichTextTest, ASizeThatIsNoFiniteScaleIsOrdinaryText) {
    for (const std::string_view tag : {"<size=3e38>", "<size=nan>", "<size=0>", "<size=-5%>"}) {
        // The base size of 0.5 matters: 3e38 is still a finite float, but 3e38 / 0.5 is not.
        const RichText parsed = ParseRichText(std::string(tag) + "x", 0.5f);
        EXPECT_EQ(parsed.characters.size(), tag.size() + 1) << tag;
        EXPECT_EQ(parsed.characters.back().style.scale, 1.0f) << tag;
    }
    EXPECT_EQ(ParseRichText("<size=150%>x", 0.5f).characters.at(0).style.scale, 1.5f);
}

// The clip lasts one second. Time is stopped first, so only Advance moves it on, by an exact
// amount.
TEST_F(CanvasTest, AClipPosesItsObjectAndRaisesEachEventOncePerPass) {
    Show(R"({"name": "Bell", "CanvasGroup": {}, "ChimeCounter": {}, "PropertyAnimation": {"clip": {
              "loop": true, "events": [{"time": 0, "method": "Chime"}, {"time": 0.5, "method": "Chime"}],
              "tracks": [{"property": "CanvasGroup.alpha", "keys": [[0, 0], [1, 1]]},
                         {"property": "localScale", "keys": [[0, 1], [1, 3]]}]}}})");
    auto& animation = Part<PropertyAnimation>("Bell");
    Time::SetScale(0.0f);
    animation.Play();
    // Five frames without time hold the pose of the start and must not raise the event at 0 again
    // and again.
    Step(5);
    EXPECT_EQ(Part<CanvasGroup>("Bell").alpha, 0.0f);

    animation.Advance(2.25f);
    // In 2.25 seconds events fall at 0, 0.5, 1, 1.5 and 2. The clip then stands at 0.25 of its
    // third pass, where alpha is 0.25 and the scale 1 + 2 * 0.25 = 1.5.
    EXPECT_EQ(Part<ChimeCounter>("Bell").chimes, 5);
    EXPECT_FLOAT_EQ(Part<CanvasGroup>("Bell").alpha, 0.25f);
    EXPECT_THAT(animation.Object().LocalScale(), IsNear(Vec3(1.5f)));
}

} // namespace
} // namespace korvath
