/*
 * Turns wishes about keys and pointer into input events. Key changes go out at once, while timed
 * releases and gesture events wait in queues that Advance works through frame by frame. The record
 * of held keys keeps a repeated wish from sending a second event.
 */
#include "hands.h"

#include "engine/core/engine.h"

namespace korvath {

void Hands::SetKey(Key key, bool down) {
    if (IsDown(key) != down) {
        _down[static_cast<std::size_t>(key)] = down;
        Engine::Get<Input>().SendKey(key, down);
    }
}

void Hands::SteerTowards(Vec3 direction, Vec2 look, Key up, Key down, Key right, Key left) {
    // Within an eighth of a turn of a key's own way, that key is held.
    constexpr float EighthTurnSine = 0.38f;
    const Vec3 way = Length(direction) > 0.0f ? Normalized(Horizontal(direction)) : Vec3();
    const float ahead = way.x * look.x + way.z * look.y;
    // With look (0, 1) and a direction along +x, ahead is 0 and aside 1, so just the right key is
    // held.
    const float aside = way.x * look.y - way.z * look.x;
    SetKey(up, ahead > EighthTurnSine);
    SetKey(down, ahead < -EighthTurnSine);
    SetKey(right, aside > EighthTurnSine);
    SetKey(left, aside < -EighthTurnSine);
}

void Hands::Press(Key key, int frames) {
    if (!IsDown(key)) {
        SetKey(key, true);
        _framesLeft.emplace_back(key, frames);
    }
}

void Hands::ReleaseKeys() {
    // Otherwise an old countdown could release a key pressed again later.
    _framesLeft.clear();
    for (std::size_t key = 0; key < KeyCount; ++key) {
        SetKey(static_cast<Key>(key), false);
    }
}

void Hands::Drag(Vec2 from, Vec2 to, int frames) {
    _gesture.push_back({.phase = PointerPhase::Down, .position = from});
    for (int frame = 1; frame <= frames; ++frame) {
        _gesture.push_back({.phase = PointerPhase::Move,
                            .position = from + (to - from) * (float(frame) / float(frames))});
    }
    _gesture.push_back({.phase = PointerPhase::Up, .position = to});
}

void Hands::Advance() {
    // A count of 2 goes to 1, 0, then -1, so the release precedes the third frame.
    for (auto& [key, frames] : _framesLeft) {
        if (--frames < 0) {
            SetKey(key, false);
        }
    }
    std::erase_if(_framesLeft, [](const auto& held) { return held.second < 0; });
    if (IsPointing()) {
        Engine::Get<Input>().SendPointer(_gesture.front());
        _gesture.pop_front();
    }
}

} // namespace korvath
