#pragma once

namespace korvath {

/// The music, which is silenced while an advertisement plays.
class IAdMusic {
public:
    virtual ~IAdMusic() = default;
    /// The player's setting.
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetPlayerEnabled(bool enabled) = 0;
};

} // namespace korvath
