#include <SDL.h>

#include "engine/assets/image_data.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/floating_joystick.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/application.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "play/whole_game.h"
#include "presentation/cameras/camera_manager.h"
#include "units/contracts/active_skill.h"
#include "units/unit.h"
#include "units/unit_events.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

using game_view::Hero;

/// The game in a window of its own, offscreen, run by the game's own loop, with the window's
/// events arriving as the system sends them.
class WindowEventsTest : public WholeGameTest {
protected:
    void SetUp() override {
        LaunchToBattle();
        display.emplace(WindowSettings{.size = {1280, 720}, .offscreen = true});
        application.emplace(*display);
        Hero()
            ->Events()
            .Subscribe<SkillStartSignal>(
                [this](const SkillStartSignal& signal) { started.push_back(signal.Skill->Key()); })
            .Detach();
        pauses = engine->OnPause().Subscribe([this](bool paused) { this->paused = paused; });
    }

    void TearDown() override {
        pauses = {};
        application.reset();
        display.reset();
    }

    Window& GetWindow() { return display->GetWindow(); }

    /// The mouse as the system reports it, in points from the top left, before the next frame.
    static void PostMouse(Uint32 type, Vec2 at, Vec2 travelled = Vec2(0.0f)) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion = {.type = type,
                            .state = SDL_BUTTON_LMASK,
                            .x = int(at.x),
                            .y = int(at.y),
                            .xrel = int(travelled.x),
                            .yrel = int(travelled.y)};
        } else {
            event.button = {.type = type,
                            .button = SDL_BUTTON_LEFT,
                            .state =
                                Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                            .clicks = 1,
                            .x = int(at.x),
                            .y = int(at.y)};
        }
        SDL_PushEvent(&event);
    }

    /// Where a click would reach the widget, in points from the top left.
    static Vec2 PointsOf(std::string_view widget) {
        const std::optional<Vec2> pixels = game_view::TapPointOf(widget);
        EXPECT_TRUE(pixels) << widget;
        return pixels ? Vec2(pixels->x, Engine::Get<Screen>().Size().y - pixels->y) : Vec2(0.0f);
    }

    /// Frames of the game's loop, in simulated real time.
    [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition, float seconds) {
        for (int left = RoundHalfAwayToInt(seconds / FrameSeconds); !condition(); --left) {
            if (left == 0) {
                return false;
            }
            application->Frame(FrameSeconds);
        }
        return true;
    }

    bool IsSwinging() const {
        return !started.empty() && started.back().starts_with("web_swinging");
    }

    /// Holds the leap key from the perch until the hero swings.
    void BeginSwing() {
        Engine::Get<Input>().SendKey(Key::Space, true);
        ASSERT_TRUE(PlayUntil([this] { return IsSwinging(); }, 5.0f))
            << ::testing::PrintToString(started);
        // Off the perch, and well up in the air.
        ASSERT_TRUE(PlayUntil([] { return !Hero()->State().IsOnGround(); }, 1.0f));
        ASSERT_FALSE(PlayUntil([] { return Hero()->State().IsOnGround(); }, 0.3f));
    }

    std::optional<Display> display;
    std::optional<Application> application;
    std::vector<std::string> started;
    bool paused = false;
    Subscription pauses;
};

TEST_F(WindowEventsTest, LosingFocusInMidSwingLetsGoAndPausesUntilTheFocusReturns) {
    BeginSwing();
    GetWindow().Post(WindowChange::LoseFocus);
    application->Frame(FrameSeconds);
    EXPECT_TRUE(paused);
    EXPECT_FALSE(Engine::Get<Input>().IsHeld(Key::Space));
    // Let go, the hero flies on and comes down; the game does not wait for a key-up that never
    // came.
    EXPECT_TRUE(PlayUntil([] { return Hero()->State().IsOnGround(); }, 8.0f));

    GetWindow().Post(WindowChange::GainFocus);
    application->Frame(FrameSeconds);
    EXPECT_FALSE(paused);
    // The hero that lands is a new one, and it answers the keys.
    const Vec3 landed = Hero()->Position();
    Engine::Get<Input>().SendKey(Key::W, true);
    EXPECT_TRUE(PlayUntil([&] { return Distance(Hero()->Position(), landed) > 2.0f; }, 2.0f));
    Engine::Get<Input>().SendKey(Key::W, false);
}

