#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/scene_object.h"

namespace korvath {

class Camera;
class Canvas;
class LayoutGroup;
class RectTransform;

class UIUtils {
public:
    /// In pixels, as it was when first asked for.
    static Vec2 ScreenCenter();
    /// The rectangle's world position plus half its size delta.
    static Vec3 GetCenterPosition(const RectTransform& rect);
    static void Redraw(LayoutGroup& group);
};

class UiUtility {
public:
    /// Lays the group out now, even while it is inactive.
    static void RefreshLayoutGroup(LayoutGroup& item);
    /// Where a point of the scene lies on the canvas, in the canvas's world space. z is 1 in front
    /// of the camera and -1 behind it. Without a canvas or a camera: a point far off screen.
    static Vec3 WorldToUISpace(Handle<Canvas> parentCanvas, Vec3 worldPos, Handle<Camera> cam);
};

/// Wraps text in the tags that labels understand.
class StyledText {
public:
    /// The colour's alpha is dropped.
    static std::string SetColor(std::string_view str, Color clr);
    static std::string SetSize(std::string_view str, int size);
    static std::string Italic(std::string_view str);
    static std::string Bold(std::string_view str);
};

class SceneObjectsUtility {
public:
    /// Last among its siblings, and so drawn on top.
    static void UpOnHierarchy(SceneObject& obj);
    static void DownOnHierarchy(SceneObject& obj) { obj.SetSiblingIndex(0); }
    static void UnderTargetOnHierarchy(SceneObject& obj, const SceneObject& target);
    /// Destroys its children at the end of the frame.
    static SceneObject& Clear(SceneObject& parent);

    /// `field` when it is set, or else the owner's `T`.
    template <class T>
    static Handle<T> InitComponent(const SceneObject& owner, Handle<T> field) {
        return field ? field : owner.Get<T>();
    }
    template <class T>
    static Handle<T> InitComponentInChild(const SceneObject& owner, Handle<T> field) {
        return field ? field : owner.GetInChildren<T>();
    }
};

} // namespace korvath
