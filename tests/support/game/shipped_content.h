#pragma once

#include "engine/reflection/json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

class ContentLibrary;

/// What the content holds, read from its files, so that a test that covers every unit, level or
/// skill also covers the next one a designer adds, with no change to the test.
///
/// Made without an engine, it reads the files as shipped; that suits test parameters, which are
/// made before any engine exists.
class ShippedContent {
public:
    ShippedContent();
    /// Over that library, with whatever a test has added to it.
    explicit ShippedContent(ContentLibrary& library);
    ~ShippedContent();

    /// The roster's presets by asset id ("club_preset"), in its order: the heroes, who have no
    /// brain; the enemies who come in waves; and the bosses, who fight in stages.
    std::vector<std::string> Heroes();
    std::vector<std::string> Enemies();
    std::vector<std::string> Bosses();

    /// The asset ids of every active skill model, sorted.
    std::vector<std::string> ActiveSkills();
    /// The first preset of the roster that carries the skill from the start, else the first hero
    /// who can buy it; empty when nobody has it.
    std::string OwnerOf(std::string_view skill);

    /// The missions of the first pass through the campaign, in order: level 1 is the first.
    std::vector<Json> FirstPass();
    /// How many missions take turns once the first pass is over.
    int RepeatedMissions();

    /// The items of a JSON array; none for anything else, such as a member that is not there.
    static const std::vector<Json>& ItemsOf(const Json& list);
    /// "club" for "club_preset", as a test's name.
    static std::string KindName(const std::string& preset);

private:
    std::vector<std::string> Roster();
    bool Carries(const std::string& preset, std::string_view skill);
    const Json& Missions();

    std::unique_ptr<ContentLibrary> _own;
    ContentLibrary& _library;
};

} // namespace korvath