TEST_F(WindowEventsTest, ADragTurnsTheCameraByThePointersTravelWithThePointerHeldInTheWindow) {
    const Screen& screen = Engine::Get<Screen>();
    const Handle<IThirdPersonCamera> camera = game_view::Resolve<ICameraManager>().PlayerCamera();
    const Vec2 pressed = PointsOf("CameraPad");
    PostMouse(SDL_MOUSEBUTTONDOWN, pressed);
    application->Frame(FrameSeconds);
    application->Frame(FrameSeconds);
    EXPECT_TRUE(screen.pointerLocked);
    EXPECT_FALSE(screen.pointerVisible);

    // Moves of 16 points at a time, as the system reports them: by position and travel from a
    // mouse, by position alone from a tablet, a touch screen or a remote desktop.
    Vec2 at = pressed;
    const auto turnBy = [&](float points, bool reportsTravel) {
        const float before = camera->AxisRotations().x;
        for (float moved = 0.0f; moved < points; moved += 16.0f) {
            at.x += 16.0f;
            PostMouse(SDL_MOUSEMOTION, at, reportsTravel ? Vec2(16.0f, 0.0f) : Vec2(0.0f));
            application->Frame(FrameSeconds);
        }
        // The camera turns in the frame after the one that read the drag.
        application->Frame(FrameSeconds);
        return std::remainder(camera->AxisRotations().x - before, 360.0f);
    };
    // A quarter of the screen's width turns the view by a right angle.
    EXPECT_NEAR(turnBy(320.0f, false), 90.0f, 4.0f);
    EXPECT_NEAR(turnBy(160.0f, true), 45.0f, 2.0f);

    PostMouse(SDL_MOUSEBUTTONUP, pressed);
    application->Frame(FrameSeconds);
    application->Frame(FrameSeconds);
    EXPECT_FALSE(screen.pointerLocked);
    EXPECT_TRUE(screen.pointerVisible);

    // Nor does it stay locked when the player turns to another window in mid-drag.
    PostMouse(SDL_MOUSEBUTTONDOWN, pressed);
    application->Frame(FrameSeconds);
    application->Frame(FrameSeconds);
    ASSERT_TRUE(screen.pointerLocked);
    GetWindow().Post(WindowChange::LoseFocus);
    application->Frame(FrameSeconds);
    application->Frame(FrameSeconds);
    EXPECT_FALSE(screen.pointerLocked);
    EXPECT_TRUE(screen.pointerVisible);
    GetWindow().Post(WindowChange::GainFocus);
    application->Frame(FrameSeconds);

    // A button on the same screen is clicked as before, and the pointer stays free for the window
    // that it opens.
    const Vec2 pause = PointsOf("Pause");
    PostMouse(SDL_MOUSEMOTION, pause);
    PostMouse(SDL_MOUSEBUTTONDOWN, pause);
    PostMouse(SDL_MOUSEBUTTONUP, pause);
    EXPECT_TRUE(PlayUntil([] { return game_view::TapPointOf("Resume").has_value(); }, 2.0f));
    EXPECT_FALSE(screen.pointerLocked);
    EXPECT_TRUE(screen.pointerVisible);
}

