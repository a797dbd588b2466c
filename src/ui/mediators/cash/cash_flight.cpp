/*
 * Start sends cash from a point on screen to the counter through the resource popup, and each
 * share that lands is added to the displayed amount.
 */
#include "ui/mediators/cash/cash_flight.h"

#include "metagame/core/resources.h"
#include "metagame/services/inventory_service.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/cash/move_resource_popup.h"
#include "ui/views/style/view_anchors.h"

namespace korvath {

void CashFlight::Start(Handle<SceneObject> source, int amount, const Sprite& icon) const {
    const Handle<SceneObject> counter = _anchors.Get(Cash());
    if (!counter || !source) {
        _displayedCash.Reset();
        return;
    }
    // The callbacks run after Start has returned, so they capture this handle and not the
    // CashFlight itself.
    const Handle<IInventoryDecorator> displayed = &_displayedCash;
    _popups.Get<MoveResourcePopupViewModel>()->MoveResources.Execute(
        {.resourceIcon = icon, .sourcePoint = source, .targetPoint = counter, .amount = amount},
        [displayed](int share) { displayed->AddCash(share); }, [displayed] { displayed->Reset(); });
}

} // namespace korvath
