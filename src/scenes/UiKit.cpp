#include "scenes/UiKit.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"

namespace scenes::kit {

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* o = GameObject::Create(name);
    ui::RectTransform::Of(o);
    auto* canvas = o->AddComponent<ui::Canvas>();
    ScaleFromReference(canvas);
    canvas->sortingOrder = sortingOrder;
    o->AddComponent<ui::EventSystem>();
    return o;
}

void ScaleFromReference(ui::Canvas* canvas) {
    canvas->uiScaleMode = ui::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->screenMatchMode = ui::Canvas::ScreenMatchMode::Expand;
    canvas->referenceResolution = kReferenceResolution;
}

GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    ui::RectTransform::Of(o)->Place(anchor, position, size);
    return o;
}

GameObject* MakeFill(GameObject* parent, const std::string& name, float inset) {
    GameObject* o = GameObject::Create(name, parent);
    ui::RectTransform::Of(o)->Stretch(inset, inset, inset, inset);
    return o;
}

ui::Image* AddImage(GameObject* o, ui::Color color, const std::string& sprite) {
    auto* img = o->AddComponent<ui::Image>();
    img->color = color;
    if (!sprite.empty()) img->sprite = platform::Sprite(sprite);
    return img;
}

ui::Text* AddText(GameObject* o, const std::string& text, int fontSize, ui::TextAnchor alignment,
                  ui::Color color) {
    auto* t = o->AddComponent<ui::Text>(text);
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

ui::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor,
                       Vector2 position, Vector2 size, std::function<void()> onClick) {
    GameObject* o = MakeRect(parent, name, anchor, position, size);
    AddImage(o, palette::button);
    auto* button = o->AddComponent<ui::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    GameObject* text = MakeFill(o, "Text", 8);
    ui::Text* t = AddText(text, label, std::max(kMinFont, static_cast<int>(size.y * 0.4f)));
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = kMinFont;
    t->resizeTextMaxSize = t->fontSize;
    return button;
}

}  // namespace scenes::kit