TEST_F(WindowEventsTest,
       WithTheKeysTheMouseTurnsTheCameraFromTheStickSideTooButAFingerTakesTheStick) {
    Screen& screen = Engine::Get<Screen>();
    const Handle<IThirdPersonCamera> camera = game_view::Resolve<ICameraManager>().PlayerCamera();
    const FloatingJoystick& stick =
        *Engine::Get<CanvasSystem>().FindWidget("input_popup/Stick")->Get<FloatingJoystick>();
    const float height = screen.Size().y;
    // In the stick's reach, well away from its base; and the base's middle. Points from the top.
    const Rect reach =
        RectTransform::WorldRectOf(*Engine::Get<CanvasSystem>().FindWidget("input_popup/Stick"));
    const Rect base =
        RectTransform::WorldRectOf(*Engine::Get<CanvasSystem>().FindWidget("StickBase"));
    const Vec2 pixels = reach.Min() + reach.Size() * 0.85f;
    ASSERT_FALSE(base.Contains(pixels));
    const Vec2 aside(pixels.x, height - pixels.y);
    const Vec2 onTheBase(base.Center().x, height - base.Center().y);

    struct Drag {
        float turned = 0.0f;    ///< Degrees of the camera's heading.
        float stickMost = 0.0f; ///< How far the stick leant at most.
    };
    // Presses, moves right by 96 points in steps of 16, and lets go.
    const auto drag = [&](Vec2 from, const std::function<void(Uint32, Vec2)>& post) {
        Drag seen;
        const float before = camera->AxisRotations().x;
        post(SDL_MOUSEBUTTONDOWN, from);
        application->Frame(FrameSeconds);
        for (float moved = 16.0f; moved <= 96.0f; moved += 16.0f) {
            post(SDL_MOUSEMOTION, from + Vec2(moved, 0.0f));
            application->Frame(FrameSeconds);
            seen.stickMost = std::max(seen.stickMost, Length(stick.Direction()));
        }
        application->Frame(FrameSeconds);
        seen.turned = std::remainder(camera->AxisRotations().x - before, 360.0f);
        post(SDL_MOUSEBUTTONUP, from + Vec2(96.0f, 0.0f));
        application->Frame(FrameSeconds);
        application->Frame(FrameSeconds);
        EXPECT_EQ(stick.Direction(), Vec2(0.0f));
        EXPECT_FALSE(screen.pointerLocked);
        return seen;
    };
    const auto mouse = [](Uint32 type, Vec2 at) { PostMouse(type, at, Vec2(16.0f, 0.0f)); };
    const auto finger = [&](Uint32 type, Vec2 at) {
        SDL_Event event{};
        event.type = type == SDL_MOUSEBUTTONDOWN ? SDL_FINGERDOWN
                     : type == SDL_MOUSEMOTION   ? SDL_FINGERMOTION
                                                 : SDL_FINGERUP;
        event.tfinger = {.type = event.type,
                         .touchId = 1,
                         .fingerId = 7,
                         .x = at.x / screen.Size().x,
                         .y = at.y / height};
        SDL_PushEvent(&event);
    };

    // Played with the keys, a mouse drag that begins on the stick's side turns the camera as
    // anywhere else, by the same measure, and the stick stays put.
    ASSERT_FALSE(screen.isTouch);
    const Drag fromTheStickSide = drag(aside, mouse);
    EXPECT_NEAR(fromTheStickSide.turned, 27.0f, 3.0f);
    EXPECT_EQ(fromTheStickSide.stickMost, 0.0f);
    // The stick's base itself is still the stick's.
    const Drag fromTheBase = drag(onTheBase, mouse);
    EXPECT_GT(fromTheBase.stickMost, 0.5f);
    EXPECT_NEAR(fromTheBase.turned, 0.0f, 1.0f);
    // A finger takes the stick anywhere in its reach.
    const Drag byFinger = drag(aside, finger);
    EXPECT_GT(byFinger.stickMost, 0.5f);
    EXPECT_NEAR(byFinger.turned, 0.0f, 1.0f);
    // As does the mouse when the game is played by touch.
    screen.isTouch = true;
    const Drag byTouch = drag(aside, mouse);
    screen.isTouch = false;
    EXPECT_GT(byTouch.stickMost, 0.5f);
    EXPECT_NEAR(byTouch.turned, 0.0f, 1.0f);
}

TEST_F(WindowEventsTest, AMinimisedGameStandsStillAndDoesNotMakeUpForTheTimeAfterwards) {
    BeginSwing();
    const Vec3 where = Hero()->Position();
    const double when = Time::Now();
    GetWindow().Post(WindowChange::Minimize);
    for (int second = 0; second < 600; ++second) {
        application->Frame(1.0f);
    }
    EXPECT_TRUE(paused);
    EXPECT_EQ(Hero()->Position(), where);
    EXPECT_EQ(Time::Now(), when);

    GetWindow().Post(WindowChange::Restore);
    application->Frame(FrameSeconds);
    EXPECT_FALSE(paused);
    EXPECT_LT(Time::Now() - when, 0.1);
    EXPECT_LT(Distance(Hero()->Position(), where), 1.0f);
    Engine::Get<Input>().SendKey(Key::Space, false);
    EXPECT_TRUE(PlayUntil([] { return Hero()->State().IsOnGround(); }, 8.0f));
}

TEST_F(WindowEventsTest, ResizingInMidSwingDrawsAndLaysOutAtEachNewSize) {
    BeginSwing();
    for (const PixelSize size : {PixelSize{800, 600}, PixelSize{1920, 1080}, PixelSize{480, 270}}) {
        GetWindow().Resize(size);
        application->Frame(FrameSeconds);
        const Vec2 expected(size.width, size.height);
        EXPECT_EQ(Engine::Get<Screen>().Size(), expected);
        EXPECT_FLOAT_EQ(Camera::Main()->Aspect(), expected.x / expected.y);
        const ImageData shot = display->Screenshot();
        EXPECT_EQ(Vec2(shot.width, shot.height), expected);
        const std::optional<Vec2> pause = game_view::TapPointOf("Pause");
        ASSERT_TRUE(pause);
        EXPECT_TRUE(pause->x > 0 && pause->y > 0 && pause->x < expected.x && pause->y < expected.y)
            << pause->x << ", " << pause->y << " in " << size.width << "x" << size.height;
    }
    Engine::Get<Input>().SendKey(Key::Space, false);
    EXPECT_TRUE(PlayUntil([] { return Hero()->State().IsOnGround(); }, 8.0f));
}

} // namespace
} // namespace korvath
