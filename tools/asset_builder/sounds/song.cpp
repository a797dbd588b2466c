/*
 * Turns written patterns into timed notes and mixes them into a looping stereo song. ReadPattern
 * yields entries measured in bars; RenderSong works out the length of a bar and hands the play
 * lines one by one to a Score, which renders the notes and adds them to two channels and a mono
 * reverb send. Score::Finish must come after the last Play, since it computes the reverb from the
 * whole send. All mixing wraps at the end of the song, so notes and echoes that run over sound at
 * its beginning.
 */
#include "song.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

#include <fmt/format.h>

#include "../source_lines/source_line.h"
#include "mixing.h"

namespace korvath::asset_builder::sounds {
namespace {

constexpr float BeatsPerBar = 4.0f;
constexpr float SoftHitLoudness = 0.45f;

/// Reads a name such as "a4", "c#3" or "bb2".
float FrequencyOf(std::string_view name, const SourceLine& line) {
    // The position in this string is the number of semitones above c, with spaces for the black
    // keys. So "a4" gives 9 - 9 + 0 = 0 and 440 Hz, and "c#3" gives 0 - 9 - 12 + 1 = -20 and about
    // 138.6 Hz.
    constexpr std::string_view keyboard = "c d ef g a b";
    const std::size_t key = name.empty() ? keyboard.npos : keyboard.find(name.front());
    const std::string_view accidental = name.size() > 2 ? name.substr(1, name.size() - 2) : "";
    if (key == keyboard.npos || name.back() < '0' || name.back() > '8' ||
        (accidental != "" && accidental != "#" && accidental != "b")) {
        line.Fail(fmt::format("'{}' is not a note", name));
    }
    const int semitonesAboveA4 = static_cast<int>(key) - 9 + 12 * (name.back() - '4') +
                                 (accidental == "#" ? 1 : 0) - (accidental == "b" ? 1 : 0);
    return 440.0f * std::exp2(static_cast<float>(semitonesAboveA4) / 12.0f);
}

template <class Item>
const Item& Find(const std::map<std::string, Item>& items, const std::string& name,
                 const SourceLine& line) {
    if (!items.contains(name)) {
        line.Fail(fmt::format("'{}' is not defined above", name));
    }
    return items.at(name);
}

/// A song being mixed: two channels, and what is sent to the reverb.
class Score {
public:
    // The send is built first, as silence of the song's full length, and the channels start as
    // copies of it. This relies on _send being declared before _channels.
    Score(float barSeconds, float seconds)
        : _barSeconds(barSeconds), _send(SampleCount(seconds)), _channels{_send, _send} {}

    void Play(const SourceLine& line, const Repertoire& repertoire) {
        const Voice& voice = Find(repertoire.instruments, line.Word(0), line);
        const float transposition = std::exp2(line.Option("transpose", 0.0f) / 12.0f);
        Signal track(_send.size());
        // Notes of equal frequency and length are rendered once per line. Loudness is left out of
        // the key because it is applied while mixing, and the transposition because it is the same
        // for the whole line.
        std::map<std::pair<float, float>, Signal> rendered;
        auto bar = static_cast<float>(line.Count("bar", 1000) - 1);
        for (int pass = line.Count("repeat", 1000); pass > 0; --pass) {
            for (std::size_t word = 1; word < line.Words().size(); ++word) {
                const Pattern& pattern = Find(repertoire.patterns, line.Word(word), line);
                for (const Pattern::Entry& entry : pattern.entries) {
                    Signal& sound = rendered[{entry.frequency, entry.length}];
                    if (sound.empty()) {
                        sound = Render(
                            voice, {entry.frequency * transposition, entry.length * _barSeconds});
                    }
                    MixInto(track, sound, SampleCount((bar + entry.position) * _barSeconds),
                            entry.loudness);
                }
                // The next pattern starts where this one ends, rests included, and the repeats
                // carry on from there.
                bar += pattern.length;
            }
        }
        Add(track, line);
        // Comes last because Add still reads options of this line.
        line.RejectUnusedOptions();
    }

