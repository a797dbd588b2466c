/*
 * Turns a snapshot of the panel's options into Dear ImGui widgets and carries out at most one
 * thing the tester asked for in that frame. Each Show overload draws one kind of control and
 * returns an empty Request unless it was used; ShowOptions and ShowPanel pass the result up to
 * DebugPanelView::Update. There it runs after EndFrame, when the snapshot is gone, so a Request
 * must hold its own copy of an option's callback.
 */
#include "engine/debug_panel/debug_panel_view.h"

#include "engine/core/log.h"
#include "engine/debug_panel/debug_panel.h"

#include <algorithm>
#include <fmt/format.h>
#include <imgui.h>

namespace korvath {
namespace {

using namespace debug_option;

constexpr ImGuiWindowFlags Pinned = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

/// What the tester asked for. It is done after the layout, as it may throw or change the options.
using Request = std::function<void()>;

Request Show(const char* name, const Button& button) {
    return ImGui::Button(name) ? button.press : Request();
}

Request Show(const char* name, const Flag& flag) {
    bool value = flag.get();
    // Checkbox has already flipped the local value when it returns true, so the setter gets the
    // new state.
    return ImGui::Checkbox(name, &value) ? Request(std::bind_front(flag.set, value)) : Request();
}

template <class T>
Request Show(const char* name, const Number<T>& number) {
    constexpr ImGuiDataType Type = std::is_same_v<T, int> ? ImGuiDataType_S32 : ImGuiDataType_Float;
    constexpr T Step = 1;
    T value = number.get();
    // Only max decides the widget: a number with min 0 and no max gets an input box, and typing -5
    // there calls the setter with 0 because of the clamp.
    const bool hasRange = number.max != std::numeric_limits<T>::max();
    const bool changed = hasRange
                             ? ImGui::SliderScalar(name, Type, &value, &number.min, &number.max)
                             : ImGui::InputScalar(name, Type, &value, &Step);
    return changed ? Request(std::bind_front(number.set, std::clamp(value, number.min, number.max)))
                   : Request();
}

Request Show(const char* name, const Choice& choice) {
    Request request;
    const std::string current = choice.get();
    if (ImGui::BeginCombo(name, current.c_str())) {
        for (const std::string& each : choice.names) {
            if (ImGui::Selectable(each.c_str(), each == current)) {
                request = std::bind_front(choice.set, each);
            }
        }
        ImGui::EndCombo();
    }
    return request;
}

Request Show(const char* name, const Display& display) {
    // The fixed format keeps a percent sign in the text from being read as a conversion.
    ImGui::LabelText(name, "%s", display.get().c_str());
    return {};
}

Request ShowOptions(const std::vector<DebugOption>& options, std::set<std::string>& open) {
    Request request;
    const std::string* category = nullptr;
    bool isOpen = false;
    for (const DebugOption& option : options) {
        // Relies on the options being sorted: a header is drawn wherever the category differs from
        // the one before.
        if (!category || *category != option.category) {
            category = &option.category;
            // The view is made anew at each showing; what was open opens again.
            ImGui::SetNextItemOpen(open.contains(*category), ImGuiCond_Once);
            isOpen = ImGui::CollapsingHeader(category->c_str());
            if (isOpen) {
                open.insert(*category);
            } else {
                open.erase(*category);
            }
        }
        if (!isOpen) {
            continue;
        }
        // ImGui hides what follows ## but counts it in the id, so "Reset" in "Audio" with sort 2
        // becomes "Reset##Audio2" and stays apart from a "Reset" in another category.
        const std::string label =
            fmt::format("{}##{}{}", option.name, option.category, option.sort);
        if (Request asked =
                std::visit([&](const auto& control) { return Show(label.c_str(), control); },
                           option.control)) {
            request = std::move(asked);
        }
    }
    return request;
}

Request ShowPanel(DebugPanel& panel) {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize({std::min(screen.x, ImGui::GetFontSize() * 36.0f), screen.y});
    bool staysOpen = true;
    ImGui::Begin("Debug options (F1)", &staysOpen, Pinned);
    ImGui::PushItemWidth(ImGui::GetFontSize() * 12.0f);
    const Request request = ShowOptions(panel.Options(), panel.openCategories);
    ImGui::PopItemWidth();
    ImGui::End();
    // Closing the window takes precedence over an option used in the same frame.
    return staysOpen ? request : [&panel] { panel.SetVisible(false); };
}

Request ShowEntryButton(DebugPanel& panel) {
    const int errors = panel.isErrorBadgeEnabled ? panel.UnseenErrors() : 0;
    // The pivot puts the window's bottom centre at the middle of the screen's lower edge.
    ImGui::SetNextWindowPos({ImGui::GetIO().DisplaySize.x * 0.5f, ImGui::GetIO().DisplaySize.y}, 0,
                            {0.5f, 1.0f});
    ImGui::Begin("Entry", nullptr,
                 Pinned | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize);
    const bool pressed = ImGui::Button("Debug");
    if (errors > 0) {
        ImGui::SameLine();
        ImGui::TextColored({1.0f, 0.3f, 0.25f, 1.0f}, "! %d", errors);
    }
    ImGui::End();
    return pressed ? Request([&panel] { panel.SetVisible(true); }) : Request();
}

} // namespace

void DebugPanelView::Update(DebugPanel& panel) {
    _host.BeginFrame();
    const Request request = panel.IsVisible() ? ShowPanel(panel) : ShowEntryButton(panel);
    _host.EndFrame();
    try {
        if (request) {
            request();
        }
    } catch (const std::exception& error) {
        // A standard exception from a callback ends here as a log entry, and the panel carries on
        // in the next frame.
        Log::Exception(error, "a debug option");
    }
}

} // namespace korvath
