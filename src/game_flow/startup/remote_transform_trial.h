#pragma once

#include <string>

namespace korvath {

/// A start that plays with a remote transform is on trial until it reaches its first fight. When
/// one never got there, however it ended, the next start drops the kept transform. When the next
/// start with the same text does not get there either, the text is refused should the server serve
/// it again, so that the shipped configuration plays; another text from the server is tried
/// afresh. A player who closes the game early once so costs nothing.
class RemoteTransformTrial {
public:
    /// Before the remote configuration is loaded: the verdict on the last start.
    static void JudgeLastStart();
    /// Once the configuration has been made with `transformation`. Written at once, as a start
    /// that it stops may end before the next save.
    static void Begin(const std::string& transformation);
    /// At the first fight.
    static void Pass();
};

} // namespace korvath
