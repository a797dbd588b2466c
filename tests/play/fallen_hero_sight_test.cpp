#include "drive/drive_options.h"
#include "engine/assets/image_data.h"
#include "engine/content/content_library.h"
#include "engine/reflection/data_reader.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/enabled.h"
#include "engine/render/renderer.h"
#include "play/whole_game.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/damage_object.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_brain.h"
#include "units/factory/unit_factory.h"
#include "units/factory/unit_preset.h"
#include "units/unit.h"

#include <map>

namespace korvath {
namespace {

using namespace game_view;

/// Of the hero's figure, as the picture would show it with nothing in front of him, the share that
/// still shows with everything else drawn. With KORVATH_SHOTS naming a folder, `name` is the
/// picture's, what of him is hidden painted magenta.
float ShareOfHimSeen(Display& display, IUnit& hero, const std::string& name) {
    const std::vector<Handle<Renderer>> figure = hero.Transform().GetAllInChildren<Renderer>();
    // His shadow is not him, and where another's falls on it, it cannot show.
    std::vector<std::pair<bool, bool>> was;
    for (const Handle<Renderer>& part : figure) {
        was.emplace_back(part->IsEnabled(), std::exchange(part->castsShadow, false));
    }
    const auto draw = [&](bool withHim) {
        for (const Handle<Renderer>& part : figure) {
            part->SetEnabled(withHim);
        }
        return display.Screenshot();
    };
    const ImageData with = draw(true);
    const ImageData without = draw(false);
    std::vector<Renderer*> rest;
    for (Renderer* renderer : Enabled<Renderer>::Snapshot()) {
        rest.push_back(renderer);
        renderer->SetEnabled(false);
    }
    const ImageData alone = draw(true);
    const ImageData nothing = draw(false);
    for (Renderer* renderer : rest) {
        renderer->SetEnabled(true);
    }
    for (std::size_t index = 0; index < figure.size(); ++index) {
        figure[index]->SetEnabled(was[index].first);
        figure[index]->castsShadow = was[index].second;
    }

    const auto differ = [](const ImageData& a, const ImageData& b, int x, int y) {
        const std::uint8_t* p = a.Pixel(x, y);
        const std::uint8_t* q = b.Pixel(x, y);
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
    };
    int all = 0;
    int seen = 0;
    ImageData marked = with;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            if (!differ(alone, nothing, x, y)) {
                continue;
            }
            ++all;
            if (differ(with, without, x, y)) {
                ++seen;
            } else {
                std::uint8_t* pixel = marked.Pixel(x, y);
                pixel[0] = 255;
                pixel[1] = 0;
                pixel[2] = 255;
            }
        }
    }
    if (const char* folder = std::getenv("KORVATH_SHOTS")) {
        SavePng(marked, fmt::format("{}/{}.png", folder, name));
    }
    return all == 0 ? 0.0f : float(seen) / float(all);
}

/// A big enemy stands a stride in front of the hero's chest, between him and the lens, while he is
/// knocked down, lies, gets up, and once more right after a revive. Where it covers him it is seen
/// through, as it is in front of a standing hero: the fight behind it stays readable.
class FallenHeroSightTest : public WholeGameTest, public testing::WithParamInterface<const char*> {
protected:
    /// Metres in front of his chest, along the ground, that the enemy stands, facing him.
    static constexpr float Stride = 1.2f;

    void SpawnBlocker() {
        blocker = Resolve<IUnitFactory>().CreateUnit(
            ContentLibrary::Current().Load<UnitPreset>(GetParam()),
            Hero()->Position() + Vec3(0.0f, 0.0f, 8.0f), true);
        blocker->Transform().SetActive(true);
        blocker->SetIsActive(true);
        RunFor(0.5f);
        // Stood where they are put, they neither walk nor strike; the rest of the fight waits
        // out of the picture, behind the hero.
        const Vec3 behind =
            Hero()->Position() +
            Normalized(Horizontal(Hero()->Position() - Camera::Main()->Object().Position())) *
                30.0f;
        for (const Handle<IUnit>& enemy : LivingEnemies()) {
            enemy->Transform().Get<IUnitBrain>()->SetAiEnabled(false);
            if (enemy != blocker) {
                enemy->Transform().SetPosition(behind);
            }
        }
        const UnitList living = LivingEnemies();
        ASSERT_NE(std::ranges::find(living, blocker), living.end());
    }

