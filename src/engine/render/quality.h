#pragma once

namespace korvath {

enum class GraphicsPreset { Low, Medium, High };

/// How much the renderer may spend: `Engine::Get<GraphicsQuality>()`. Changes show in the next
/// frame.
struct GraphicsQuality {
    GraphicsPreset preset = GraphicsPreset::High;
    /// Whether Low may draw the view smaller than the window. Off where the pictures themselves are
    /// what is made, such as the skills' recorded previews, which every preset shows.
    bool mayShrinkView = true;

    /// Figures and props cast true shadows, and blob shadows are not drawn.
    bool HasMovingShadows() const { return preset == GraphicsPreset::High; }
    bool HasLamps() const { return preset != GraphicsPreset::Low; }
    bool SmoothsEdges() const { return preset != GraphicsPreset::Low; }
    /// The share of the window's width and of its height at which the main camera's view is drawn,
    /// before it is stretched over the window. The interface is drawn at the window's own size.
    float ViewScale() const { return preset == GraphicsPreset::Low && mayShrinkView ? 0.7f : 1.0f; }
    /// Scales the distances at which small scenery disappears.
    float DetailRange() const {
        constexpr float Ranges[] = {0.6f, 0.85f, 1.0f};
        return Ranges[static_cast<int>(preset)];
    }
};

} // namespace korvath
