#pragma once

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/enabled.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "support/engine/picture_difference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace korvath {

/// What of the hero the player really sees, on the drawn picture rather than along lines against
/// colliders: the scene is drawn with his figure and without it, and the pixels that change are
/// the part of him that shows; his figure drawn with nothing else at all gives all of his outline,
/// so that whatever stands in front of him, scenery that no collider stands for or an enemy, hides
/// the part of him that it covers. He counts as seen when his head and chest show and his figure is
/// a fair size: not a speck, not so near that he would fill the picture, even where only his head
/// shows at its foot, nor cut off at its top or at its foot above his knees. With KORVATH_SHOTS
/// naming a folder, the pictures in which he is not seen go there, what of him is hidden painted
/// magenta.
class DrawnSight {
public:
    static constexpr int Width = 256;
    static constexpr int Height = 144;
    /// Shares of the picture's height that his figure may fill. A lens at the rigs' nearest orbit
    /// shows him about two fifths as tall as the picture; the far one a fifth.
    static constexpr float Tallest = 0.55f;
    static constexpr float Smallest = 0.08f;
    /// The share of his height below his knees, which the picture's foot may cut off.
    static constexpr float KneesUp = 0.3f;

    /// Why a picture did not show him.
    enum class Fault { None, Hidden, TooTall, CutAtTop, CutAtBottom, TooSmall };

    DrawnSight() {
        Engine::Get<GraphicsQuality>().preset = GraphicsPreset::Low;
        // What is judged is where the lens puts him, not how finely Low draws: a view drawn
        // smaller and stretched over these few pixels blurs away the edges of his outline.
        Engine::Get<GraphicsQuality>().mayShrinkView = false;
        if (const char* folder = std::getenv("KORVATH_SHOTS")) {
            _folder = folder;
        }
    }

    /// Draws nothing for so many frames: the camera comes after a hero moved far at once.
    void Settle(int frames) { _settling = frames; }

    /// Every so many frames, whether the figure drawn by `figure` is seen.
    void Look(std::string_view where, const std::vector<Handle<Renderer>>& figure) {
        if (_settling > 0) {
            --_settling;
            return;
        }
        if (++_frame % Every == 0) {
            Judge(where, figure);
        }
    }

