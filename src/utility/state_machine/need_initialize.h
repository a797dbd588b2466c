#pragma once

namespace korvath {

/// Everything bound under this contract is initialized once at start-up, in binding order, as soon
/// as the saved game exists.
class INeedInitialize {
public:
    virtual ~INeedInitialize() = default;
    virtual void Initialize() = 0;
};

} // namespace korvath