    /// For so many frames, keeps the enemy in front of him and judges every third picture, by what
    /// the hero is doing; frames in which the revival's blink hides him are not judged.
    void Watch(int frames) {
        IUnit& hero = *Hero();
        for (int frame = 0; frame < frames; ++frame) {
            const Vec3 lens = Camera::Main()->Object().Position();
            const Vec3 chest = hero.Animator().GetBone(HumanoidBone::Chest)->Position();
            const Vec3 way = Normalized(Horizontal(chest - lens));
            blocker->Transform().SetPositionAndRotation(
                Vec3(chest.x, hero.Position().y, chest.z) - way * Stride, LookRotation(way));
            Step();
            const std::vector<Handle<Renderer>> figure =
                hero.Transform().GetAllInChildren<Renderer>();
            const bool isBlinkedOut = std::ranges::none_of(
                figure, [](const Handle<Renderer>& part) { return part->IsEnabled(); });
            if (frame % 3 != 0 || isBlinkedOut) {
                continue;
            }
            const std::string doing = hero.Has(attr::Laying)       ? "lying"
                                      : hero.Has(attr::StandingUp) ? "getting_up"
                                                                   : phase;
            const std::string name = fmt::format("fallen_{}_{}_{}", GetParam(), doing, frame);
            const float seen = ShareOfHimSeen(*display, hero, name);
            Camera& camera = *Camera::Main();
            const std::optional<Sightline> sightline = std::exchange(camera.sightline, {});
            const float seenPastItWhole = ShareOfHimSeen(*display, hero, name + "_whole");
            camera.sightline = sightline;
            Counts& counts = phases[doing];
            counts.seen += seen;
            counts.leastSeen = std::min(counts.leastSeen, seen);
            counts.seenPastItWhole += seenPastItWhole;
            ++counts.frames;
        }
    }

    struct Counts {
        int frames = 0;
        /// Shares of him seen, summed over the frames, and the least.
        float seen = 0.0f;
        float leastSeen = 1.0f;
        /// The same with the enemy drawn whole, summed.
        float seenPastItWhole = 0.0f;
    };

    Handle<IUnit> blocker;
    std::string phase = "standing";
    std::map<std::string, Counts> phases;
    /// Made once the game runs, which sizes the screen for its own window.
    std::optional<Display> display;
};

TEST_P(FallenHeroSightTest, AFigureBetweenTheLensAndTheHeroIsSeenThroughWhileHeIsDown) {
    ASSERT_NO_FATAL_FAILURE(LaunchIntoFight(DriveOptions{.hero = "Vornik", .level = 5}));
    RunFor(1.0f);
    JumpOffThePerch();
    display.emplace(WindowSettings{.size = {640, 360}, .offscreen = true});
    ASSERT_NO_FATAL_FAILURE(SpawnBlocker());
    Watch(30);

    DamageObject blow = DataReader("a knock-down")
                            .Read<DamageObject>(Json::Parse(
                                R"({"data": {"damage": 1, "Attributes": ["KnockDown"]}})"));
    blow.TemporaryData.Inflictor = blocker;
    Hero()->CombatManager().TakeHit(blow);
    Watch(150);

    KillHero();
    RunFor(4.0f);
    Tap("Revive");
    ASSERT_TRUE(RunUntil([] { return IsShown("CloseAd"); }));
    ASSERT_TRUE(RunUntil([] { return !IsShown("CloseAd"); }, 20.0f));
    phase = "revived";
    Watch(90);

    // On his feet a stride from it, its legs, right in front of his, are near enough to him to be
    // drawn whole, as the fight beside him is: three quarters of him shows. Down, four fifths.
    const std::pair<const char*, float> bars[] = {
        {"standing", 0.75f}, {"lying", 0.8f}, {"getting_up", 0.8f}, {"revived", 0.75f}};
    for (const auto& [doing, bar] : bars) {
        ASSERT_TRUE(phases.contains(doing)) << "Never " << doing;
        const Counts& counts = phases[doing];
        const float seen = counts.seen / float(counts.frames);
        const float whole = counts.seenPastItWhole / float(counts.frames);
        std::cout << doing << ", " << counts.frames << " pictures: " << seen * 100.0f
                  << "% of him seen on the mean, " << counts.leastSeen * 100.0f
                  << "% at least; with the enemy drawn whole, " << whole * 100.0f << "%\n";
        EXPECT_LT(whole, 0.5f) << doing << ": the enemy is not in the way";
        EXPECT_GE(seen, bar) << doing;
        // Not for a single picture is it drawn solid over him.
        EXPECT_GE(counts.leastSeen, 0.5f) << doing;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BigEnemies, FallenHeroSightTest, testing::Values("heavy_preset", "gavel_preset"),
    [](const testing::TestParamInfo<const char*>& info) {
        return std::string(info.param).substr(0, std::string_view(info.param).find('_'));
    });

} // namespace
} // namespace korvath
