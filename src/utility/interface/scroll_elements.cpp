/*
 * Passes clicks on a child button to its scroll element and fills a scroll with empty items, by
 * hand or at start.
 */
#include "utility/interface/scroll_elements.h"

#include "engine/canvas/widgets/button.h"
#include "engine/reflection/describe.h"

namespace korvath {

void ScrollElementButtonController::Init(const std::any& /*data*/) {
    if (const Handle<Button> button = Object().GetInChildren<Button>()) {
        button->Clicked.Add(this, &IElement::Click);
    }
}

void ScrollExampleInitializer::Init() const {
    // Each slot holds its own ScrollElementData, so only the count matters: 5 gives five items,
    // while 0 or -3 gives two.
    scroll->InitScrollContainer(std::vector<std::any>(std::max(elements, 2), ScrollElementData{}));
}

void ScrollExampleInitializer::OnStart() {
    if (autoInit) {
        Init();
    }
}

KORVATH_DESCRIBE(ScrollElementData) {}
KORVATH_DESCRIBE(ScrollElementButtonController) {}
KORVATH_DESCRIBE(ScrollElementExampleController) {}

KORVATH_DESCRIBE(ScrollExampleInitializer) {
    type.Field("scroll", &Self::scroll)
        .Field("elements", &Self::elements)
        .Field("autoInit", &Self::autoInit);
}

} // namespace korvath
