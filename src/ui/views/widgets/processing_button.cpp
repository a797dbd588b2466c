/*
 * Connects a button to its model: binding publishes the view's object and wires the click, and the
 * busy flag swaps two roots.
 */
#include "ui/views/widgets/processing_button.h"

#include "engine/canvas/widgets/button.h"
#include "ui/bindings/describe_bindings.h"

namespace korvath {

void ProcessingButtonView::OnBind() {
    ViewModel().ViewTransform.SetValue(Object());
    Wire(_button, ViewModel().Click);
}

// One root is active exactly when the other is not. OnDisable passes false, which puts the content
// back.
void ProcessingButtonView::SetProcessing(bool processing) const {
    _buttonContentRoot->SetActive(!processing);
    _processingRoot->SetActive(processing);
}

KORVATH_DESCRIBE(ProcessingButtonViewModel) {
    Bindings(type).Data("IsProcessing", &Self::IsProcessing);
}

KORVATH_DESCRIBE(ProcessingButtonView) {
    type.Field("button", &Self::_button)
        .Field("buttonContentRoot", &Self::_buttonContentRoot)
        .Field("processingRoot", &Self::_processingRoot)
        .Setter("IsProcessing", &Self::SetProcessing);
}

} // namespace korvath
