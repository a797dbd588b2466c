#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/handle.h"

namespace korvath {

class IInventoryDecorator;
class IPopupProvider;
class IViewAnchorProviderService;
class SceneObject;

/// Shows cash that the player has already been given flying to the counter, which rises as it
/// lands. With no counter on screen nothing flies, and the displayed amount catches up at once.
class CashFlight {
public:
    CashFlight(IPopupProvider& popups, IViewAnchorProviderService& anchors,
               IInventoryDecorator& displayedCash)
        : _popups(popups), _anchors(anchors), _displayedCash(displayedCash) {}

    void Start(Handle<SceneObject> source, int amount, const Sprite& icon) const;

private:
    IPopupProvider& _popups;
    IViewAnchorProviderService& _anchors;
    IInventoryDecorator& _displayedCash;
};

} // namespace korvath
