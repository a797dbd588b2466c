#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace korvath {

class EngineTest;

/// Touches the interface as a player does, through pointer events. Every call steps one frame.
class Fingers {
public:
    explicit Fingers(EngineTest& test) : _test(test) {}

    void Down(Vec2 position, int finger = 0);
    void Move(Vec2 position, int finger = 0);
    void Up(Vec2 position, int finger = 0);
    void Tap(Vec2 position);
    /// Fails the test unless the widget is there and a tap can reach it.
    void Tap(std::string_view widget);

    /// The centre of the topmost active widget of that name. Throws when there is none.
    static Vec2 CentreOf(std::string_view widget);

private:
    EngineTest& _test;
};

} // namespace korvath
