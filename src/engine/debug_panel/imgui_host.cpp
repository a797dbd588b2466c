/*
 * Bridges Dear ImGui and the engine in both directions. Input callbacks queue pointer events and
 * mark keys between frames; BeginFrame feeds them to ImGui together with the screen size and typed
 * text, and EndFrame finishes the layout, which Draw turns into engine triangles when the overlay
 * is drawn. The ImGui context lives as long as the host, and each BeginFrame needs its EndFrame
 * before the next. Heights are flipped between the two, since they count y from opposite edges.
 */
#include "engine/debug_panel/imgui_host.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/overlays.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <imgui.h>
#include <imgui_internal.h>

namespace korvath {
namespace {

constexpr std::pair<ImGuiKey, Key> EditingKeys[] = {{ImGuiKey_Tab, Key::Tab},
                                                    {ImGuiKey_LeftArrow, Key::LeftArrow},
                                                    {ImGuiKey_RightArrow, Key::RightArrow},
                                                    {ImGuiKey_Home, Key::Home},
                                                    {ImGuiKey_End, Key::End},
                                                    {ImGuiKey_Delete, Key::Delete},
                                                    {ImGuiKey_Backspace, Key::Backspace},
                                                    {ImGuiKey_Enter, Key::Return},
                                                    {ImGuiKey_Escape, Key::Escape}};

/// Its y runs down the screen, and ours up.
Vec2 Flipped(float x, float y) {
    return {x, Engine::Get<Screen>().Size().y - y};
}

Vertex2D Converted(const ImDrawVert& vertex) {
    const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
    return {Flipped(vertex.pos.x, vertex.pos.y),
            {vertex.uv.x, vertex.uv.y},
            {color.x, color.y, color.z, color.w}};
}

} // namespace

ImGuiHost::ImGuiHost() : _context(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    for (const auto& [theirs, ours] : EditingKeys) {
        // KeyMap lets KeysDown be indexed by the engine's own key numbers, as TakeKey does.
        io.KeyMap[theirs] = static_cast<int>(ours);
    }

    // 720 is the reference height: 1080 gives scale 1.5 and a 19.5 pixel font, while a lower
    // screen keeps scale 1.
    const float scale = std::max(Engine::Get<Screen>().Size().y / 720.0f, 1.0f);
    ImFontConfig font;
    font.SizePixels = 13.0f * scale;
    io.Fonts->AddFontDefault(&font);
    ImGui::GetStyle().FramePadding = {6.0f, 5.0f};
    // Comes after FramePadding is set, so that the padding grows too.
    ImGui::GetStyle().ScaleAllSizes(scale);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    _font = std::make_unique<Texture>(width, height);
    _font->Update({pixels, _font->Pixels().size()});

    Engine::Get<Input>().interceptPointer = std::bind_front(&ImGuiHost::TakePointer, this);
    Engine::Get<Input>().interceptKey = std::bind_front(&ImGuiHost::TakeKey, this);
    _drawing =
        Engine::Get<Overlays>().DrawDebugPanel.Subscribe([this](DrawList2D& list) { Draw(list); });
}

ImGuiHost::~ImGuiHost() {
    // Find, because the input may already be gone; if it is not, its callbacks hold this host and
    // must be cleared.
    if (Input* input = Engine::Find<Input>()) {
        input->interceptPointer = nullptr;
        input->interceptKey = nullptr;
    }
    ImGui::DestroyContext(_context);
}

void ImGuiHost::BeginFrame() {
    const Input& input = Engine::Get<Input>();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {Engine::Get<Screen>().Size().x, Engine::Get<Screen>().Size().y};
    // Real time keeps the panel responsive while the game is paused, and ImGui asserts on a delta
    // of 0 once it is running.
    io.DeltaTime = std::max(Time::RealDelta(), 0.001f);
    io.MouseWheel = input.Scroll().y;
    io.AddInputCharactersUTF8(input.TypedText().c_str());
    while (!_pointerEvents.empty()) {
        const PointerEvent event = _pointerEvents.front();
        _pointerEvents.pop_front();
        const Vec2 position = Flipped(event.position.x, event.position.y);
        io.MousePos = {position.x, position.y};
        // Moves are drained together, but a press or release ends the loop: Move, Down, Up takes
        // two frames, with Up left for the second.
        if (event.phase != PointerPhase::Move) {
            io.MouseDown[0] = event.phase == PointerPhase::Down;
            break;
        }
    }
    ImGui::NewFrame();
}

void ImGuiHost::EndFrame() {
    ImGui::Render();
    // TakeKey records presses only, so they are cleared here once the frame has seen them.
    std::ranges::fill(ImGui::GetIO().KeysDown, false);
}

bool ImGuiHost::TakePointer(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down && !_heldPointer && IsOverAWindow(event.position)) {
        _heldPointer = event.id;
    }
    // Computed before a release clears the hold, so that the end of a press that began on a window
    // is claimed as well.
    const bool isOurs = _heldPointer == event.id;
    // It also hears of clicks elsewhere, which close its lists and end its typing.
    if (isOurs || !_heldPointer) {
        _pointerEvents.push_back(event);
    }
    if (isOurs && (event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel)) {
        _heldPointer.reset();
    }
    return isOurs;
}

bool ImGuiHost::TakeKey(Key key, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    // F1 goes through even while a text field has the focus, so that DebugPanel can still close
    // the panel.
    if (!down || key == Key::F1) {
        return false;
    }
    if (key == Key::MouseLeft || key == Key::MouseRight || key == Key::MouseMiddle) {
        return _heldPointer || io.WantCaptureMouse;
    }
    io.KeysDown[static_cast<int>(key)] = true;
    return io.WantTextInput;
}

bool ImGuiHost::IsOverAWindow(Vec2 position) const {
    const Vec2 point = Flipped(position.x, position.y);
    return std::ranges::any_of(_context->Windows, [&](const ImGuiWindow* window) {
        return window->Active && !window->Hidden && window->Rect().Contains({point.x, point.y});
    });
}

void ImGuiHost::Draw(DrawList2D& list) const {
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) {
        return;
    }
    for (const ImDrawList* layer :
         std::span(data->CmdLists, static_cast<std::size_t>(data->CmdListsCount))) {
        std::vector<Vertex2D> vertices;
        std::ranges::transform(layer->VtxBuffer, std::back_inserter(vertices), Converted);
        for (const ImDrawCmd& command : layer->CmdBuffer) {
            const ImVec4& clip = command.ClipRect;
            // ClipRect holds left, top, right and bottom: on a screen 720 high, (10, 20, 110, 70)
            // becomes the corners (10, 650) and (110, 700).
            list.SetClip(Rect::FromCorners(Flipped(clip.x, clip.w), Flipped(clip.z, clip.y)));
            const ImDrawIdx* first = layer->IdxBuffer.Data + command.IdxOffset;
            list.AddTriangles(vertices,
                              std::vector<std::uint32_t>(first, first + command.ElemCount),
                              _font.get());
        }
    }
}

} // namespace korvath
