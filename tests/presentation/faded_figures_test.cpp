#include <numeric>

#include "engine/assets/image_data.h"
#include "engine/content/object_template.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "presentation/cameras/camera_manager.h"
#include "support/engine/picture_difference.h"
#include "support/game/arena_test.h"
#include "units/contracts/unit_animator.h"

namespace korvath {
namespace {

/// A figure that comes between the lens and the hero in a fight, as the player sees it.
struct Blocker {
    const char* preset;
    /// Where below zero, how far it stands in front of the hero instead, facing him as it does
    /// when it fights him.
    float metresFromTheLens;
    const char* name;
};

void PrintTo(const Blocker& blocker, std::ostream* out) {
    *out << blocker.name;
}

/// The hero fights in an old-town plaza of the shipped city, two brawlers ahead of him; one more
/// figure, his target, is then stood on the line from the lens to his chest, and the picture is
/// drawn with it faded, with it whole and without it. With KORVATH_SHOTS naming a folder, the three
/// pictures go there.
class FadedFiguresTest : public ArenaTest, public testing::WithParamInterface<Blocker> {
protected:
    static constexpr int Width = 640;
    static constexpr int Height = 360;

    FadedFiguresTest() {
        Engine::Get<GraphicsQuality>().preset = GraphicsPreset::Low;
        Instantiate("city_scenery", {.inject = false});
        plaza = Instantiate("city_layout", {.inject = false})
                    ->Find("MissionPoints")
                    ->Children()
                    .front()
                    ->Position();
    }

    /// How the faded figure lies over what is behind it.
    struct Cover {
        int pixels = 0; ///< Where the figure, drawn whole, changes the picture.
        /// Over the fight behind it (the hero and the two brawlers): how much of the change that
        /// the whole figure makes there, on the mean, the faded one still makes.
        float overTheFight = 0.0f;
        /// On the mean, within squares of 4 x 4 pixels that the figure covers, how unevenly: a
        /// screen of dropped pixels keeps some whole beside others gone, and goes to 0.5.
        float scatter = 0.0f;
    };

    /// `empty` is drawn without the fight nor the figure.
    static Cover Measure(const ImageData& faded, const ImageData& whole, const ImageData& without,
                         const ImageData& empty) {
        constexpr int Changed = 60;
        constexpr int Square = 4;
        const auto share = [&](int x, int y) {
            return std::min(float(ColourDifference(faded, without, x, y)) /
                                float(std::max(ColourDifference(whole, without, x, y), 1)),
                            1.0f);
        };
        Cover cover;
        double overTheFight = 0.0;
        int fightPixels = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (ColourDifference(whole, without, x, y) < Changed) {
                    continue;
                }
                ++cover.pixels;
                if (ColourDifference(without, empty, x, y) >= Changed) {
                    overTheFight += share(x, y);
                    ++fightPixels;
                }
            }
        }
        double scatter = 0.0;
        int squares = 0;
        for (int top = 0; top + Square <= Height; top += Square) {
            for (int left = 0; left + Square <= Width; left += Square) {
                std::vector<float> shares;
                for (int y = top; y < top + Square; ++y) {
                    for (int x = left; x < left + Square; ++x) {
                        if (ColourDifference(whole, without, x, y) >= Changed) {
                            shares.push_back(share(x, y));
                        }
                    }
                }
                if (shares.size() < Square * Square) {
                    continue;
                }
                const float mean =
                    std::accumulate(shares.begin(), shares.end(), 0.0f) / float(shares.size());
                float spread = 0.0f;
                for (const float each : shares) {
                    spread += (each - mean) * (each - mean);
                }
                scatter += std::sqrt(spread / float(shares.size()));
                ++squares;
            }
        }
        cover.overTheFight = fightPixels > 0 ? float(overTheFight / fightPixels) : 0.0f;
        cover.scatter = squares > 0 ? float(scatter / squares) : 0.0f;
        return cover;
    }

    Vec3 plaza;
    Display display{WindowSettings{.size = {Width, Height}, .offscreen = true}};
};

