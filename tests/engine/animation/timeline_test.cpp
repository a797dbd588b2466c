/*
 * Plays a director over one track with two clips and reads back, from the position of the bound
 * object, the weights that the mixer was given. The track type is its own mixer, so a single class
 * holds the clips and shows what a frame handed over.
 */
#include "engine/animation/timeline.h"

#include "support/engine/engine_test.h"

namespace korvath {
namespace {

/// Puts the weights of its two clips into the x and y of the object that it is bound to.
class WeightTrack final : public TimelineTrack, public ITimelineMixer {
public:
    std::unique_ptr<ITimelineMixer> CreateMixer() const override {
        return std::make_unique<WeightTrack>();
    }

    void ProcessFrame(std::span<const TimelineInput> inputs, Handle<SceneObject> target) override {
        // Both inputs are read in each frame, so the track needs two clips, and a clip that has
        // not begun must still arrive, with weight 0.
        target->SetPosition({inputs[0].weight, inputs[1].weight, 0.0f});
    }

    void AddClip(float start, float easeIn, float easeOut) {
        TimelineClip& clip = *clips.emplace_back(std::make_shared<TimelineClip>());
        clip.start = start;
        clip.easeIn = easeIn;
        clip.easeOut = easeOut;
    }
};

using TimelineTest = EngineTest;

TEST_F(TimelineTest, AMixerSeesEasedWeightsAndNoneOnceItIsOver) {
    const auto track = std::make_shared<WeightTrack>();
    track->binding = SceneObject::Create("Gauge");
    track->AddClip(0.0f, 0.5f, 0.0f);
    track->AddClip(0.5f, 0.0f, 0.0f);
    const auto director = SceneObject::Create("Director")->Add<TimelineDirector>();
    director->AddTrack(track);

    director->Play();
    Step(15);
    // At 60 steps a second this is 0.25 s, half of the first clip's ease-in of 0.5 s.
    EXPECT_THAT(track->binding->Position(), IsNear({0.5f, 0, 0}));
    Step(30);
    EXPECT_EQ(track->binding->Position(), Vec3(1, 1, 0));
    RunFor(1.0f);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_EQ(track->binding->Position(), Vec3(0, 0, 0));
}

} // namespace
} // namespace korvath
