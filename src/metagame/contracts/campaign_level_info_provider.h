#pragma once

#include <memory>
#include <vector>

namespace korvath {

class IResource;

/// What the campaign asks about the level that has just been won.
class ICampaignLevelInfoProvider {
public:
    virtual ~ICampaignLevelInfoProvider() = default;
    virtual bool IsBoss() const = 0;
    virtual std::vector<std::shared_ptr<IResource>> GetLoot() const = 0;
};

} // namespace korvath
