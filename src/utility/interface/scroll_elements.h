#pragma once

#include "utility/interface/scroll_controller.h"

namespace korvath {

/// An item with nothing in it.
struct ScrollElementData {};

/// An element that is clicked through the first button below it.
class ScrollElementButtonController : public IElement {
public:
    void Init(const std::any& data) override;
};

class ScrollElementExampleController final : public IElement {};

/// Fills a carousel with empty items, to try it out.
class ScrollExampleInitializer final : public Component {
public:
    Handle<AbstractScroll> scroll;
    int elements = 2; ///< Fewer count as 2.
    bool autoInit = false;

    void Init() const;

private:
    void OnStart() override;
};

} // namespace korvath
