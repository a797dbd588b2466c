/*
 * Turns an animation script into one .glb file per clip. BuildClips reads the whole script first:
 * rig and pose statements fill the rig and the pose library, while a clip's own statements are
 * stored unread under its heading. A ClipBaker then reads them into keys and events, samples the
 * controls between keys, adds any gait, solves the bones and thins the channels. Because baking
 * comes last, a clip may use poses defined further down. Times stay in script seconds until Bake
 * divides them by the pace.
 */
#include "clip_builder.h"

#include "engine/assets/gltf.h"
#include "gait.h"
#include "key_track.h"
#include "poser.h"

namespace korvath::asset_builder {
namespace {

/// A "clip" statement and the statements under it.
struct ClipSource {
    std::string name;
    bool loops = false;
    float length = 0.0f; ///< Of a loop; any other clip ends at its last key.
    bool mirrored = false;
    float pace = 1.0f;
    // Kept unread, so that a clip made "like" this one can read them again with its own mirroring.
    std::vector<Statement> statements;
    Words heading; ///< For errors.
};

Ease ReadEase(Words& words) {
    for (const auto& [word, ease] : {std::pair{"linear", Ease::Linear}, std::pair{"in", Ease::In},
                                     std::pair{"out", Ease::Out}, std::pair{"both", Ease::Both}}) {
        if (words.Flag(word)) {
            return ease;
        }
    }
    // Applies when the key names no ease.
    return Ease::Flow;
}

/// A channel of `values` at `times`, with one key if they never change and none if they stay at
/// `rest`.
template <class Value>
ClipChannel<Value> Thinned(const KeyTimes& times, const std::vector<Value>& values,
                           std::optional<Value> rest) {
    const auto isNear = [](const Value& a, const Value& b) { return glm::length(a - b) < 1e-5f; };
    const Value first = values.front();
    // Compares with the first value rather than the neighbour, so a slow drift is not mistaken for
    // stillness. Needs at least one value, which SampleTimes guarantees by starting with 0.
    if (!std::ranges::all_of(values, [&](const Value& each) { return isNear(each, first); })) {
        return {times, values};
    }
    if (rest && isNear(first, *rest)) {
        return {};
    }
    return {{times.List().front()}, {first}};
}

class ClipBaker {
public:
    ClipBaker(ClipSource source, const Rig& rig, const PoseLibrary& poses)
        : _source(std::move(source)), _rig(rig), _poser(rig), _poses(poses) {
        for (Statement& statement : _source.statements) {
            Read(statement);
            statement.Finish();
        }
        // Only loops carry a length to check, as ReadHeading derives `loops` from it.
        if (_keys.empty() || (_source.loops && _source.length < _keys.back().time)) {
            _source.heading.Fail("a clip needs a key, and a loop cannot end before its last key");
        }
        // Closes a loop by repeating the first key at its end. If the last key already sits at the
        // loop's length, that key is the end and nothing is added.
        if (_source.length > _keys.back().time) {
            _keys.push_back(_keys.front());
            _keys.back().time = _source.length;
        }
    }

    ClipData Bake() const {
        const float length = _keys.back().time;
        ClipData clip{.name = _source.name,
                      .duration = length / _source.pace,
                      .loops = _source.loops,
                      .events = _events,
                      .groundSpeed = _gait ? _gait->speed * _source.pace : 0.0f};
        // Compared in script seconds, before the pace is applied; an event exactly at the end is
        // allowed.
        for (ClipEvent& event : clip.events) {
            if (event.time > length) {
                _source.heading.Fail("an event comes after the end of the clip");
            }
            event.time /= _source.pace;
        }
        for (const ModelNode& node : _rig.Nodes()) {
            clip.tracks.push_back({node.name, {node.pose.position}});
        }
        // A whole number, about three per second and at least one, so the value passed to Solve
        // ends on a full cycle and a loop joins up. A length of 1.1 gives 3.3, rounded to 3.
        const float flutters = std::max(std::round(length * 3.0f), 1.0f);
        std::vector<float> times;
        std::vector<std::vector<Vec3>> positions(clip.tracks.size());
        std::vector<std::vector<Quat>> rotations(clip.tracks.size());
        for (const float time : SampleTimes()) {
            Controls pose = SampleKeys(_keys, _source.loops, time);
            if (_gait) {
                _gait->Apply(pose, time, length);
            }
            times.push_back(time / _source.pace);
            // A clip with a single key has length 0, which must not be divided by.
            AddSample(_poser.Solve(pose, length > 0.0f ? flutters * time / length : 0.0f),
                      positions, rotations);
        }
        const KeyTimes keys(std::move(times));
        for (std::size_t bone = 0; bone < clip.tracks.size(); ++bone) {
            ClipTrack& track = clip.tracks[bone];
            const bool isRoot = track.node == "Root";
            track.position = Thinned(keys, positions[bone], std::optional(track.rest.position));
            // Only the root may drop its rotation when at rest; any other bone keeps at least one
            // key.
            track.rotation = Thinned(keys, rotations[bone],
                                     isRoot ? std::optional(track.rest.rotation) : std::nullopt);
        }
        return clip;
    }

private:
    void Read(Statement& statement) {
        if (statement.command == "gait") {
            // A later gait statement replaces an earlier one.
            _gait = Gait::Read(statement, _source.mirrored);
            return;
        }
        const float time = statement.ToNumber(statement.Next("a time"));
        if (statement.command == "key") {
            ReadKey(time, statement);
        } else if (statement.command == "event") {
            AddNamedEvents(time, statement.Next("an event's name"));
        } else {
            // Only "call" gets this far, as BuildClips hands on no other commands. Its argument
            // may be left out.
            const std::string function = statement.Next("a function");
            _events.push_back({time, function, statement.NextIfAny().value_or("")});
        }
    }

