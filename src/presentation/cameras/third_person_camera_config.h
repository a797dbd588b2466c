/*
 * Declares the orbit interface that a third-person camera reads, and an implementation that can
 * keep orbits in the preferences. Each getter and setter pairs a key with a field and leaves the
 * choice of source to TryGetOrbit and TrySetOrbit.
 */
#pragma once

#include "engine/camera/free_look_camera.h"

#include <array>

namespace korvath {

/// The three rings on which the game camera circles the hero.
class IThirdPersonCameraConfig {
public:
    virtual ~IThirdPersonCameraConfig() = default;

    virtual Orbit TopOrbit() const = 0;
    virtual Orbit MiddleOrbit() const = 0;
    virtual Orbit BottomOrbit() const = 0;
    virtual void SetTopOrbit(Orbit orbit) = 0;
    virtual void SetMiddleOrbit(Orbit orbit) = 0;
    virtual void SetBottomOrbit(Orbit orbit) = 0;
    // The order is top, middle, bottom, and whoever takes the array relies on it.
    std::array<Orbit, 3> Orbits() const { return {TopOrbit(), MiddleOrbit(), BottomOrbit()}; }
};

class ThirdPersonCameraConfig final : public IThirdPersonCameraConfig {
public:
    Orbit TopOrbit() const override { return TryGetOrbit("topOrbit", topOrbit); }
    Orbit MiddleOrbit() const override { return TryGetOrbit("middleOrbit", middleOrbit); }
    Orbit BottomOrbit() const override { return TryGetOrbit("bottomOrbit", bottomOrbit); }
    // The setter leaves the field topOrbit as it was, so the configured value remains the default
    // for later reads.
    void SetTopOrbit(Orbit orbit) override { TrySetOrbit("topOrbit", orbit); }
    void SetMiddleOrbit(Orbit orbit) override { TrySetOrbit("middleOrbit", orbit); }
    void SetBottomOrbit(Orbit orbit) override { TrySetOrbit("bottomOrbit", orbit); }

    /// The player's own orbits are kept in the preferences. Without this, the setters do nothing.
    bool LoadConfigsFromPrefs = false;
    Orbit topOrbit;
    Orbit middleOrbit;
    Orbit bottomOrbit;

private:
    Orbit TryGetOrbit(const std::string& orbitKey, Orbit configured) const;
    void TrySetOrbit(const std::string& orbitKey, Orbit orbit) const;
};

} // namespace korvath
