/*
 * Provides the layout helpers the expedition screens share and the templates for their repeated
 * pieces: icons, offers, ship tiles and rows. A template returns a function that builds one object
 * tree under a parent, puts the controlling component on its root, stores the widgets in that
 * component and returns it with its variable texts still empty. Taps reach the component through a
 * Ref that is tested first. The row templates also give their component an icon template, so it
 * can fill its own icon row later.
 */
#include <functional>
#include <string>

#include "expeditions/AvailableExpeditionDisplay.h"
#include "expeditions/AvailableShipDisplay.h"
#include "expeditions/CompletedExpedition.h"
#include "expeditions/CurrentExpedition.h"
#include "expeditions/ExpeditionShipIcon.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/UiKit.h"
#include "scenes/expeditions/ExpeditionsBuilder.h"

namespace scenes::expeditions {

using platform::GameObject;
using platform::Ref;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

// The picture takes 8 + 84 = 92 units from the top and the text 2 + 44 = 46 from the foot, which
// leaves 2 of the 140 between them.
constexpr Vector2 kIconSize{110, 140};
constexpr float kOfferHeight = 140;
// The row templates place their parts by fractions of this height; the title, from 0.8 up, gets 66
// units.
constexpr float kRowHeight = 330;

ui::Button* RowButton(GameObject* root) {
    // The image gives the button a surface to be touched on. Both sit on the row's root, so the
    // whole row reacts.
    kit::AddImage(root, kit::palette::button);
    return root->AddComponent<ui::Button>();
}

// A row of icons laid side by side from the left.
GameObject* IconRow(GameObject* parent, const std::string& name, Vector2 min, Vector2 max) {
    GameObject* row = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(row);
    // `min` and `max` are fractions of the parent, and the zero sizeDelta below makes the row fill
    // exactly that area.
    rect->SetAnchors(min, max);
    rect->sizeDelta = {0, 0};
    auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    layout->spacing = 8;
    // The layout only positions the icons; their size comes from the icon template.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = ui::TextAnchor::MiddleLeft;
    return row;
}

}  // namespace

// The insets are in canvas units. Callers add their rows to the returned content, not to the outer
// object, or the rows would neither be laid out nor scroll.
GameObject* ScrollList(GameObject* parent, const std::string& name, float left, float bottom, float right,
                       float top, int columns, Vector2 cell) {
    GameObject* scroll = GameObject::Create(name, parent);
    auto* view = ui::RectTransform::Of(scroll);
    view->Stretch(left, bottom, right, top);
    kit::AddImage(scroll, kit::palette::panel.WithAlpha(0.5f));
    // Clips rows that have scrolled beyond the list's edges, which would otherwise be drawn over
    // the neighbouring parts.
    scroll->AddComponent<ui::RectMask2D>();
    auto* scroller = scroll->AddComponent<ui::ScrollRect>();
    scroller->horizontal = false;

    GameObject* content = GameObject::Create("Content", scroll);
    auto* rect = ui::RectTransform::Of(content);
    // Anchors and pivot both lie on the top edge, so the content grows downwards as rows are added
    // and the first row stays at the top.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
    // `cell` counts only in this branch; a column takes its heights from the rows themselves.
    if (columns > 0) {
        auto* grid = content->AddComponent<ui::GridLayoutGroup>();
        grid->cellSize = cell;
        grid->spacing = {12, 12};
        grid->padding = {12, 12, 12, 12};
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        grid->childAlignment = ui::TextAnchor::UpperCenter;
    } else {
        auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
        column->spacing = 10;
        column->padding = {10, 10, 10, 10};
        // Keeps spare height from being shared out among the rows, so they hold the height
        // LayoutRow asks for.
        column->childForceExpandHeight = false;
    }
    // Sets the content's height to what its layout needs; without it the height would stay 0 and
    // there would be nothing to scroll. Three rows of 140 in a column give 3 * 140 + 2 * 10 + 2 *
    // 10 = 460.
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    scroller->content = rect;
    // The outer object is its own viewport: it carries the mask, and the scroll range is measured
    // against it.
    scroller->viewport = view;
    return content;
}

