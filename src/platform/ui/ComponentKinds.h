#pragma once

// Internal to the UI: which of the UI's roles a component plays, looked up by its concrete type.
//
// Every frame the UI asks of each component on each widget whether it is a Graphic, a CanvasGroup, a
// layout group and so on, several times over. A dynamic_cast that fails walks the type's bases, and
// libstdc++ compares type names as strings on the way, so those questions used to cost more than
// the rest of the frame's UI work. The answer depends on the concrete type alone, so it is worked
// out once per type and remembered.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class IDragHandler;
class IPointerClickHandler;
class IPointerDownHandler;
class IScrollHandler;
class Image;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class Selectable;
class Text;

namespace kind {
inline constexpr uint32_t kRectTransform = 1u << 0;
inline constexpr uint32_t kCanvas = 1u << 1;
inline constexpr uint32_t kCanvasGroup = 1u << 2;
inline constexpr uint32_t kGraphic = 1u << 3;
inline constexpr uint32_t kImage = 1u << 4;
inline constexpr uint32_t kText = 1u << 5;
inline constexpr uint32_t kRectMask2D = 1u << 6;
inline constexpr uint32_t kSelectable = 1u << 7;
inline constexpr uint32_t kLayoutGroup = 1u << 8;
inline constexpr uint32_t kContentSizeFitter = 1u << 9;
inline constexpr uint32_t kLayoutElement = 1u << 10;
inline constexpr uint32_t kPointerClickHandler = 1u << 11;
inline constexpr uint32_t kPointerDownHandler = 1u << 12;
inline constexpr uint32_t kDragHandler = 1u << 13;
inline constexpr uint32_t kScrollHandler = 1u << 14;

template <class T>
inline constexpr uint32_t of = 0;
template <>
inline constexpr uint32_t of<RectTransform> = kRectTransform;
template <>
inline constexpr uint32_t of<Canvas> = kCanvas;
template <>
inline constexpr uint32_t of<CanvasGroup> = kCanvasGroup;
template <>
inline constexpr uint32_t of<Graphic> = kGraphic;
template <>
inline constexpr uint32_t of<Image> = kImage;
template <>
inline constexpr uint32_t of<Text> = kText;
template <>
inline constexpr uint32_t of<RectMask2D> = kRectMask2D;
template <>
inline constexpr uint32_t of<Selectable> = kSelectable;
template <>
inline constexpr uint32_t of<LayoutGroup> = kLayoutGroup;
template <>
inline constexpr uint32_t of<ContentSizeFitter> = kContentSizeFitter;
template <>
inline constexpr uint32_t of<LayoutElement> = kLayoutElement;
template <>
inline constexpr uint32_t of<IPointerClickHandler> = kPointerClickHandler;
template <>
inline constexpr uint32_t of<IPointerDownHandler> = kPointerDownHandler;
template <>
inline constexpr uint32_t of<IDragHandler> = kDragHandler;
template <>
inline constexpr uint32_t of<IScrollHandler> = kScrollHandler;

struct Entry {
    const std::type_info* type = nullptr;
    uint32_t kinds = 0;
};

// Open addressing on the address of the type's type_info. Two addresses for one type (possible
// across shared objects) only mean two entries with the same answer.
class Table {
public:
    static uint32_t Lookup(const Component& c) {
        const std::type_info* type = &typeid(c);
        for (size_t i = Slot(type, mask_);; i = (i + 1) & mask_) {
            const Entry& e = first_[i];
            if (e.type == type) return e.kinds;
            if (!e.type) break;
        }
        return Add(type, c);
    }

private:
    static size_t Slot(const std::type_info* type, size_t mask) {
        auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<size_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 40) & mask;
    }
    static uint32_t Add(const std::type_info* type, const Component& c);
    static void Put(std::vector<Entry>& slots, const Entry& e);

    // Starts as one empty slot, so a lookup needs no check for an empty table.
    static inline Entry none_[1] = {};
    static inline std::vector<Entry> slots_;
    static inline const Entry* first_ = none_;
    static inline size_t mask_ = 0;
    static inline size_t used_ = 0;
};
}  // namespace kind

// Every kind bit the component's type carries.
inline uint32_t KindsOf(const Component& c) { return kind::Table::Lookup(c); }

// The component as a T, or null; the same answer as dynamic_cast<T*> for the UI's own types.
template <class T>
T* As(Component* c) {
    static_assert(kind::of<T> != 0, "not a UI kind");
    if (!c || !(KindsOf(*c) & kind::of<T>)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}

// GameObject::GetComponent<T> without the casts.
template <class T>
T* FirstOn(const GameObject* o) {
    for (const auto& c : o->components())
        if (T* t = As<T>(c.get())) return t;
    return nullptr;
}

// The first T on the object whose own enabled flag is set.
template <class T>
T* FirstEnabledOn(const GameObject* o) {
    for (const auto& c : o->components())
        if (T* t = As<T>(c.get()); t && c->enabled()) return t;
    return nullptr;
}

// Calls f(T&) for every T on the object, in component order.
template <class T, class F>
void ForEachOn(const GameObject* o, F&& f) {
    for (const auto& c : o->components())
        if (T* t = As<T>(c.get())) f(*t);
}

}  // namespace platform::ui
