/*
 * Builds the shared widgets in layers: MakeRect and MakeFill place an object, AddImage and AddText
 * give it a look, and the button, slider, toggle and panel makers combine these. The makers return
 * plain pointers that callers go on configuring. Text passes through AddText, which marks it for
 * localisation, so labels made here need no further step for that.
 */
#include "scenes/UiKit.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"
#include "scenes/Localise.h"
#include "ui/CloseOnBack.h"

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
    // Expand scales by the smaller of the two ratios. In a 1280 x 720 window these are 1.19 and
    // 0.375, so the canvas becomes about 3413 x 1920 units, never less than the reference.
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
    // Every label starts as a key of the localisation table; one that is not (a number, a name, an
    // empty text the game fills in) reads as itself.
    Localise(t);
    return t;
}

ui::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor,
                       Vector2 position, Vector2 size, std::function<void()> onClick) {
    GameObject* o = MakeRect(parent, name, anchor, position, size);
    AddImage(o, palette::button);
    auto* button = o->AddComponent<ui::Button>();
    // An empty callback is not registered, so a caller can leave it out and add its own listener
    // once the objects it needs exist.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    GameObject* text = MakeFill(o, "Text", 8);
    // The text takes 40% of the button's height: 150 gives 60, while 60 would give 24 and is
    // raised to 32. This size is also the upper bound of the best fit below, so a label can shrink
    // but not grow.
    ui::Text* t = AddText(text, label, std::max(kMinFont, static_cast<int>(size.y * 0.4f)));
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = kMinFont;
    t->resizeTextMaxSize = t->fontSize;
    return button;
}

ui::Slider* MakeSlider(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = MakeRect(parent, name, anchor, position, {size.x, std::max(size.y, kMinTouch)});
    AddImage(o, ui::Color::clear());  // the whole height takes the finger, not only the thin track
    auto* slider = o->AddComponent<ui::Slider>();
    constexpr float kTrack = 20, kHandle = 56;
    GameObject* track = GameObject::Create("Background", o);
    ui::RectTransform* trackRect = ui::RectTransform::Of(track);
    trackRect->SetAnchors({0, 0.5f}, {1, 0.5f});
    // With the anchors spanning the parent, the negative width is taken off its width: a slider of
    // 600 gets a track of 544, which stops half a handle (28) short of each side.
    trackRect->sizeDelta = {-kHandle, kTrack};
    AddImage(track, palette::dimText.WithAlpha(0.5f));
    GameObject* fillArea = GameObject::Create("FillArea", o);
    ui::RectTransform* fillAreaRect = ui::RectTransform::Of(fillArea);
    fillAreaRect->SetAnchors({0, 0.5f}, {1, 0.5f});
    fillAreaRect->sizeDelta = {-kHandle, kTrack};
    GameObject* fill = MakeFill(fillArea, "Fill");
    AddImage(fill, palette::accent)->raycastTarget = false;
    slider->fillRect = ui::RectTransform::Of(fill);
    GameObject* handleArea = MakeFill(o, "HandleArea");
    // The side insets equal the track's, so the middle of the handle can reach both ends of the
    // track while the handle stays inside the slider. Change them together.
    ui::RectTransform::Of(handleArea)->Stretch(kHandle / 2, 16, kHandle / 2, 16);
    GameObject* handle = GameObject::Create("Handle", handleArea);
    ui::RectTransform::Of(handle)->sizeDelta = {kHandle, 0};
    AddImage(handle, palette::text);
    slider->handleRect = ui::RectTransform::Of(handle);
    // Comes last because the fill and the handle must both be assigned before they can be laid
    // out.
    slider->UpdateVisuals();
    return slider;
}

ui::Toggle* MakeToggle(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position) {
    GameObject* o = MakeRect(parent, name, anchor, position, {kMinTouch, kMinTouch});
    AddImage(o, palette::button);
    auto* toggle = o->AddComponent<ui::Toggle>();
    GameObject* check = MakeFill(o, "Checkmark", 28);
    ui::Image* mark = AddImage(check, palette::accent);
    mark->raycastTarget = false;
    toggle->graphic = mark;
    // The mark was attached after the toggle was made, so it is matched to the starting state by
    // hand.
    mark->SetEnabled(toggle->isOn());
    return toggle;
}

Panel MakeFullScreenPanel(GameObject* canvas, const std::string& name, const std::string& title,
                          std::function<void()> onClose) {
    // This is 176 units: the close button's 128 with 24 above and below, the same 24 it keeps from
    // the right edge. The content starts 16 further down, at 192.
    constexpr float kHeader = kMinTouch + 48;
    Panel p;
    p.root = MakeFill(canvas, name);
    // The palette's panel colour is slightly transparent; full alpha keeps the view behind from
    // showing through.
    AddImage(p.root, palette::panel.WithAlpha(1));
    GameObject* header = GameObject::Create("Header", p.root);
    ui::RectTransform* headerRect = ui::RectTransform::Of(header);
    headerRect->SetAnchors({0, 1}, {1, 1});
    headerRect->pivot = {0.5f, 1};
    headerRect->sizeDelta = {0, kHeader};
    GameObject* titleObject = MakeFill(header, "Title");
    ui::RectTransform::Of(titleObject)->Stretch(40, 0, kMinTouch + 240, 0);
    AddText(titleObject, title, kTitleFont, ui::TextAnchor::MiddleLeft, palette::accent);
    p.closeButton = MakeButton(header, "CloseButton", "Close", {1, 0.5f}, {-24, 0}, {200, kMinTouch},
                               std::move(onClose));
    // One line, smaller if need be: "Close" is a long word in some languages and must not break.
    p.closeButton->gameObject()->GetComponentInChildren<ui::Text>(true)->horizontalOverflow =
        ui::HorizontalWrapMode::Overflow;
    p.content = GameObject::Create("Content", p.root);
    ui::RectTransform::Of(p.content)->Stretch(40, 40, 40, kHeader + 16);
    p.root->AddComponent<com::Kelmora::Farholm::Scripts::UIs::CloseOnBack>()->closeButton = p.closeButton;
    // From here on, a component search under the panel has to include inactive objects, as the
    // button form of Localise does.
    p.root->SetActive(false);
    return p;
}

}  // namespace scenes::kit