TEST_P(FadedFiguresTest, AFigureBetweenTheLensAndTheHeroIsSeenThroughAndTheFightBehindIt) {
    const Blocker& blocker = GetParam();
    SpawnHero("vornik_preset", plaza);
    std::vector<Handle<IUnit>> brawlers;
    for (const Vec3& ahead : {Vec3(-1.5f, 0.0f, 4.0f), Vec3(2.0f, 0.0f, 5.0f)}) {
        brawlers.push_back(SpawnEnemy(plaza + ahead));
    }
    const Handle<IUnit> figure = SpawnEnemy(plaza + Vec3(0.0f, 0.0f, -20.0f), blocker.preset);
    // Dragged low, as a player does to look along the ground at the fight.
    IThirdPersonCamera& rig = *Resolve<ICameraManager>().PlayerCamera();
    rig.SetAxisRotations({rig.AxisRotations().x, 0.25f});
    Step(60);

    const Camera& camera = *Camera::Main();
    const Vec3 lens = camera.Object().Position();
    const Vec3 chest = hero->Position() + axis::Up * 1.4f;
    const Vec3 way = Normalized(Horizontal(chest - lens));
    const float fromTheLens = blocker.metresFromTheLens >= 0.0f
                                  ? blocker.metresFromTheLens
                                  : Length(Horizontal(chest - lens)) + blocker.metresFromTheLens;
    figure->Transform().SetPositionAndRotation(
        Vec3(lens.x, plaza.y, lens.z) + way * fromTheLens,
        LookRotation(blocker.metresFromTheLens >= 0.0f ? -way : way));
    // The one nearest the hero is most often his target, and has its line drawn round it.
    figure->Animator().SetOutline(true);
    Step();
    ASSERT_LT(Distance(camera.Object().Position(), lens), 0.3f) << "The lens moved off the line";

    const auto rendererOf = [](const IUnit& unit) {
        return unit.Transform().GetAllInChildren<Renderer>();
    };
    std::vector<Handle<Renderer>> fight = rendererOf(*hero);
    for (const Handle<IUnit>& brawler : brawlers) {
        std::ranges::copy(rendererOf(*brawler), std::back_inserter(fight));
    }
    const auto draw = [&](bool withIt, bool fading, bool withTheFight = true) {
        for (const Handle<Renderer>& part : rendererOf(*figure)) {
            part->SetEnabled(withIt);
        }
        for (const Handle<Renderer>& part : fight) {
            part->SetEnabled(withTheFight);
        }
        const std::optional<Sightline> sightline = camera.sightline;
        if (!fading) {
            Camera::Main()->sightline.reset();
        }
        ImageData picture = display.Screenshot();
        Camera::Main()->sightline = sightline;
        return picture;
    };
    const ImageData faded = draw(true, true);
    const ImageData whole = draw(true, false);
    const ImageData without = draw(false, true);
    const ImageData empty = draw(false, true, false);
    if (const char* folder = std::getenv("KORVATH_SHOTS")) {
        for (const auto& [picture, kind] :
             {std::pair{&faded, "faded"}, {&whole, "whole"}, {&without, "without"}}) {
            SavePng(*picture, fmt::format("{}/{}_{}.png", folder, blocker.name, kind));
        }
    }

    const Cover cover = Measure(faded, whole, without, empty);
    std::cout << blocker.name << ": over " << 100.0f * float(cover.pixels) / float(Width * Height)
              << "% of the picture; over the fight, " << 100.0f * cover.overTheFight
              << "% of it on the mean; scattered by " << cover.scatter << "\n";
    // It stood in the way, in a good part of the picture.
    EXPECT_GT(cover.pixels, Width * Height / 50);
    // The fight shows through it, and not between the dots of a screen.
    EXPECT_LT(cover.overTheFight, 0.4f);
    EXPECT_LT(cover.scatter, 0.08f);
}

INSTANTIATE_TEST_SUITE_P(BossAndEnemy, FadedFiguresTest,
                         testing::Values(Blocker{"gavel_preset", 1.5f, "BossAStrideFromTheLens"},
                                         Blocker{"gavel_preset", 3.0f, "BossHalfWay"},
                                         Blocker{"brawler_preset", 1.5f, "EnemyAStrideFromTheLens"},
                                         Blocker{"brawler_preset", 3.0f, "EnemyHalfWay"},
                                         Blocker{"heavy_preset", -1.2f, "HeavyAtTheHero"},
                                         Blocker{"gavel_preset", -1.2f, "BossAtTheHero"}),
                         [](const testing::TestParamInfo<Blocker>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace korvath
