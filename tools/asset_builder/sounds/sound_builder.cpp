/*
 * Reads the blocks of a sound source and writes the effects and songs among them as WAV files.
 * BuildSounds takes the blocks in order: a sound is rendered at once from its own layers, while
 * instruments and patterns are collected in a Repertoire that later songs draw on. ReadLayer turns
 * one line into a Layer and enforces the limits that the synthesis relies on, such as positive
 * sweep points and a decay above 0.
 */
#include "sound_builder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "../driver/builder.h"
#include "../source_lines/source_line.h"
#include "mixing.h"
#include "song.h"

namespace korvath::asset_builder::sounds {
namespace {

constexpr float LongestTime = 30.0f;

Wave ReadWave(const SourceLine& line) {
    const std::map<std::string, Wave> waves{{"sine", Wave::Sine},
                                            {"triangle", Wave::Triangle},
                                            {"saw", Wave::Saw},
                                            {"square", Wave::Square},
                                            {"noise", Wave::Noise}};
    if (!waves.contains(line.Keyword())) {
        line.Fail("a layer begins with sine, triangle, saw, square or noise");
    }
    return waves.at(line.Keyword());
}

Sweep ReadSweep(const SourceLine& line, const std::string& name) {
    Sweep sweep{line.Numbers(name)};
    // Sweep::At moves between points by their ratio, which needs values above 0. An empty sweep
    // passes and stands for an option that was not given.
    if (std::ranges::any_of(sweep.points, [](float point) { return point <= 0.0f; })) {
        line.Fail(fmt::format("'{}' must stay above 0", name));
    }
    return sweep;
}

Wobble ReadWobble(const SourceLine& line, const std::string& name) {
    const std::vector<float> numbers = line.Numbers(name, 2);
    // Without numbers the default Wobble stands.
    return numbers.empty() ? Wobble{} : Wobble{numbers[0], numbers[1]};
}

float ReadTime(const SourceLine& line, const std::string& name, float fallback) {
    const float time = line.Option(name, fallback);
    if (time < 0.0f || time > LongestTime) {
        line.Fail(fmt::format("'{}' must be from 0 to {} seconds", name, LongestTime));
    }
    return time;
}

Layer ReadLayer(const SourceLine& line) {
    Layer layer{.wave = ReadWave(line)};
    // The layer's own pitch is replaced only by a sweep that has points, because RenderLayer reads
    // the pitch unconditionally. The filter sweeps below may stay empty, which switches their
    // filter off.
    if (const Sweep pitch = ReadSweep(line, "pitch")) {
        layer.pitch = pitch;
    }
    layer.glide = ReadTime(line, "glide", layer.glide);
    layer.start = ReadTime(line, "at", layer.start);
    layer.attack = ReadTime(line, "attack", layer.attack);
    // With "hold=note" the length comes from the note being played, so the word must not reach
    // ReadTime, which expects a number.
    layer.sustained = line.Option("hold") == "note";
    layer.hold = layer.sustained ? 0.0f : ReadTime(line, "hold", layer.hold);
    // Envelope divides by the decay, and even this shortest fade ends the layer without a hard
    // cut.
    layer.decay = std::max(ReadTime(line, "decay", layer.decay), 0.002f);
    layer.gain = line.Option("gain", layer.gain);
    layer.drive = line.Option("drive", layer.drive);
    layer.detune = line.Option("detune", layer.detune);
    layer.lowPass = ReadSweep(line, "low");
    layer.highPass = ReadSweep(line, "high");
    layer.bandPass = ReadSweep(line, "band");
    // The filter divides by the resonance, so it has to stay above 0.
    layer.resonance = std::max(line.Option("q", layer.resonance), 0.1f);
    layer.vibrato = ReadWobble(line, "vibrato");
    layer.tremolo = ReadWobble(line, "tremolo");
    layer.modulation = ReadWobble(line, "fm");
    layer.repeats = line.Count("repeat", 200);
    layer.repeatInterval = ReadTime(line, "every", layer.repeatInterval);
    line.RejectUnusedOptions();
    return layer;
}

Voice ReadVoice(const SourceLine& block) {
    if (block.body.empty()) {
        block.Fail("there are no layers under this line");
    }
    Voice voice;
    // The layers keep the order of their lines, which also fixes the order in which they draw
    // random numbers.
    std::ranges::transform(block.body, std::back_inserter(voice), ReadLayer);
    return voice;
}

void WriteSound(BuildJob& job, const std::string& id, const WaveData& wave) {
    job.Write(fmt::format("sounds/{}.wav", id), EncodeWave(wave));
}

void BuildEffect(BuildJob& job, const SourceLine& block) {
    const Voice voice = ReadVoice(block);
    const int variants = block.Count("variants", 8);
    const float reverb = block.Option("reverb", 0.0f);
    const float room = ReadTime(block, "room", 0.6f);
    for (int variant = 0; variant < variants; ++variant) {
        // Variants differ in their noise, and lie a semitone and a half apart.
        const float shift = std::exp2(static_cast<float>(2 * variant + 1 - variants) / 16.0f);
        // The shifts lie evenly around the written pitch: three variants get about 0.92, 1 and
        // 1.09, and a single one gets exactly 1. Brightness moves the filters along with the
        // pitch. The fixed seeds make every build produce the same noise.
        Signal signal = Render(voice, {.frequency = shift,
                                       .brightness = shift,
                                       .seed = static_cast<std::uint32_t>(variant + 1)});
        if (reverb > 0.0f) {
            // The reverb is as long as its input, so the silence added here gives the echoes room
            // to die away. Without it they would be cut off with the sound.
            signal.resize(signal.size() + SampleCount(room));
            // The reverb is complete before MixInto changes the signal, so it hears the dry sound
            // alone.
            MixInto(signal, Reverberation(signal, room), 0, reverb);
        }
        // A single variant keeps the plain name; three variants of "step" become step_1, step_2
        // and step_3.
        const std::string id =
            variants == 1 ? block.Word(0) : fmt::format("{}_{}", block.Word(0), variant + 1);
        WriteSound(job, id,
                   Master({&signal, 1}, block.Option("peak", 0.8f), block.Option("squeeze", 0.0f)));
    }
}

} // namespace

void BuildSounds(BuildJob& job) {
    Repertoire repertoire;
    // The order of the blocks matters: a song finds only what stands above it, and a repeated name
    // replaces the earlier definition for the songs that follow.
    for (const SourceLine& block : ReadSourceLines(job)) {
        if (block.Keyword() == "sound") {
            BuildEffect(job, block);
        } else if (block.Keyword() == "instrument") {
            repertoire.instruments[block.Word(0)] = ReadVoice(block);
        } else if (block.Keyword() == "pattern") {
            repertoire.patterns[block.Word(0)] = ReadPattern(block);
        } else if (block.Keyword() == "song") {
            WriteSound(job, block.Word(0), RenderSong(block, repertoire));
        } else {
            block.Fail("expected sound, instrument, pattern or song");
        }
        // Has to wait until the branch above has read its options.
        block.RejectUnusedOptions();
    }
}

} // namespace korvath::asset_builder::sounds
