/*
 * Builds the upgrade page for a drone kind and the template for the tiles in its diagram. The page
 * has three bands: the kind's entry at the top and the details at the bottom have fixed heights,
 * and the diagram takes what remains. Widgets whose content changes are stored in the ShipUpgrade
 * component, and its buttons call back into it through a Ref. No tile is made here: the page
 * receives an empty container and the template, and a tile made from it reports its own tap
 * through SetSelected.
 */
#include "scenes/ships/DroneUpgradePageBuilder.h"

#include <string>

#include "fabrication/RequirementsPanelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/fabrication/RequirementsPanelBuilder.h"
#include "ships/BuildAdButton.h"
#include "ships/ShipComponent.h"
#include "ships/ShipUpgrade.h"
#include "station/Timer.h"

namespace scenes {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using S::Ships::ShipComponent;
using S::Ships::ShipUpgrade;
namespace ui = platform::ui;

namespace {

// In diagram units. At the diagram's scale of 1.4 a tile covers 224 by 140 canvas units.
constexpr Vector2 kTileSize{160, 100};
// The tiles' places are given in the diagram's own units; drawn larger so a tile is a thumb's size.
constexpr float kDiagramScale = 1.4f;
// The page's bands, in canvas units: the kind's entry at the top, the details at the bottom.
constexpr float kSide = 54, kGap = 12, kKindHeight = 162, kDetailsHeight = 520, kButtonHeight = 140;

// Several callers place both anchors on one edge and then replace the offsets, which gives a band
// of fixed height. Until they do, such a rectangle has only the inset to go by and no usable
// height.
GameObject* Span(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, float inset = 0) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = ui::RectTransform::Of(o);
    rect->SetAnchors(min, max);
    rect->SetOffsetMin({inset, inset});
    rect->SetOffsetMax({-inset, -inset});
    return o;
}

ui::Text* Caption(GameObject* parent, const std::string& name, Vector2 min, Vector2 max, const std::string& text,
                  int fontSize, ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter,
                  ui::Color color = kit::palette::text) {
    return kit::AddText(Span(parent, name, min, max, 4), text, fontSize, alignment, color);
}

ui::Button* SpanButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 min,
                       Vector2 max, int fontSize, std::function<void()> onClick) {
    GameObject* o = Span(parent, name, min, max, 6);
    kit::AddImage(o, kit::palette::button);
    auto* button = o->AddComponent<ui::Button>();
    // The video button passes an empty function and so gets no listener here.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    kit::AddText(kit::MakeFill(o, "Text", 4), label, fontSize);
    return button;
}

}  // namespace

// The component sits on the button's own object and is also given the button directly. The button
// must already exist and must not be null.
void AttachAdButton(ui::Button* button) {
    auto* ad = button->gameObject()->AddComponent<S::UIs::BuildAdButton>();
    ad->myButton = button;
}

platform::Template<ShipComponent> ShipComponentTemplate() {
    return [](GameObject* parent) {
        // Anchored to the container's middle with no offset, so moving a tile by a record's
        // position places it relative to that middle.
        GameObject* root = kit::MakeRect(parent, "ShipComponent", {0.5f, 0.5f}, {0, 0}, kTileSize);
        auto* tile = root->AddComponent<ShipComponent>();
        tile->background = kit::AddImage(root, kit::palette::button);
        Ref<ShipComponent> ref = tile;
        root->AddComponent<ui::Button>()->onClick.AddListener([ref] {
            if (ref) ref->SetSelected();
        });
        // The two bands seem to overlap, but the inset keeps them apart: in a tile 100 high the
        // level text ends at 38 and the title starts at 40.
        tile->titleText = Caption(root, "Title", {0, 0.36f}, {1, 1}, "", 24);
        tile->levelText = Caption(root, "Level", {0, 0}, {1, 0.42f}, "", 24, ui::TextAnchor::MiddleCenter,
                                  kit::palette::text);
        return tile;
    };
}

