#pragma once

#include "engine/canvas/pointer_handlers.h"
#include "engine/scene/component.h"

namespace korvath {

/// Opens the link of its object's label that is clicked, if it is an http or https address.
class OpenHyperlink final : public Component, public IPressHandler {
public:
    void OnPointerClick(const UiPointer& pointer) override;
};

} // namespace korvath
