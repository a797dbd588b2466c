/*
 * Declares the read-only interface that supplies the roulette's speed.
 */
#pragma once

namespace korvath {

class IRouletteConfiguration {
public:
    virtual ~IRouletteConfiguration() = default;

    virtual float Speed() const = 0;
};

} // namespace korvath
