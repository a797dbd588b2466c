/*
 * Makes sheets of models seen from all round, of clips sampled over time, and of effects as they
 * play. Each command places a subject, photographs it tile by tile through one Studio, and
 * deactivates it so that it stays out of the next subject's pictures. For clips, the times from
 * ChooseFrames drive the pose, the floor, the bars and the printed line, so these agree.
 */
#include <algorithm>

#include "commands.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/clip_data.h"
#include "engine/core/engine.h"
#include "sheet.h"
#include "studio.h"
#include "subjects.h"

namespace korvath::viewer {
namespace {

struct StripFrame {
    float time = 0.0f;
    bool hasEvent = false;
};

/// Evenly spaced times, of which the nearest to each event is moved onto it.
std::vector<StripFrame> ChooseFrames(const ClipData& clip, int count) {
    std::vector<StripFrame> frames;
    // A loop's end is its start again, so it is left out: 8 frames of a 1.6 s loop are 0.2 s apart
    // and stop at 1.4. Other clips show their end: 5 frames over 2 s are 0.5 s apart and reach 2.
    // The lower limit of 1 avoids dividing by zero for a single frame.
    const float step =
        clip.duration / static_cast<float>(std::max(clip.loops ? count : count - 1, 1));
    for (int frame = 0; frame < count; ++frame) {
        frames.push_back({step * static_cast<float>(frame)});
    }
    for (const ClipEvent& event : clip.events) {
        // Needs at least one frame to refer to, which the range on --frames provides.
        StripFrame& nearest = *std::ranges::min_element(
            frames, {}, [&](const StripFrame& frame) { return std::abs(frame.time - event.time); });
        // The first event to claim a frame keeps it. A later one nearest to the same frame gets no
        // picture of its own, but PrintTimes still lists it.
        if (!nearest.hasEvent) {
            nearest = {event.time, true};
        }
    }
    return frames;
}

void PrintTimes(const ClipData& clip, const std::vector<StripFrame>& frames) {
    fmt::print("{} ({:.2f} s):", clip.name, clip.duration);
    for (const StripFrame& frame : frames) {
        fmt::print(" {:.2f}{}", frame.time, frame.hasEvent ? "*" : "");
    }
    for (const ClipEvent& event : clip.events) {
        fmt::print(" | {:.2f} {} {}", event.time, event.function, event.argument);
    }
    fmt::print("\n");
}

} // namespace

ImageData ViewModels(const ViewOptions& options) {
    Studio studio(options, {300, 420});
    const int views = options.frames.value_or(6);
    std::vector<ImageData> tiles;
    for (const std::string& id : options.ids) {
        const Handle<SceneObject> subject = PlaceSubject(id, options);
        const Bounds bounds = MeasureMeshes(*subject);
        for (int view = 0; view < views; ++view) {
            // The camera goes round and the model stays put, so one measurement serves all views.
            // Six views from the default yaw are at 25, 85 and so on to 325 degrees.
            const float turn = 360.0f * static_cast<float>(view) / static_cast<float>(views);
            tiles.push_back(studio.Photograph(bounds, options.yaw.value_or(25.0f) + turn));
        }
        subject->SetActive(false);
    }
    // With one view each, a row per model would make a single column, so up to six models share a
    // row.
    return MakeSheet(tiles, options.columns.value_or(views == 1 ? 6 : views));
}

ImageData ViewClips(const ViewOptions& options) {
    if (options.ids.size() < 2) {
        throw std::invalid_argument("Name a model and then at least one clip");
    }
    Studio studio(options, {230, 260});
    const int count = options.frames.value_or(8);
    std::vector<ImageData> tiles;
    for (const std::string& id : std::span(options.ids).subspan(1)) {
        const ClipData& clip = *Engine::Get<AssetStore>().Clip(id);
        const std::vector<StripFrame> frames = ChooseFrames(clip, count);
        PrintTimes(clip, frames);

        const Handle<SceneObject> subject = PlaceSubject(options.ids.front(), options);
        Bounds bounds = MeasureMeshes(*subject);
        // A first pass just measures, so that the box holds the subject in all the frames. The
        // second can then use one framing throughout, and movement between tiles is the clip's
        // own.
        for (const StripFrame& frame : frames) {
            Pose(*subject, clip, frame.time);
            bounds.Encapsulate(MeasureMeshes(*subject));
        }
        for (const StripFrame& frame : frames) {
            Pose(*subject, clip, frame.time);
            // At a ground speed of 1.5 and a time of 0.4 s the floor is 0.6 m back, so a planted
            // foot keeps its place on the squares.
            studio.SlideFloor(clip.groundSpeed * frame.time);
            ImageData& tile =
                tiles.emplace_back(studio.Photograph(bounds, options.yaw.value_or(65.0f)));
            PaintBar(tile, frame.hasEvent ? 1.0f : 0.0f, 10, {1.0f, 0.65f, 0.1f});
            // Painted second and thinner, so that the event bar still shows below it.
            PaintBar(tile, InverseLerp(0.0f, clip.duration, frame.time), 3, {0.1f, 0.15f, 0.3f});
        }
        subject->SetActive(false);
    }
    return MakeSheet(tiles, options.columns.value_or(count));
}

ImageData ViewEffects(const ViewOptions& options) {
    Studio studio(options, {230, 230});
    const int count = options.frames.value_or(8);
    const float seconds = options.seconds > 0.0f ? options.seconds : 0.6f;
    // A fixed box, since an effect's extent can change as it plays.
    const Bounds stage{{-1.5f, 0.0f, -1.5f}, {1.5f, 2.0f, 1.5f}};
    std::vector<ImageData> tiles;
    for (const std::string& id : options.ids) {
        const Handle<SceneObject> subject = PlaceSubject(id, options);
        subject->SetPosition(stage.Center());
        for (int frame = 0; frame < count; ++frame) {
            // The first picture comes two sixtieths of a second in, and by default the others
            // follow 0.6 / 8 = 0.075 s apart.
            LetTimePass(frame == 0 ? 2.0f / 60.0f : seconds / static_cast<float>(count));
            tiles.push_back(studio.Photograph(stage, options.yaw.value_or(65.0f)));
        }
        // The object may be gone by now, as time has passed since it was placed.
        if (subject) {
            subject->SetActive(false);
        }
    }
    return MakeSheet(tiles, options.columns.value_or(count));
}

} // namespace korvath::viewer
