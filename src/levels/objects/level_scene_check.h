#pragma once

#include "engine/scene/component.h"

namespace korvath {

class SpawnPoint;

/// Checks, as its scene starts, what the game's rules take for granted about a place where levels
/// are played, and logs each lack as an error. Put it on the root of the scenery.
class LevelSceneCheck final : public Component {
public:
    std::vector<std::string> FindFaults() const;

private:
    void OnStart() override;
};

} // namespace korvath
