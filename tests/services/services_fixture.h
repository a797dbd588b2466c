#pragma once

#include "engine/reflection/json.h"
#include "services/remote/remote_data_service.h"
#include "services/sdk/services_settings.h"
#include "support/game/metagame_test.h"

namespace korvath {

/// The services and their local back ends, over the metagame of MetagameTest.
class ServicesTest : public MetagameTest {
protected:
    void Install(Container& container) override;

    /// Launches, connects to the app platform and begins to load the remote data.
    Task<DataLoadResult> BeginStartUp();
    /// The whole of start-up with no remote address, and a new game.
    void StartGame();
    /// Steps, giving other threads real time to work, until `condition` holds.
    void WaitFor(const std::function<bool()>& condition);

    /// The lines of a report file; with `event`, only the data of those events.
    std::vector<Json> Reports(const std::string& file, const std::string& event = {});

    std::string remoteUrl;
};

} // namespace korvath
