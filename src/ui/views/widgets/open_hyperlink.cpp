/*
 * Turns a click on the object's own text label into opening the link under the pointer; where the
 * label has no link, nothing happens.
 */
#include "ui/views/widgets/open_hyperlink.h"

#include "engine/canvas/text/text_label.h"
#include "engine/core/engine.h"
#include "engine/platform/links.h"
#include "engine/reflection/describe.h"

namespace korvath {

void OpenHyperlink::OnPointerClick(const UiPointer& pointer) {
    if (const std::optional<std::string> link =
            Object().Get<TextLabel>()->LinkAt(pointer.position)) {
        Engine::Get<Links>().Open(*link);
    }
}

KORVATH_DESCRIBE(OpenHyperlink) {}

} // namespace korvath
