/*
 * Reads the words of a pose into numbers and keeps poses under their names. PoseLibrary::Apply
 * goes through the words from left to right: a control word is looked up in the tables and its
 * numbers written, while a pose name replays that pose's stored words by recursion, so later words
 * overwrite earlier ones. PoseEdit gathers the numbers together with the set of controls that were
 * mentioned, which later decides what a key leaves standing.
 */
#include "controls.h"

namespace korvath::asset_builder {
namespace {

using namespace control;

struct TrunkControl {
    std::string_view name;
    int index;
    int size;
    Vec3 mirror; ///< What each number is multiplied by in a mirrored pose.
};

constexpr Vec3 AsPlace(-1.0f, 1.0f, 1.0f);
// Mirroring keeps the pitch and reverses the other two angles: 10, 20, 5 becomes 10, -20, -5.
constexpr Vec3 AsAngles(1.0f, -1.0f, -1.0f);
constexpr std::array<TrunkControl, 9> TrunkControls{{
    {"root", Root, 3, AsPlace},
    {"turn", Turn, 1, Vec3(-1.0f)},
    {"hips", Hips, 3, AsPlace},
    {"body", Body, 3, AsAngles},
    {"spine", Spine, 3, AsAngles},
    {"head", Head, 3, AsAngles},
    {"gaze", Gaze, 1, Vec3(1.0f)},
    {"air", Air, 1, Vec3(1.0f)},
    {"wind", Wind, 1, Vec3(1.0f)},
}};

struct LimbControl {
    std::string_view name; ///< Follows "l" or "r".
    std::string_view bothName;
    int index;
    int size;
};

constexpr std::array<LimbControl, 9> LimbControls{{
    {"f", "feet", Foot, 3},
    {"foot", "foot", FootAngles, 2},
    {"knee", "knees", Knee, 1},
    {"h", "hands", Hand, 3},
    {"h@", "hands@", Hand, 3},
    {"elbow", "elbows", Elbow, 1},
    {"wrist", "wrists", Wrist, 3},
    {"aim", "aims", Aim, 1},
    {"fist", "fists", Fist, 1},
}};

/// Angles may leave out their last numbers, which are then 0.
void Set(PoseEdit& edit, int index, int size, Vec3 signs, const std::string& text,
         const Words& asker) {
    std::vector<float> numbers = asker.ToNumbers(text, 1, size);
    numbers.resize(size);
    for (int part = 0; part < size; ++part) {
        edit.pose[index + part] = numbers[part] * signs[part];
    }
    edit.given.insert(index);
}

void SetLimb(PoseEdit& edit, Side side, const LimbControl& limb, const std::string& text,
             const Words& asker) {
    // Forgets a place set by an earlier word, so that the foot counts as not mentioned and can be
    // kept where it stood in the previous key.
    if (limb.index == Foot && text == "stay") {
        edit.given.erase(Of(side, Foot));
        return;
    }
    Set(edit, Of(side, limb.index), limb.size, Vec3(1.0f), text, asker);
    // Both spellings write the same place, so each must also write the flag: a plain "h" undoes an
    // earlier "h@".
    if (limb.index == Hand) {
        edit.pose[Of(side, HandPinned)] = limb.name.ends_with('@') ? 1.0f : 0.0f;
    }
}

void SetControl(const Words::Word& word, bool mirrored, PoseEdit& edit, const Words& asker) {
    for (const TrunkControl& trunk : TrunkControls) {
        if (word.key == trunk.name) {
            Set(edit, trunk.index, trunk.size, mirrored ? trunk.mirror : Vec3(1.0f), word.value,
                asker);
            return;
        }
    }
    bool isKnown = false;
    for (const LimbControl& limb : LimbControls) {
        for (const Side side : {Left, Right}) {
            // In a mirrored pose the letters change places, so "lf" sets the right foot. Places
            // are counted outwards, so no sign changes. The loop runs on after a match because
            // "feet" means both sides.
            const char letter = (side == Left) != mirrored ? 'l' : 'r';
            if (word.key == limb.bothName || word.key == letter + std::string(limb.name)) {
                SetLimb(edit, side, limb, word.value, asker);
                isKnown = true;
            }
        }
    }
    if (!isKnown) {
        asker.Fail(fmt::format("there is no control \"{}\"", word.key));
    }
}

} // namespace

void Controls::SetVector(int index, Vec3 value) {
    for (int part = 0; part < 3; ++part) {
        numbers[index + part] = value[part];
    }
}

void PoseLibrary::Define(Statement& statement) {
    const std::string name = statement.Next("a name");
    if (_poses.contains(name)) {
        statement.Fail(fmt::format("there is already a pose \"{}\"", name));
    }
    std::vector<Words::Word> words = statement.Rest();
    PoseEdit trial;
    // The trial reports bad words here rather than at the first use. The name is not stored yet,
    // so a pose that names itself fails as unknown and Apply cannot recurse for ever.
    Apply(words, false, trial, statement);
    _poses[name] = std::move(words);
}

void PoseLibrary::Apply(std::span<const Words::Word> words, bool mirrored, PoseEdit& edit,
                        const Words& asker) const {
    for (const Words::Word& word : words) {
        if (!word.key.empty()) {
            SetControl(word, mirrored, edit, asker);
            continue;
        }
        const bool flips = word.value.ends_with('~');
        const auto pose = _poses.find(word.value.substr(0, word.value.size() - flips));
        if (pose == _poses.end()) {
            asker.Fail(fmt::format("there is no pose \"{}\"", word.value));
        }
        // Two mirrorings cancel out: a name with '~' inside a mirrored pose is applied unmirrored.
        Apply(pose->second, mirrored != flips, edit, asker);
    }
}

} // namespace korvath::asset_builder
