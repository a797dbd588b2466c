#pragma once

#include <string>
#include <vector>

namespace korvath {

struct PlaceholderAdSettings {
    float loadSeconds = 0.5f;
    float interstitialSeconds = 2.0f;
    float rewardedSeconds = 3.0f;
    std::vector<std::string> unitsWithNoFill; ///< Loading these ad units fails.
    bool failsToDisplay = false;
};

/// How the back ends behave: the asset "services_settings". The bound object is a copy, which may
/// be changed while the game runs.
struct ServicesSettings {
    /// What the game is told about the network. Nothing probes it.
    bool isOnline = true;
    /// When off, a stand-in answers for the remote configuration.
    bool BuildLoadRemoteData = true;
    /// Answers with one JSON object of keys and values. When empty, nothing leaves the machine.
    std::string remoteConfigUrl;
    PlaceholderAdSettings ads;
};

/// How often the game has been started on this installation. Making one counts a start.
class SessionCounter {
public:
    SessionCounter();

    std::int64_t Count() const { return _count; }
    bool IsFirst() const { return _count == 1; }

private:
    std::int64_t _count;
};

} // namespace korvath