ShipUpgrade* MakeShipUpgradePage(GameObject* parent) {
    GameObject* root = kit::MakeFill(parent, "ShipUpgrade");
    auto* page = root->AddComponent<ShipUpgrade>();
    // The timer shares the page's object, so it exists exactly as long as the page does.
    page->upgradeTimer = root->AddComponent<S::Timer>();
    const Ref<ShipUpgrade> ref = page;

    // The kind itself, top: its picture, name and level; tapping it selects the kind.
    ui::Button* kind = SpanButton(root, "ShipButton", "", {0, 1}, {1, 1}, 20, [ref] {
        if (ref) ref->SelectShip();
    });
    // Both anchors lie on the top edge, so the offsets count downwards from it and replace the
    // inset of 6. The entry runs from 12 to 162 below the edge, 150 high, and stops 54 short of
    // each side.
    ui::RectTransform::Of(kind->gameObject())->SetOffsetMin({kSide, -kKindHeight});
    ui::RectTransform::Of(kind->gameObject())->SetOffsetMax({-kSide, -kGap});
    page->shipButton = kind;
    GameObject* entry = kind->gameObject();
    page->shipImage = kit::AddImage(Span(entry, "ShipImage", {0, 0}, {0.2f, 1}, 8), ui::Color::white());
    page->shipImage->preserveAspect = true;
    // The picture lies over the button; ignoring taps lets them through to the button behind it.
    page->shipImage->raycastTarget = false;
    page->shipTitle = Caption(entry, "ShipTitle", {0.22f, 0.45f}, {1, 1}, "", 40, ui::TextAnchor::MiddleLeft);
    page->shipLevel = Caption(entry, "ShipLevel", {0.22f, 0}, {1, 0.45f}, "", 34, ui::TextAnchor::MiddleLeft);

    // The details of what is selected, a fixed block at the bottom, so its lines keep their height
    // whatever the screen; the diagram takes what is left between.
    GameObject* details = Span(root, "Details", {0, 0}, {1, 0});
    // Anchored to the bottom edge: the block runs from 12 to 532 above it and stops 27 short of
    // each side.
    ui::RectTransform::Of(details)->SetOffsetMin({kSide / 2, kGap});
    ui::RectTransform::Of(details)->SetOffsetMax({-kSide / 2, kGap + kDetailsHeight});
    kit::AddImage(details, kit::palette::panel.WithAlpha(0.6f));
    // Lays one text line in the details, with top and height counted in units down from the
    // block's upper edge. The title, at top 8 and height 60, ends at 68, and the description
    // starts at 72. Moving a line means checking the ones below it by hand, since nothing flows.
    auto line = [details](const std::string& name, float fromX, float toX, float top, float height,
                          const std::string& text, int fontSize, ui::TextAnchor alignment, ui::Color color) {
        GameObject* o = Span(details, name, {fromX, 1}, {toX, 1});
        // Upwards is positive, so distances below the top edge are negated: the lower edge is at
        // -(top + height) and the upper one at -top.
        ui::RectTransform::Of(o)->SetOffsetMin({8, -top - height});
        ui::RectTransform::Of(o)->SetOffsetMax({-8, -top});
        return kit::AddText(o, text, fontSize, alignment, color);
    };
    constexpr auto kCentre = ui::TextAnchor::MiddleCenter;
    page->componentTitle = line("ComponentTitle", 0, 1, 8, 60, "", 38, kCentre, kit::palette::accent);
    page->componentDescription =
        line("ComponentDescription", 0.02f, 0.98f, 72, 110, "", 32, ui::TextAnchor::UpperLeft, kit::palette::text);
    // The two captions are not stored in the page, because their wording is fixed; the values
    // below them are.
    line("CurrentLevelCaption", 0, 0.5f, 186, 48, "Level", 34, kCentre, kit::palette::dimText);
    line("NextLevelCaption", 0.5f, 1, 186, 48, "Next", 34, kCentre, kit::palette::dimText);
    page->currentLevelText = line("CurrentLevel", 0, 0.5f, 234, 60, "", 44, kCentre, kit::palette::text);
    page->nextLevelText = line("NextLevel", 0.5f, 1, 234, 60, "", 44, kCentre, kit::palette::text);

    S::UIs::RequirementsPanelManager* costs = BuildRequirementsPanel(details);
    auto* rect = ui::RectTransform::Of(costs->gameObject());
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    // Measured from the bottom edge: 190 units up, which is 50 above the tops of the two buttons
    // at 140.
    rect->anchoredPosition = {0, kButtonHeight + 50};
    costs->gameObject()->transform.localScale = {1.5f, 1.5f, 1};
    page->requirementsPanel = costs;

    page->upgradeButton = SpanButton(details, "UpgradeButton", "Upgrade", {0.05f, 0}, {0.55f, 0}, 40, [ref] {
        if (ref) ref->Upgrade();
    });
    page->adButton = SpanButton(details, "AdButton", "Watch video: -30 min", {0.57f, 0}, {0.95f, 0}, 28, {});
    // Both buttons are anchored to the bottom edge alone, and the inset by itself would give them
    // a height of -12. Setting the upper offset to 140 makes them run from 6 to 140, 134 units
    // high.
    for (ui::Button* button : {page->upgradeButton.get(), page->adButton.get()})
        ui::RectTransform::Of(button->gameObject())->SetOffsetMax({-6, kButtonHeight});
    // Text is the name SpanButton gives its label. The page keeps the label so that the button's
    // wording can change.
    page->upgradeButtonText = page->upgradeButton->gameObject()->transform.Find("Text")->gameObject()->GetComponent<ui::Text>();
    AttachAdButton(page->adButton.get());
    // Hidden from the start; the page holds the button and can bring it up when a video is on
    // offer.
    page->adButton->gameObject()->SetActive(false);

    // The diagram: tiles stand where their records place them, around the middle of what is left.
    GameObject* diagram = Span(root, "Diagram", {0, 0}, {1, 1});
    // Leaves 544 units free below, the details block plus a gap on either side of it, and 174
    // above for the kind's entry and a gap. On a page 1800 high the diagram is 1082 high.
    ui::RectTransform::Of(diagram)->SetOffsetMin({0, 2 * kGap + kDetailsHeight});
    ui::RectTransform::Of(diagram)->SetOffsetMax({0, -kKindHeight - kGap});
    // A little left of the middle: the catalogues place their tiles further right than left.
    GameObject* container = kit::MakeRect(diagram, "ComponentContainer", {0.5f, 0.5f}, {-60, 0}, {0, 0});
    // The container has no size of its own and serves as an origin. Its scale stretches distances
    // as well as tiles, so a tile placed 100 from the origin appears 140 away and the spacing
    // keeps its proportions.
    container->transform.localScale = {kDiagramScale, kDiagramScale, 1};
    page->componentContainer = container;
    page->componentTemplate = ShipComponentTemplate();
    return page;
}

}  // namespace scenes
