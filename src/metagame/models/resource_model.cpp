/*
 * Resources move in and out of an inventory here, and prices are paid by way of that. The price
 * model first reduces a price to one total for each resource, then asks the resource model whether
 * each total can be taken, and only then takes them. Cash that passes through the resource model
 * is also reported to the statistics, so payments are counted without the price model knowing of
 * it. Changing an inventory entry directly would bypass that count.
 */
#include "metagame/models/resource_model.h"

#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "metagame/core/assert_utils.h"
#include "metagame/services/stats_providers.h"

namespace korvath {
namespace {

class ResourceModel final : public IResourceModel {
public:
    explicit ResourceModel(IInternalStatsProvider& internalStatsProvider)
        : _stats(internalStatsProvider) {}

    void AddResource(Inventory inventory, const IResource& resource) override {
        // Read before the entry changes, because `resource` may be that very entry and its amount
        // would then be the new one. The statistics are told last, so an addition that throws is
        // not counted.
        const int amount = resource.Amount();
        EntryOf(inventory, resource).Add(resource);
        if (typeid(resource) == typeid(Cash)) {
            _stats.IncrementCumulativeIncome(amount);
        }
    }

    void TakeResource(Inventory inventory, const IResource& resource) override {
        if (!CanTakeResource(inventory, resource)) {
            throw InvalidOperationError("The resource can't be taken now");
        }
        // When an entry of 50 is passed in to empty itself, reading the amount after the
        // subtraction would count an expense of 0 instead of 50.
        const int amount = resource.Amount();
        EntryOf(inventory, resource).Subtract(resource);
        if (typeid(resource) == typeid(Cash)) {
            _stats.IncrementCumulativeExpense(amount);
        }
    }

    bool CanTakeResource(Inventory inventory, const IResource& resource) const override {
        const std::optional<int> held = inventory.AmountOf(resource);
        // Holding exactly the amount is enough: 50 held covers 50. When the inventory gives no
        // amount the answer is no, whereas GetResourceAmount throws.
        return held && *held >= resource.Amount();
    }

    int GetResourceAmount(Inventory inventory, const IResource& resourceIdentity) const override {
        return EntryOf(inventory, resourceIdentity).Amount();
    }

private:
    static Resource& EntryOf(Inventory inventory, const IResource& resource) {
        if (Resource* entry = inventory.EntryOf(resource)) {
            return *entry;
        }
        throw std::logic_error(
            fmt::format("The resource type {} is not supported", ReadableName(typeid(resource))));
    }

    IInternalStatsProvider& _stats;
};

class PriceModel final : public IPriceModel {
public:
    explicit PriceModel(IResourceModel& resourceModel) : _resources(resourceModel) {}

    bool CanPayPrice(Inventory inventory, const IPrice& price) const override {
        // Asking about totals matters when a price repeats a resource: with 100 held, two parts of
        // 60 would each pass, but their total of 120 does not. An empty list passes.
        return std::ranges::all_of(Totals(price), [&](const std::shared_ptr<IResource>& total) {
            return _resources.CanTakeResource(inventory, *total);
        });
    }

    void PayPrice(Inventory inventory, const IPrice& price) override {
        // Everything is checked before the first resource is taken, since nothing here puts back
        // what was taken if a later one falls short.
        RequireAffordable(inventory, price);
        for (const std::shared_ptr<IResource>& total : Totals(price)) {
            _resources.TakeResource(inventory, *total);
        }
    }

private:
    /// What the price takes from an inventory, each resource once even if the price repeats it.
    static std::vector<std::shared_ptr<IResource>> Totals(const IPrice& price) {
        if (dynamic_cast<const InAppPurchasePrice*>(&price)) {
            return {};
        }
        const auto* resourcePrice = dynamic_cast<const ResourcePrice*>(&price);
        // An unknown kind of price throws even from CanPayPrice, rather than counting as one that
        // can't be paid.
        if (!resourcePrice) {
            throw std::logic_error(
                fmt::format("The price type {} is not supported", ReadableName(typeid(price))));
        }
        std::vector<std::shared_ptr<IResource>> totals;
        for (const std::shared_ptr<IResource>& resource : resourcePrice->Resources()) {
            // Quadratic, but it keeps the order in which resources first appear. Parts of 60, 5
            // and 40, where the first and last match, become 100 and 5.
            const auto same = std::ranges::find_if(
                totals, [&](const auto& total) { return total->IsMatch(*resource); });
            if (same == totals.end()) {
                totals.push_back(resource);
            } else {
                *same = Resource::Add(**same, *resource);
            }
        }
        return totals;
    }

    IResourceModel& _resources;
};

} // namespace

void IPriceModel::RequireAffordable(Inventory inventory, const IPrice& price) const {
    if (!CanPayPrice(inventory, price)) {
        throw InvalidOperationError("Can't pay provided price now");
    }
}

void BindResourceModels(Container& container) {
    container.Bind<IResourceModel, ResourceModel>();
    container.Bind<IPriceModel, PriceModel>();
}

} // namespace korvath
