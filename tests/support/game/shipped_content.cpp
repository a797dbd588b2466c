/*
 * Answers questions about units, skills and missions by reading JSON documents out of a
 * ContentLibrary, either one it makes over the content folder or one the caller lends. The unit
 * lists all start from the roster and sift it by two members, "behaviour" and "stages", and the
 * search for a skill's owner builds on those lists. No answer is kept here, so each call goes back
 * to the library.
 */
#include "support/game/shipped_content.h"

#include "engine/content/content_library.h"
#include "engine/core/installation.h"
#include "units/contracts/skill_models.h"

#include <algorithm>

namespace korvath {
namespace {

// Anything but an array counts as an empty list, so callers may pass a member that a document
// lacks.
bool Lists(const Json& list, std::string_view id) {
    return list.IsArray() && std::ranges::any_of(list.Items(), [&](const Json& each) {
               return each.IsString() && each.AsString() == id;
           });
}

} // namespace

// The header declares _own before _library, so the library exists when the reference is bound to
// it. The two members must stay in that order.
ShippedContent::ShippedContent()
    : _own(std::make_unique<ContentLibrary>(installation::ContentFolder())), _library(*_own) {}

// _own stays null here, so the caller's library must outlive this object.
ShippedContent::ShippedContent(ContentLibrary& library) : _library(library) {}

// Defined here because deleting through the unique_ptr needs the complete ContentLibrary, which
// the header only declares.
ShippedContent::~ShippedContent() = default;

std::vector<std::string> ShippedContent::Roster() {
    std::vector<std::string> presets;
    for (const Json& unit : _library.Document("all_units")["Units"].Items()) {
        presets.push_back(unit.AsString());
    }
    return presets;
}

std::vector<std::string> ShippedContent::Heroes() {
    std::vector<std::string> heroes = Roster();
    std::erase_if(heroes, [this](const std::string& id) {
        return !_library.Document(id)["behaviour"].IsNull();
    });
    return heroes;
}

// The three filters split the roster with no overlap: no behaviour makes a hero, whatever his
// stages; behaviour without stages makes an enemy; both make a boss.
std::vector<std::string> ShippedContent::Enemies() {
    std::vector<std::string> enemies = Roster();
    std::erase_if(enemies, [this](const std::string& id) {
        const Json& preset = _library.Document(id);
        return preset["behaviour"].IsNull() || !preset["stages"].IsNull();
    });
    return enemies;
}

std::vector<std::string> ShippedContent::Bosses() {
    std::vector<std::string> bosses = Roster();
    std::erase_if(bosses, [this](const std::string& id) {
        const Json& preset = _library.Document(id);
        return preset["behaviour"].IsNull() || preset["stages"].IsNull();
    });
    return bosses;
}

std::vector<std::string> ShippedContent::ActiveSkills() {
    return _library.IdsOf<ActiveSkillModel>();
}

bool ShippedContent::Carries(const std::string& preset, std::string_view skill) {
    const Json& unit = _library.Document(preset);
    if (Lists(unit["skills"]["activeSkills"], skill)) {
        return true;
    }
    // A boss's skills come with the stages of his fight.
    for (const Json& stage : ItemsOf(unit["stages"])) {
        // A stage is either the id of its own document or an object written in place.
        const Json& held = stage.IsString() ? _library.Document(stage.AsString()) : stage;
        for (const Json& each : ItemsOf(held["skillsOnStage"])) {
            // A held skill is likewise a bare id or an object that names it under "skillModel".
            const Json& model = each.IsString() ? each : each["skillModel"];
            if (model.IsString() && model.AsString() == skill) {
                return true;
            }
        }
    }
    return false;
}

std::string ShippedContent::OwnerOf(std::string_view skill) {
    // The whole roster is tried before any purchase, so a unit that starts with the skill wins
    // over a hero who could buy it.
    for (const std::string& preset : Roster()) {
        if (Carries(preset, skill)) {
            return preset;
        }
    }
    for (const std::string& hero : Heroes()) {
        // "club_preset" leads to "club_bought_skills"; a hero without such a document is passed
        // over.
        const std::string decoder = KindName(hero) + "_bought_skills";
        if (!_library.Contains(decoder)) {
            continue;
        }
        for (const Json& bought : _library.Document(decoder)["DecodedSkills"].Items()) {
            for (const Json& level : bought["SkillLevels"].Items()) {
                if (Lists(level["activeSkills"], skill)) {
                    return hero;
                }
            }
        }
    }
    return {};
}

const Json& ShippedContent::Missions() {
    const std::string& database = _library.Document("levels_generator")["LevelsSet"][0].AsString();
    return _library.Document(database)["missionSet"]["Levels"];
}

std::vector<Json> ShippedContent::FirstPass() {
    std::vector<Json> missions;
    for (const Json& set : Missions().Items()) {
        for (const Json& mission : set["Missions"].Items()) {
            const Json& loop = mission["LoopType"];
            // A mission without a LoopType belongs to the first pass, yet RepeatedMissions leaves
            // it out, since that demands a string. One whose value is neither "RepeatOnly" nor
            // "FirstPassOnly" counts in both.
            if (!loop.IsString() || loop.AsString() != "RepeatOnly") {
                missions.push_back(mission);
            }
        }
    }
    return missions;
}

int ShippedContent::RepeatedMissions() {
    int count = 0;
    for (const Json& set : Missions().Items()) {
        for (const Json& mission : set["Missions"].Items()) {
            const Json& loop = mission["LoopType"];
            count += loop.IsString() && loop.AsString() != "FirstPassOnly" ? 1 : 0;
        }
    }
    return count;
}

const std::vector<Json>& ShippedContent::ItemsOf(const Json& list) {
    // Static, so that the reference returned for a non-array stays valid after the call.
    static const std::vector<Json> none;
    return list.IsArray() ? list.Items() : none;
}

std::string ShippedContent::KindName(const std::string& preset) {
    // Without "_preset" in the id, rfind gives npos and the whole id comes back.
    return preset.substr(0, preset.rfind("_preset"));
}

} // namespace korvath
