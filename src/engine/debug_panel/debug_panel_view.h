#pragma once

#include "engine/debug_panel/imgui_host.h"

namespace korvath {

class DebugPanel;

/// Lays out the panel, or the button that opens it.
class DebugPanelView {
public:
    void Update(DebugPanel& panel);

private:
    ImGuiHost _host;
};

} // namespace korvath