    void ReadKey(float time, Statement& statement) {
        // Strictly rising times give SampleTimes a real interval between any two keys.
        if (_keys.empty() ? time != 0.0f : time <= _keys.back().time) {
            statement.Fail("keys start at 0 and their times rise");
        }
        // The ease, "slide", "event" and "sound" must be taken out first, because Rest hands
        // whatever remains to the pose library.
        Key key{.time = time, .ease = ReadEase(statement), .slides = statement.Flag("slide")};
        if (const auto names = statement.Text("event")) {
            AddNamedEvents(time, *names);
        }
        if (const auto sound = statement.Text("sound")) {
            _events.push_back({time, "PlaySFX", *sound});
        }
        const Controls* previous = _keys.empty() ? nullptr : &_keys.back().pose;
        // Starts from the previous key's pose, so a key need only state what changes.
        PoseEdit edit{previous ? *previous : Controls()};
        _poses.Apply(statement.Rest(), _source.mirrored, edit, statement);
        key.pose = _poser.Complete(std::move(edit), previous);
        // Must follow the last use of `previous`, which points into this vector and may dangle
        // once it grows.
        _keys.push_back(key);
    }

    void AddNamedEvents(float time, const std::string& names) {
        // "a,b" becomes two events at the same time.
        for (const std::string& name : Split(names, ',')) {
            _events.push_back({time, "AnimatorEvent", name});
        }
    }

    /// Evenly spaced between keys, and on every key, so that a blow is exact on its event.
    std::vector<float> SampleTimes() const {
        const float rate = _keys.back().time < 1.5f ? 60.0f : 30.0f;
        std::vector<float> times{0.0f};
        for (std::size_t index = 1; index < _keys.size(); ++index) {
            const float start = _keys[index - 1].time;
            // Keys 0.1 seconds apart in a short clip give 0.1 * 60 = 6 steps. At least one step
            // keeps very close keys, and the last step lands on the key itself. Steps start at 1
            // because the interval before has already added the start.
            const int steps = std::max(RoundHalfAwayToInt((_keys[index].time - start) * rate), 1);
            for (int step = 1; step <= steps; ++step) {
                times.push_back(Lerp(start, _keys[index].time, static_cast<float>(step) / steps));
            }
        }
        return times;
    }

    /// Adds each bone's values for the next key.
    static void AddSample(const std::vector<NodePose>& bones,
                          std::vector<std::vector<Vec3>>& positions,
                          std::vector<std::vector<Quat>>& rotations) {
        for (std::size_t bone = 0; bone < bones.size(); ++bone) {
            Quat rotation = glm::normalize(bones[bone].rotation);
            // A quaternion and its negative are the same rotation. Choosing the sign nearer the
            // last sample stops interpolation from taking the long way round.
            if (!rotations[bone].empty() && glm::dot(rotation, rotations[bone].back()) < 0.0f) {
                rotation = -rotation;
            }
            positions[bone].push_back(bones[bone].position);
            rotations[bone].push_back(rotation);
        }
    }

    ClipSource _source;
    const Rig& _rig;
    Poser _poser;
    const PoseLibrary& _poses;
    std::vector<Key> _keys;
    std::vector<ClipEvent> _events;
    std::optional<Gait> _gait;
};

ClipSource ReadHeading(Statement& statement, std::span<const ClipSource> earlier) {
    const std::string name = statement.Next("a name");
    ClipSource clip;
    if (const auto like = statement.Text("like")) {
        const auto original = std::ranges::find(earlier, *like, &ClipSource::name);
        if (original == earlier.end()) {
            statement.Fail(fmt::format("there is no clip \"{}\" earlier in this file", *like));
        }
        // Copies the statements, length, mirroring and pace. The copy is complete, since the
        // statements after this heading go to the new clip.
        clip = *original;
    }
    clip.name = name;
    clip.length = statement.Number("loop", clip.length);
    // "loop 0" therefore turns a copied loop into a clip that plays once.
    clip.loops = clip.length > 0.0f;
    // Mirroring a mirrored clip gives the plain one back.
    clip.mirrored = clip.mirrored != statement.Flag("mirror");
    // Multiplies the inherited pace: 1.5 from the original and 2 here make 3.
    clip.pace *= statement.Number("pace", 1.0f);
    if (clip.pace <= 0.0f) {
        statement.Fail("pace must be above 0");
    }
    statement.Finish();
    clip.heading = statement;
    return clip;
}

} // namespace

void BuildClips(BuildJob& job) {
    static const std::set<std::string> clipCommands{"key", "event", "call", "gait"};
    Rig rig;
    PoseLibrary poses;
    std::vector<ClipSource> clips;
    for (Statement& statement : ReadScript(job, job.Source())) {
        // Statements join the latest clip, even if a pose or rig statement stands between. Before
        // the first clip they fall through to the error below.
        if (clipCommands.contains(statement.command) && !clips.empty()) {
            clips.back().statements.push_back(std::move(statement));
        } else if (statement.command == "clip") {
            clips.push_back(ReadHeading(statement, clips));
        } else if (statement.command == "pose") {
            poses.Define(statement);
        } else if (rig.Read(statement)) {
            statement.Finish();
        } else {
            statement.Fail(fmt::format("\"{}\" does not belong here", statement.command));
        }
    }
    const ModelData skeleton{.nodes = rig.Nodes()};
    for (const ClipSource& clip : clips) {
        // Each clip is copied into its baker, so the list stays unchanged.
        job.Write(fmt::format("clips/{}.glb", clip.name),
                  gltf::EncodeClip(ClipBaker(clip, rig, poses).Bake(), skeleton));
    }
}

} // namespace korvath::asset_builder