    WaveData Finish(const SourceLine& song) {
        // The reverb first hears the song's last seconds, so that it is already ringing at the
        // seam.
        const float room = std::clamp(song.Option("room", 1.6f), 0.1f, 10.0f);
        // A room longer than the song can take no more than the whole song as its lead-in.
        const auto leadIn = static_cast<std::ptrdiff_t>(std::min(SampleCount(room), _send.size()));
        Signal heard(_send.end() - leadIn, _send.end());
        heard.insert(heard.end(), _send.begin(), _send.end());
        int stagger = 0;
        for (Signal& channel : _channels) {
            Signal wet = Reverberation(heard, room, stagger);
            // Cutting off the lead-in leaves exactly one song length, lined up with the channels.
            wet.erase(wet.begin(), wet.begin() + leadIn);
            MixInto(channel, wet, 0, 1.0f);
            // A different stagger gives the second channel other echo times, which widens the
            // room.
            stagger += 46;
        }
        return Master(_channels, song.Option("peak", 0.8f), song.Option("squeeze", 1.0f));
    }

private:
    void Add(const Signal& track, const SourceLine& line) {
        const float gain = line.Option("gain", 1.0f);
        // Maps a pan of -1 to 1 onto a quarter circle, so that the summed power of both sides
        // stays the same. At 0 both get about 0.71 of the gain; at -1 the first channel gets it
        // all.
        const float angle = (line.Option("pan", 0.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        MixInto(_channels[0], track, 0, gain * std::cos(angle));
        MixInto(_channels[1], track, 0, gain * std::sin(angle));
        MixInto(_send, track, 0, gain * line.Option("reverb", 0.0f));

        // Two echoes, three sixteenths apart, that cross from one side to the other.
        const float echo = line.Option("echo", 0.0f);
        // At 120 beats per minute a bar lasts 2 seconds, so the echoes come after 0.375 and 0.75
        // seconds.
        const std::size_t delay = SampleCount(_barSeconds * 3.0f / 16.0f);
        MixInto(_channels[0], track, delay, gain * echo);
        MixInto(_channels[1], track, 2 * delay, gain * echo * 0.6f);
    }

    float _barSeconds;
    Signal _send;
    std::array<Signal, 2> _channels;
};

} // namespace

Pattern ReadPattern(const SourceLine& block) {
    // Skips the first word, the pattern's name, if there is one.
    std::vector<std::string> steps(block.Words().begin() + !block.Words().empty(),
                                   block.Words().end());
    for (const SourceLine& line : block.body) {
        // In the body a line has no name, so its keyword is already a step.
        steps.push_back(line.Keyword());
        steps.insert(steps.end(), line.Words().begin(), line.Words().end());
    }
    // Bar lines only help the reader and take up no time.
    std::erase(steps, "|");

    const float step =
        1.0f / static_cast<float>(block.Option("steps") ? block.Count("steps", 64) : 16);
    Pattern pattern;
    std::size_t firstSounding = 0;
    for (const std::string& text : steps) {
        // firstSounding marks where the entries of the latest step other than "-" begin. A "-"
        // leaves it alone, so the loop below lengthens that note or whole chord; a "." moves it
        // past the last entry, so nothing grows. With 16 steps, "a3 - - ." gives one entry of 3/16
        // in a pattern of 4/16.
        if (text != "-") {
            firstSounding = pattern.entries.size();
        }
        if (text == "x" || text == "o") {
            pattern.entries.push_back(
                {.position = pattern.length, .loudness = text == "x" ? 1.0f : SoftHitLoudness});
        } else if (text != "-" && text != ".") {
            std::istringstream chord(text);
            for (std::string name; std::getline(chord, name, '+');) {
                pattern.entries.push_back(
                    {.position = pattern.length, .frequency = FrequencyOf(name, block)});
            }
        }
        for (std::size_t index = firstSounding; index < pattern.entries.size(); ++index) {
            pattern.entries[index].length += step;
        }
        pattern.length += step;
    }
    return pattern;
}

WaveData RenderSong(const SourceLine& block, const Repertoire& repertoire) {
    // The lower limit of 20 beats per minute keeps a bar at 12 seconds or less and rules out
    // division by zero.
    const float barSeconds = BeatsPerBar * 60.0f / std::max(block.Option("bpm", 120.0f), 20.0f);
    const float tail = std::max(block.Option("tail", 0.0f), 0.0f);
    // The tail lengthens the song beyond its bars, so late notes can ring there before anything
    // wraps round.
    Score score(barSeconds, barSeconds * static_cast<float>(block.Count("bars", 256)) + tail);
    for (const SourceLine& line : block.body) {
        if (line.Keyword() != "play") {
            line.Fail("the lines of a song begin with play");
        }
        score.Play(line, repertoire);
    }
    return score.Finish(block);
}

} // namespace korvath::asset_builder::sounds
