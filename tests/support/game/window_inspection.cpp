/*
 * Takes the current interface through three screen sizes and two languages, and checks and draws
 * each of the six views. The checks search the whole current world, so they cover whatever the
 * test has opened, and they report through non-fatal expectations, so one run can list several
 * faults. Pictures are made only when a folder is given. The language and screen size found at the
 * start are put back at the end.
 */
#include "support/game/window_inspection.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text_label.h"
#include "engine/canvas/widgets/button.h"
#include "engine/platform/screen.h"
#include "engine/reflection/enums.h"
#include "engine/render/display.h"
#include "engine/render/draw_list_2d.h"
#include "engine/scene/world.h"
#include "support/engine/engine_test.h"
#include "utility/localization/language_controller.h"
#include "utility/localization/localized_text.h"

namespace korvath {
namespace {

// The sheet in InspectWindows depends on these: the halved widths 480, 640 and 800 add up to its
// 1920, and two rows of 360 fill its 720.
constexpr PixelSize Sizes[] = {{960, 720}, {1280, 720}, {1600, 720}};

void CheckTexts() {
    for (const Handle<TextLabel>& label : World::Current().FindAll<TextLabel>()) {
        // Only labels that shrink to fit are held to their rectangles.
        EXPECT_FALSE(label->shrinkToFit && label->Overflows()) << label->Object().Path();
        // The label's text is looked up as if it were a key. Finding a phrase is a fault unless
        // the phrase itself reads the same as its key, in which case the text on show is right.
        const LocalizedFrase* phrase = FraseRef{label->Text()}.Get();
        EXPECT_TRUE(!phrase || phrase->Value() == label->Text() ||
                    phrase->lines.back().val == label->Text())
            << "A key shows on " << label->Object().Path();
    }
    for (const auto& localized : World::Current().FindAll<AbstractLocalizedTextController>()) {
        // An empty key is allowed; any other must lead to a phrase.
        EXPECT_TRUE(localized->key.empty() || localized->Frase()) << "No phrase " << localized->key;
    }
}

void CheckControls() {
    const CanvasSystem& canvases = Engine::Get<CanvasSystem>();
    // One unit of slack on each side keeps rounding at the screen's edge from failing a control.
    const Rect screen = Rect::FromCorners(Vec2(-1.0f), Engine::Get<Screen>().Size() + 1.0f);
    std::vector<Handle<SceneObject>> reachable;
    for (const Handle<Control>& control : World::Current().FindAll<Control>()) {
        SceneObject& object = control->Object();
        const Rect area = RectTransform::WorldRectOf(object);
        // What lies under a mask may be scrolled out of view, so neither its place nor its
        // overlaps are judged.
        if (object.GetInParent<RectMask>()) {
            continue;
        }
        EXPECT_TRUE(screen.Contains(area.Min()) && screen.Contains(area.Max())) << object.Path();
        // A control with no tap point must still be on the screen, but cannot get in the way of
        // another.
        if (!canvases.TapPoint(object)) {
            continue;
        }
        for (const Handle<SceneObject>& other : reachable) {
            // Round buttons may share the corners of their rectangles.
            const Rect otherArea = RectTransform::WorldRectOf(*other);
            // The distance between centres as a share of the summed sizes: two buttons 100 wide,
            // side by side with centres 100 apart, give 100 / 200 = 0.5, which is just touching.
            // The limit of 0.49 forgives a slight overlap. Taking the length over both axes lets
            // corners overlap a little: 0.35 on each axis gives 0.495 and passes.
            const Vec2 gap =
                glm::abs(area.Center() - otherArea.Center()) / (area.Size() + otherArea.Size());
            EXPECT_TRUE(Length(gap) > 0.49f || object.IsInside(*other))
                << object.Path() << " overlaps " << other->Path();
        }
        reachable.emplace_back(object);
    }
}

/// Copies the picture in at half its size.
void PasteHalved(ImageData& sheet, const ImageData& picture, int left, int top) {
    for (int y = 0; y < picture.height / 2; ++y) {
        for (int x = 0; x < picture.width / 2; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                // Adds two neighbours in one row; two such rows make the four pixels to average.
                // The sums are ints, so 4 * 255 = 1020 fits, and dividing before the cast brings
                // the result back into a byte. An odd last row or column is dropped.
                const auto pair = [&](int row) {
                    return picture.Pixel(2 * x, row)[channel] +
                           picture.Pixel(2 * x + 1, row)[channel];
                };
                sheet.Pixel(left + x, top + y)[channel] =
                    std::uint8_t((pair(2 * y) + pair(2 * y + 1)) / 4);
            }
        }
    }
}

} // namespace

void InspectWindows(EngineTest& test, LanguageController& languages, std::string_view name) {
    const char* folder = std::getenv("KORVATH_SHOTS");
    const SystemLanguage languageBefore = LanguageController::Language();
    const Vec2 sizeBefore = Engine::Get<Screen>().Size();
    ImageData sheet = folder ? ImageData::Blank(1920, 720) : ImageData();
    int left = 0;
    for (const PixelSize size : Sizes) {
        // Lives for one size only, so each size gets a display of its own.
        std::optional<Display> display;
        if (folder) {
            display.emplace(WindowSettings{.size = size, .offscreen = true});
        }
        Engine::Get<Screen>().SetSize(size.width, size.height);
        for (const SystemLanguage language :
             {SystemLanguage::English, SystemLanguage::ChineseSimplified}) {
            const std::string view =
                fmt::format("{}_{}x{}_{}", name, size.width, size.height, EnumName(language));
            SCOPED_TRACE(view);
            languages.SetLanguage(language);
            // The texts need a step to follow the new language before they are checked.
            test.Step();
            CheckTexts();
            CheckControls();
            DrawList2D list;
            // Drawn even with no display, so that a fault in drawing shows up in ordinary runs
            // too.
            Engine::Get<CanvasSystem>().Draw(list);
            if (display) {
                const ImageData picture = display->Screenshot();
                SavePng(picture, fmt::format("{}/{}.png", folder, view));
                // English fills the upper row of the sheet and Chinese the lower, in the column
                // for this size.
                PasteHalved(sheet, picture, left, language == SystemLanguage::English ? 0 : 360);
            }
        }
        left += size.width / 2;
    }
    if (folder) {
        SavePng(sheet, fmt::format("{}/{}.png", folder, name));
    }
    // The test may go on after the inspection, or inspect another window, and must find things as
    // it left them.
    languages.SetLanguage(languageBefore);
    Engine::Get<Screen>().SetSize(int(sizeBefore.x), int(sizeBefore.y));
}

} // namespace korvath