GameObject* LayoutRow(GameObject* parent, const std::string& name, float height) {
    GameObject* row = GameObject::Create(name, parent);
    ui::RectTransform::Of(row);
    auto* element = row->AddComponent<ui::LayoutElement>();
    // The minimum equals the preferred height, so a layout short of space cannot squeeze the row.
    element->preferredHeight = element->minHeight = height;
    return row;
}

ui::Text* SpanText(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, const std::string& text,
                   int fontSize, ui::TextAnchor alignment) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(min, max);
    // Takes 16 units off the width so that texts side by side do not touch; the height is the full
    // anchor span.
    rect->sizeDelta = {-16, 0};
    return kit::AddText(o, text, fontSize, alignment);
}

platform::Template<E::ExpeditionShipIcon> IconTemplate() {
    return [](GameObject* parent) {
        GameObject* root = kit::MakeRect(parent, "Icon", {0, 0.5f}, {0, 0}, kIconSize);
        // The size is given twice: the rect serves rows that leave their children's size alone, as
        // IconRow does, and the LayoutElement serves layouts that do control it.
        auto* element = root->AddComponent<ui::LayoutElement>();
        element->preferredWidth = kIconSize.x;
        element->preferredHeight = kIconSize.y;
        auto* icon = root->AddComponent<E::ExpeditionShipIcon>();
        icon->image = kit::AddImage(kit::MakeRect(root, "Image", {0.5f, 1}, {0, -8}, {84, 84}), ui::Color::white());
        // The picture takes no touches, so they go to whatever lies behind it.
        icon->image->raycastTarget = false;
        icon->displayText = kit::AddText(kit::MakeRect(root, "Text", {0.5f, 0}, {0, 2}, {kIconSize.x, 44}), "",
                                         kSmallFont);
        return icon;
    };
}

platform::Template<E::AvailableExpeditionDisplay> OfferEntryTemplate() {
    return [](GameObject* parent) {
        GameObject* root = LayoutRow(parent, "Expedition", kOfferHeight);
        auto* entry = root->AddComponent<E::AvailableExpeditionDisplay>();
        // The listener keeps a Ref instead of the raw pointer, so it can tell whether the entry
        // still exists.
        Ref<E::AvailableExpeditionDisplay> ref = entry;
        RowButton(root)->onClick.AddListener([ref] {
            if (ref) ref->Click();
        });
        entry->titleText = SpanText(root, "Title", {0, 0.4f}, {1, 1}, "", kFont);
        entry->typeText = SpanText(root, "Type", {0, 0}, {1, 0.45f}, "", kSmallFont);
        entry->typeText->color = kit::palette::dimText;
        return entry;
    };
}

platform::Template<E::AvailableShipDisplay> ShipTileTemplate() {
    return [](GameObject* parent) {
        // The same 200 by 230 as the grid cell in BuildAvailableTab.
        GameObject* root = kit::MakeRect(parent, "Ship", {0.5f, 0.5f}, {0, 0}, {200, 230});
        auto* tile = root->AddComponent<E::AvailableShipDisplay>();
        // The tile's colour is its border; the face sits inside it.
        tile->border = kit::AddImage(root, ui::Color::grey());
        tile->button = root->AddComponent<ui::Button>();
        Ref<E::AvailableShipDisplay> ref = tile;
        tile->button->onClick.AddListener([ref] {
            if (ref) ref->Select();
        });
        // The face is inset by 8 units, so an 8-unit rim of the root image stays visible as the
        // border. It takes no touches, which leaves them to the button on the root.
        kit::AddImage(kit::MakeFill(root, "Face", 8), kit::palette::panel)->raycastTarget = false;
        tile->icon = kit::AddImage(kit::MakeRect(root, "Icon", {0.5f, 1}, {0, -18}, {120, 120}), ui::Color::white());
        tile->icon->raycastTarget = false;
        tile->powerText =
            kit::AddText(kit::MakeRect(root, "Power", {0.5f, 0}, {0, 20}, {180, 60}), "", kFont);
        return tile;
    };
}

