#pragma once

#include "ui/bindings/view_base.h"

namespace korvath {

struct ProcessingButtonViewModel final : ComponentViewModelBase {
    ReactiveProperty<bool> IsProcessing;
    ReactiveProperty<Handle<SceneObject>> ViewTransform; ///< Written by the view.
    ActionCommand Click;
};

/// A button that shows a spinner in place of its caption while it is busy.
class ProcessingButtonView final : public ComponentViewBase<ProcessingButtonViewModel> {
private:
    KORVATH_REFLECTED;

    void OnBind() override;
    void OnDisable() override { SetProcessing(false); }
    void SetProcessing(bool processing) const;

    Handle<Button> _button; ///< Absent when the window passes the tap on by itself.
    Handle<SceneObject> _buttonContentRoot;
    Handle<SceneObject> _processingRoot;
};

} // namespace korvath
