#pragma once

/// The ground round a fight, as the moves that carry the hero through the air towards it see it: a
/// swing lets go over it and a flight is let down into it, rather than carry him on past it.
namespace korvath::fight_ground {

/// Metres round the fight's middle that are its ground. A move begun farther off, or one heading
/// for the middle, is brought down on it.
inline constexpr float Radius = 10.0f;
/// The fight counts as ahead within this many degrees of the way he is carried.
inline constexpr float AheadDegrees = 45.0f;
/// Within this many metres of the middle the fight is as good as reached: anything short of a way
/// straight aside counts as towards it, rather than carry him off round it.
inline constexpr float NearMetres = 20.0f;
inline constexpr float AheadDegreesWhenNear = 90.0f;

/// Whether a descent that carries him `reach` metres on, `degrees` off the way to the fight's
/// middle `distance` metres off, comes down in the fight.
inline bool DescentEndsInIt(float distance, float reach, float degrees) {
    const float ahead = distance < NearMetres ? AheadDegreesWhenNear : AheadDegrees;
    return distance < Radius || (distance < reach && degrees < ahead);
}

} // namespace korvath::fight_ground
