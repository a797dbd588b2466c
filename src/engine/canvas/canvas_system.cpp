#include "engine/canvas/canvas_system.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/button.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/overlays.h"

namespace korvath {
namespace {

/// A canvas inside another has a turn of its own.
bool BelongsToParentCanvas(const SceneObject& child) {
    return child.IsActiveSelf() && !child.Get<Canvas>();
}

int DepthOf(const SceneObject& object) {
    return object.Parent() ? DepthOf(*object.Parent()) + 1 : 0;
}

void DrawTree(const SceneObject& object, DrawList2D& list, CanvasPaint paint) {
    std::vector<CanvasElement*> elements;
    for (Component* component : object.Components()) {
        auto* element = dynamic_cast<CanvasElement*>(component);
        if (element && element->IsActiveAndEnabled()) {
            element->Affect(paint);
            elements.push_back(element);
        }
    }
    if (paint.tint.a <= 0.0f) {
        return;
    }
    if (!elements.empty()) {
        const Rect area = RectTransform::RectOf(object);
        for (CanvasElement* element : elements) {
            try {
                element->Draw(list, paint, area);
            } catch (const std::exception& exception) {
                // It would only fail again in every frame.
                Log::Exception(exception, object.Path());
                element->SetEnabled(false);
            }
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (BelongsToParentCanvas(object.Child(i))) {
            DrawTree(object.Child(i), list, paint);
        }
    }
}

bool Covers(const SceneObject& object, Vec2 position) {
    const Vec3 local = object.InverseTransformPoint(Vec3(position, object.Position().z));
    const Vec3 scale = object.WorldScale();
    return scale.x * scale.y != 0.0f && RectTransform::RectOf(object).Contains(Vec2(local));
}

/// The parts that a type of component can play for the pointer.
enum PointerRole : std::uint8_t {
    CanvasRole = 1,
    GroupRole = 2,
    MaskRole = 4,
    GraphicRole = 8,
    HandlerRole = 16,
};

/// Learned once for each type: a hit test meets every component of every object it passes.
std::uint8_t RoleOf(Component& component) {
    // An interface is made of a few types of component, which a small table in front of the map
    // answers for at once.
    struct Recent {
        const std::type_info* type = nullptr;
        std::uint8_t role = 0;
    };
    static std::array<Recent, 64> recent;
    const std::type_info* const type = &typeid(component);
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
    if (slot.type == type) {
        return slot.role;
    }
    static std::unordered_map<const std::type_info*, std::uint8_t> known;
    const auto [entry, isNew] = known.try_emplace(type, 0);
    if (isNew) {
        Component* const any = &component;
        entry->second =
            (ComponentAs<Canvas>(any) ? CanvasRole : 0) |
            (ComponentAs<CanvasGroup>(any) ? GroupRole : 0) |
            (ComponentAs<RectMask>(any) ? MaskRole : 0) |
            (ComponentAs<Graphic>(any) ? GraphicRole : 0) |
            (ComponentAs<IPressHandler>(any) || ComponentAs<IDragHandler>(any) ? HandlerRole : 0);
    }
    slot = {type, entry->second};
    return entry->second;
}

/// What an object's components make of it, for the pointer.
struct PointerSense {
    bool isCanvas = false;      ///< It takes its own turn.
    bool passesThrough = false; ///< Its first canvas group lets the pointer through.
    bool masks = false;
    bool stops = false; ///< An enabled handler, or graphic that blocks the pointer, is on it.
};

PointerSense SenseOf(const SceneObject& object) {
    PointerSense sense;
    bool grouped = false;
    for (Component* component : object.Components()) {
        const std::uint8_t role = RoleOf(*component);
        if (role == 0) {
            continue;
        }
        sense.isCanvas |= (role & CanvasRole) != 0;
        sense.masks |= (role & MaskRole) != 0;
        if ((role & GroupRole) != 0 && !std::exchange(grouped, true)) {
            sense.passesThrough = !static_cast<const CanvasGroup*>(component)->blocksPointer;
        }
        if (!sense.stops && component->IsActiveAndEnabled()) {
            sense.stops = (role & HandlerRole) != 0 ||
                          ((role & GraphicRole) != 0 &&
                           static_cast<const Graphic*>(component)->blocksPointer);
        }
    }
    return sense;
}

SceneObject* HitTree(SceneObject& object, const PointerSense& sense, Vec2 position) {
    if (sense.passesThrough || (sense.masks && !Covers(object, position))) {
        return nullptr;
    }
    for (int i = object.ChildCount() - 1; i >= 0; --i) {
        SceneObject& child = object.Child(i);
        if (!child.IsActiveSelf()) {
            continue;
        }
        // A canvas inside another has a turn of its own.
        const PointerSense childSense = SenseOf(child);
        if (childSense.isCanvas) {
            continue;
        }
        if (SceneObject* hit = HitTree(child, childSense, position)) {
            return hit;
        }
    }
    return sense.stops && Covers(object, position) ? &object : nullptr;
}

SceneObject* FindInTree(SceneObject& object, std::string_view name) {
    const std::size_t slash = name.find('/');
    const bool matches = object.Name() == name.substr(0, slash);
    if (matches && slash == name.npos) {
        return &object;
    }
    for (int i = object.ChildCount() - 1; i >= 0; --i) {
        SceneObject& child = object.Child(i);
        if (!child.IsActiveSelf() || child.IsBeingDestroyed()) {
            continue;
        }
        if (SceneObject* found = FindInTree(child, matches ? name.substr(slash + 1) : name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

CanvasSystem::CanvasSystem() {
    // Input must take its turn in the frame ahead of the router.
    Engine::Get<Input>();
    Engine& engine = Engine::Current();
    _hooks += engine.OnPhase(FramePhase::Input, [this] { _router.RouteFrame(); });
    _hooks += engine.OnPhase(FramePhase::Layout, [this] { Arrange(false); });
    _hooks += Engine::Get<Overlays>().DrawInterface.Subscribe([this](auto& list) { Draw(list); });
}

void CanvasSystem::UpdateLayouts() {
    Arrange(true);
}

void CanvasSystem::Arrange(bool everything) {
    if (!everything && std::ranges::none_of(_layouts, &LayoutController::IsDirty,
                                            &Handle<LayoutController>::Get)) {
        return;
    }
    // Outer before inner, and on one object the fitter before the group. Widths come first because
    // the height of a wrapped text depends on them. A layout that one later in the pass disturbs
    // is due again: along the heights in this frame, and along the widths in the next, as when
    // every layout ran in every frame.
    std::vector<std::pair<int, Handle<LayoutController>>> ordered;
    for (const Handle<LayoutController>& controller : _layouts) {
        const int turn = ComponentAs<LayoutGroup>(controller.Get()) ? 1 : 0;
        ordered.emplace_back(2 * DepthOf(controller->Object()) + turn, controller);
    }
    std::ranges::stable_sort(ordered, {}, [](const auto& entry) { return entry.first; });
    for (const UiAxis axis : {HorizontalAxis, VerticalAxis}) {
        for (const auto& [rank, controller] : ordered) {
            if (controller && (controller->TakeDirty(axis) || everything)) {
                controller->Arrange(axis);
            }
        }
    }
}

void CanvasSystem::Draw(DrawList2D& list) const {
    for (const Handle<Canvas>& canvas : BottomToTop()) {
        if (const std::optional<Mat4> toScreen = canvas->WorldToScreen()) {
            CanvasPaint paint;
            paint.worldToScreen = *toScreen;
            DrawTree(canvas->Object(), list, paint);
        }
    }
    list.SetTransform(Mat4(1.0f));
    list.SetClip(std::nullopt);
    list.SetGrayscale(0.0f);
}

Handle<SceneObject> CanvasSystem::HitTest(Vec2 position) const {
    // The bot asks this every frame, so the canvases are put in order in a list kept for it, as
    // BottomToTop would order them.
    std::vector<Canvas*>& canvases = _hitOrder;
    canvases.clear();
    for (const Handle<Canvas>& canvas : _canvases) {
        auto place = canvases.end();
        while (place != canvases.begin() && (*(place - 1))->sortingOrder > canvas->sortingOrder) {
            --place;
        }
        canvases.insert(place, canvas.Get());
    }
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        SceneObject& root = (*canvas)->Object();
        if (SceneObject* hit =
                (*canvas)->inWorld ? nullptr : HitTree(root, SenseOf(root), position)) {
            return hit;
        }
    }
    return nullptr;
}

Handle<SceneObject> CanvasSystem::FindWidget(std::string_view name) const {
    const std::vector<Handle<Canvas>> canvases = BottomToTop();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (SceneObject* found = FindInTree((*canvas)->Object(), name)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<Vec2> CanvasSystem::TapPoint(const SceneObject& widget) const {
    const Vec2 centre = RectTransform::WorldRectOf(widget).Center();
    const Handle<SceneObject> hit = HitTest(centre);
    if (!hit || !hit->IsInside(widget) ||
        !widget.GetInParent<Canvas>()->PixelRect().Contains(centre)) {
        return std::nullopt;
    }
    const Handle<Control> control = hit->Get<Control>();
    return control && !control->CanInteract() ? std::nullopt : std::optional(centre);
}

void CanvasSystem::Add(Canvas& canvas) {
    _canvases.emplace_back(canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

void CanvasSystem::Add(LayoutController& controller) {
    _layouts.emplace_back(controller);
}

void CanvasSystem::Remove(LayoutController& controller) {
    std::erase(_layouts, &controller);
}

void CanvasSystem::MarkLayouts(const SceneObject& object, LayoutReach reach) {
    const SceneObject* parent = object.Parent().Get();
    for (const Handle<LayoutController>& controller : _layouts) {
        const SceneObject& on = controller->Object();
        const bool reached = reach == LayoutReach::Parent
                                 ? &on == parent
                                 : object.IsInside(on) || (reach == LayoutReach::AroundAndBelow &&
                                                           on.IsInside(object));
        if (reached) {
            controller->SetDirty();
        }
    }
}

std::vector<Handle<Canvas>> CanvasSystem::BottomToTop() const {
    std::vector<Handle<Canvas>> canvases = _canvases;
    std::ranges::stable_sort(canvases, {}, [](const auto& canvas) { return canvas->sortingOrder; });
    return canvases;
}

} // namespace korvath