// A button over the lower right half of a row.
ui::Button* RowAction(GameObject* root, const std::string& name, const std::string& label, std::function<void()> onClick) {
    ui::Button* button = kit::MakeButton(root, name, label, {1, 0}, {0, 0}, {0, kTouch}, std::move(onClick));
    auto* rect = ui::RectTransform::Of(button->gameObject());
    // MakeButton's corner anchor and zero width are replaced: the button spans the right half less
    // 24 units, 12 on each side through the centred pivot, and stands 12 above the foot. On a row
    // 600 wide that is 300 - 24 = 276 units.
    rect->SetAnchors({0.5f, 0}, {1, 0});
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {-24, kTouch};
    rect->anchoredPosition = {0, 12};
    button->gameObject()->GetComponentInChildren<ui::Text>(true)->fontSize = kSmallFont;
    return button;
}

// Title along the top, icons in the middle; the lower band is left for the timer and the action.
GameObject* RowFrame(GameObject* parent, const std::string& name) {
    GameObject* root = LayoutRow(parent, name, kRowHeight);
    // There is no button on the frame itself, so a row reacts through the one RowAction adds.
    kit::AddImage(root, kit::palette::button.WithAlpha(0.35f));
    return root;
}

platform::Template<E::CurrentExpedition> CurrentRowTemplate() {
    return [](GameObject* parent) {
        GameObject* root = RowFrame(parent, "CurrentExpedition");
        auto* row = root->AddComponent<E::CurrentExpedition>();
        row->titleText = SpanText(root, "Title", {0, 0.8f}, {1, 1}, "", kFont);
        // The icon area starts at 0.02 of the width to keep the first icon off the row's edge.
        row->shipIconContainer = IconRow(root, "Ships", {0.02f, 0.4f}, {1, 0.8f});
        row->iconTemplate = IconTemplate();
        row->timerText = SpanText(root, "Timer", {0, 0}, {0.5f, 0.4f}, "", kFont);
        Ref<E::CurrentExpedition> ref = row;
        // The label is empty here, and its text object is handed to the component below, which can
        // then write and change it.
        ui::Button* button = RowAction(root, "CompleteNowButton", "", [ref] {
            if (ref) ref->CompleteNow();
        });
        row->completeNowText = button->gameObject()->GetComponentInChildren<ui::Text>(true);
        return row;
    };
}

platform::Template<E::CompletedExpedition> CompletedRowTemplate() {
    return [](GameObject* parent) {
        GameObject* root = RowFrame(parent, "CompletedExpedition");
        auto* row = root->AddComponent<E::CompletedExpedition>();
        row->titleText = SpanText(root, "Title", {0, 0.8f}, {1, 1}, "", kFont);
        row->rewardContainer = IconRow(root, "Rewards", {0.02f, 0.4f}, {1, 0.8f});
        row->iconTemplate = IconTemplate();
        Ref<E::CompletedExpedition> ref = row;
        // The component gets the button, its label and its image as separate fields, so it can
        // change the state, wording and colour of the claim without searching for them.
        row->claim = RowAction(root, "ClaimButton", "Claim", [ref] {
            if (ref) ref->ClaimClick();
        });
        row->claimText = row->claim->gameObject()->GetComponentInChildren<ui::Text>(true);
        // The image sits on the button's own object, while the label is on a child and needs the
        // search above.
        row->claimImage = row->claim->gameObject()->GetComponent<ui::Image>();
        return row;
    };
}

}  // namespace scenes::expeditions