    /// Whether the figure is seen in the picture as it is now; counted on the route.
    Fault Judge(std::string_view where, const std::vector<Handle<Renderer>>& figure) {
        Camera& camera = *Camera::Main();
        const auto draw = [&](bool withHim) {
            for (const Handle<Renderer>& part : figure) {
                part->SetEnabled(withHim);
            }
            ImageData picture = _display.Screenshot();
            for (const Handle<Renderer>& part : figure) {
                part->SetEnabled(true);
            }
            return picture;
        };
        const ImageData with = draw(true);
        const ImageData without = draw(false);
        // Everything else put away: what of him these pictures show is all of him that is in the
        // picture, whether or not something stands in front of him.
        std::vector<Renderer*> rest;
        for (Renderer* renderer : Enabled<Renderer>::Snapshot()) {
            if (std::ranges::none_of(
                    figure, [&](const Handle<Renderer>& part) { return part.Get() == renderer; })) {
                rest.push_back(renderer);
                renderer->SetEnabled(false);
            }
        }
        const ImageData alone = draw(true);
        const ImageData nothing = draw(false);
        // His whole figure, in a picture that takes in twice as much each way, for his size.
        const float fieldOfView = camera.fieldOfView;
        camera.fieldOfView = 2.0f *
                             std::atan(2.0f * std::tan(fieldOfView * 0.5f * DegreesToRadians)) *
                             RadiansToDegrees;
        const ImageData wideAlone = draw(true);
        const ImageData wideNothing = draw(false);
        camera.fieldOfView = fieldOfView;
        for (Renderer* renderer : rest) {
            renderer->SetEnabled(true);
        }
        const auto [wideTop, wideBottom] = RowsOf(wideAlone, wideNothing);

        const auto [top, bottom] = RowsOf(alone, nothing);
        const int headAndChest = top + (bottom - top + 1) / 3;
        int upperAll = 0;
        int upperShown = 0;
        ImageData marked = with;
        for (int y = std::max(top, 0); y <= bottom; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (!Differ(alone, nothing, x, y)) {
                    continue;
                }
                const bool shows = Differ(with, without, x, y);
                upperAll += y < headAndChest ? 1 : 0;
                upperShown += y < headAndChest && shows ? 1 : 0;
                if (!shows) {
                    std::uint8_t* pixel = marked.Pixel(x, y);
                    pixel[0] = 255;
                    pixel[1] = 0;
                    pixel[2] = 255;
                }
            }
        }
        const float tall = 2.0f * float(wideBottom - wideTop + 1) / float(Height);
        // The rows of the wide picture, counted in the picture's own: its middle is the same, and
        // each of its rows spans two of the picture's.
        const float feet = float(Height) / 2.0f + 2.0f * (float(wideBottom) - float(Height) / 2.0f);
        Fault fault = Fault::None;
        if (upperAll == 0 || 2 * upperShown < upperAll) {
            fault = Fault::Hidden;
        } else if (top == 0) {
            fault = Fault::CutAtTop;
        } else if (feet - float(Height - 1) > KneesUp * tall * float(Height)) {
            fault = Fault::CutAtBottom;
        } else if (tall > Tallest) {
            fault = Fault::TooTall;
        } else if (tall < Smallest) {
            fault = Fault::TooSmall;
        }
        ++samples;
        Counts& route = routes[std::string(where)];
        ++route.frames;
        route.tallest = std::max(route.tallest, tall);
        if (fault != Fault::None) {
            ++hidden;
            ++route.faults[fault];
            if (!_folder.empty() && hidden <= 40) {
                SavePng(marked, _folder + "/drawn_sight_" + std::to_string(hidden) + "_" +
                                    std::string(where) + "_" + NameOf(fault) + ".png");
            }
        }
        return fault;
    }

    float SeenShare() const { return samples == 0 ? 0.0f : 1.0f - float(hidden) / float(samples); }

    /// Prints the count on each route, and expects him seen in that share of the frames or more.
    void Expect(float share) const {
        std::cout << samples << " frames drawn, the hero not seen in " << hidden << " ("
                  << SeenShare() * 100.0f << "% seen in the picture)\n";
        for (const auto& [where, counts] : routes) {
            std::cout << "  " << where << ": " << counts.frames << " frames, tallest "
                      << counts.tallest * 100.0f << "% of the picture";
            for (const auto& [fault, count] : counts.faults) {
                std::cout << ", " << NameOf(fault) << " in " << count;
            }
            std::cout << "\n";
        }
        EXPECT_GT(samples, 20);
        EXPECT_GE(SeenShare(), share);
    }

    static const char* NameOf(Fault fault) {
        switch (fault) {
        case Fault::None:
            return "seen";
        case Fault::Hidden:
            return "hidden";
        case Fault::TooTall:
            return "too_tall";
        case Fault::CutAtTop:
            return "cut_at_top";
        case Fault::CutAtBottom:
            return "cut_at_bottom";
        case Fault::TooSmall:
            return "too_small";
        }
        return "";
    }

    struct Counts {
        int frames = 0;
        float tallest = 0.0f; ///< Of the picture's height.
        std::map<Fault, int> faults;
    };

    int samples = 0;
    int hidden = 0; ///< Frames in which he was not seen, for whatever reason.
    std::map<std::string, Counts> routes;

private:
    static constexpr int Every = 12;

    /// The first and last rows, from the picture's top, in which the two differ; (Height, -1)
    /// where they do not.
    static std::pair<int, int> RowsOf(const ImageData& a, const ImageData& b) {
        int top = Height;
        int bottom = -1;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                if (Differ(a, b, x, y)) {
                    top = std::min(top, y);
                    bottom = y;
                }
            }
        }
        return {top, bottom};
    }

    static bool Differ(const ImageData& a, const ImageData& b, int x, int y) {
        return ColourDifference(a, b, x, y) > 24;
    }

    Display _display{WindowSettings{.size = {Width, Height}, .offscreen = true}};
    std::string _folder;
    int _settling = 0;
    int _frame = 0;
};

} // namespace korvath
