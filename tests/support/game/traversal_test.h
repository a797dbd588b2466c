#pragma once

#include "movement/web_points/web_position_provider.h"
#include "support/game/arena_test.h"
#include "units/body/unit_body.h"
#include "units/contracts/unit_movement.h"
#include "units/unit_state/unit_state.h"

namespace korvath {

/// The arena, with what it takes to follow a hero on the move.
class TraversalTest : public ArenaTest {
public:
    /// The hero's movement state, without "MovementState".
    std::string State() const;
    [[nodiscard]] bool RunUntilState(const std::string& state, float timeoutSeconds = 5.0f);
    /// Puts the hero there, at rest and facing +z.
    void Place(Vec3 position);
    /// Turns the game camera to that heading in degrees, and lets it settle.
    void Look(float heading);
    /// Whether the middle of the hero's body is inside something of those layers: the mark of a
    /// hero buried in a wall, a ledge or the ground.
    bool IsBuriedIn(const QueryFilter& solids) const;

    /// A fixed handle, which the scanner is switched on to find for `seeker`.
    static void AddZipPoint(Vec3 position, IUnit& seeker);
    /// Two rows of 60 m towers along +z, 26 m apart, with side streets.
    static void AddAvenue(float length);
    /// Lets strands hang from the open air up to that height.
    static void AddSwingVolume(float height);
    static IWebPositionProvider& WebPoints() { return Resolve<IWebPositionProvider>(); }
};

} // namespace korvath
