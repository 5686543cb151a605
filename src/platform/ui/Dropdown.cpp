/*
 * Keeps a chosen index and its caption in step, and builds the open list as plain UI objects under
 * the root canvas. A tap reaches OnPointerClick, which switches between Show and Hide; a tap on a
 * row comes back through its Toggle's listener to Choose, which sets the value and closes the
 * list. The open state lives in list_ and blocker_, set at the end of Show and emptied by Hide.
 * The rows are built from the options as they stand when the list opens.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform::ui {

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

// With three options, 7 becomes 2 and -4 becomes 0. The early return on no options also keeps
// std::clamp from getting an upper bound of -1, below its lower one. The value and caption are
// updated before the event, so a listener that reads value() sees the new choice.
void Dropdown::Set(int v, bool notify) {
    if (options.empty()) return;
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

// options is a public vector, so value_ may point past its end after a caller shortens it; the
// caption is then emptied instead of reading out of range.
void Dropdown::RefreshShownValue() {
    const OptionData* shown =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.get()) t->text = shown ? shown->text : "";
    if (Image* i = captionImage.get()) {
        i->sprite = shown ? shown->image : Sprite();
        i->SetEnabled(static_cast<bool>(i->sprite));
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.emplace_back(t);
    // value_ stays as it is, but an index that had no option before may have one now: index 0 on
    // an empty list showed nothing and now shows the first text.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Written directly and not through Set, so onValueChanged stays silent.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    // While the list is open the blocker lies over the box and takes real taps, so this branch
    // mainly serves direct calls such as EventSystem::Click.
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    RectTransform* self = RectTransform::Of(gameObject());
    Canvas* canvas = self->rootCanvas();
    if (!canvas || options.empty()) return;
    GameObject* top = canvas->gameObject();

    // The list lives on the root canvas, placed in the canvas's units (pivot at its centre).
    Engine::BuildScope scope;
    // World pixels become canvas units measured from the centre: with a scale of 2 and the centre
    // at x = 960, a box edge at x = 1160 lands at 100.
    float k = canvas->scaleFactor();
    Vector2 centre = canvas->rectTransform()->worldPivot();
    Rect box = self->GetWorldRect();
    Vector2 boxMin = (box.min() - centre) / k, boxMax = (box.max() - centre) / k;
    float width = boxMax.x - boxMin.x;
    float rowHeight = itemHeight > 0 ? itemHeight : boxMax.y - boxMin.y;
    float height = rowHeight * options.size();
    int fontSize = itemFontSize > 0 ? itemFontSize : captionText ? captionText->fontSize : 14;

    // Made before the list, so that the list is the later sibling, draws on top and wins the taps
    // on its rows.
    GameObject* blocker = GameObject::Create(gameObject()->name + " Blocker", top);
    RectTransform::Of(blocker)->Stretch();
    // Hit tests look at graphics, so the Button needs this Image to be tapped although nothing of
    // it is seen.
    blocker->AddComponent<Image>()->color = Color::clear();
    Ref<Dropdown> me(this);
    blocker->AddComponent<Button>()->onClick.AddListener([me] {
        if (me) me->Hide();
    });

    GameObject* list = GameObject::Create(gameObject()->name + " List", top);
    RectTransform* lr = RectTransform::Of(list);
    lr->anchorMin = lr->anchorMax = {0.5f, 0.5f};
    // The canvas's lower edge is at minus half its height. On a canvas 1080 high that is -540: a
    // box bottom at -400 with five rows of 40 would reach -600, so the list hangs upwards from the
    // box's top edge instead.
    bool roomBelow = boxMin.y - height >= -canvas->size().y / 2;
    lr->pivot = roomBelow ? Vector2(0, 1) : Vector2(0, 0);
    lr->anchoredPosition = roomBelow ? Vector2(boxMin.x, boxMin.y) : Vector2(boxMin.x, boxMax.y);
    lr->sizeDelta = {width, height};
    auto* background = list->AddComponent<Image>(listSprite);
    background->color = listColor;

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const OptionData& option = options[i];
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + option.text, list);
        RectTransform* ir = RectTransform::Of(item);
        // Anchored to both top corners, a row takes the list's width with a sizeDelta.x of 0. Rows
        // stack downwards: at height 40, row 2 sits at -80.
        ir->anchorMin = {0, 1};
        ir->anchorMax = {1, 1};
        ir->pivot = {0.5f, 1};
        ir->anchoredPosition = {0, -rowHeight * i};
        ir->sizeDelta = {0, rowHeight};
        auto* itemBackground = item->AddComponent<Image>();
        itemBackground->color = itemColor;

        GameObject* check = GameObject::Create("Item Checkmark", item);
        RectTransform::Of(check)->Place({0, 0.5f}, {rowHeight * 0.25f, 0},
                                        {rowHeight * 0.5f, rowHeight * 0.5f});
        auto* checkImage = check->AddComponent<Image>(checkmarkSprite);
        checkImage->color = checkmarkColor;
        checkImage->raycastTarget = false;

        // The first square of the row is kept for the checkmark. At row height 40 the label starts
        // at 40, or at 80 when a picture comes between.
        float labelLeft = rowHeight;
        if (option.image) {
            GameObject* pic = GameObject::Create("Item Image", item);
            RectTransform::Of(pic)->Place({0, 0.5f}, {labelLeft, 0}, {rowHeight * 0.8f, rowHeight * 0.8f});
            auto* picImage = pic->AddComponent<Image>(option.image);
            picImage->raycastTarget = false;
            picImage->preserveAspect = true;
            labelLeft += rowHeight;
        }

        GameObject* label = GameObject::Create("Item Label", item);
        RectTransform::Of(label)->Stretch(labelLeft, 0, 4, 0);
        auto* text = label->AddComponent<Text>(option.text);
        text->fontSize = fontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        text->raycastTarget = false;

        auto* toggle = item->AddComponent<Toggle>(i == value_);
        toggle->targetGraphic = itemBackground;
        toggle->graphic = checkImage;
        // The toggle got its state before it had a graphic, so the checkmark is matched to it by
        // hand.
        checkImage->SetEnabled(i == value_);
        // The bool is ignored because tapping the row that is already on still means choosing it;
        // Set then finds no change and the list just closes.
        toggle->onValueChanged.AddListener([me, i](bool) {
            if (me) me->Choose(i);
        });
    }
    list_ = list;
    blocker_ = blocker;
}

// Harmless when already closed, which matters because disabling and destroying the dropdown both
// come here.
void Dropdown::Hide() {
    for (Ref<GameObject>* part : {&list_, &blocker_}) {
        if (GameObject* o = part->get(); o && !o->destroyed()) {
            // Out of sight and out of reach at once; the objects go at the end of the frame.
            o->SetActive(false);
            Destroy(o);
        }
        *part = nullptr;
    }
}

// Listeners of onValueChanged run while the list is still open. This call comes from a Toggle
// inside that list, which is why Hide leaves the destruction to the end of the frame.
void Dropdown::Choose(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::Start() { RefreshShownValue(); }
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the root canvas, not under this object, so it would stay on screen if
    // it were not closed here.
    Hide();
}
void Dropdown::OnDestroy() { Hide(); }

}  // namespace platform::ui
