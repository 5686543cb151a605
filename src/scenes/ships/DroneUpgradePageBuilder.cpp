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

constexpr Vector2 kTileSize{160, 100};
// The tiles' places are given in the diagram's own units; drawn larger so a tile is a thumb's size.
constexpr float kDiagramScale = 1.4f;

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
    if (onClick) button->onClick.AddListener(std::move(onClick));
    kit::AddText(kit::MakeFill(o, "Text", 4), label, fontSize);
    return button;
}

}  // namespace

void AttachAdButton(ui::Button* button) {
    auto* ad = button->gameObject()->AddComponent<S::UIs::BuildAdButton>();
    ad->myButton = button;
}

platform::Template<ShipComponent> ShipComponentTemplate() {
    return [](GameObject* parent) {
        GameObject* root = kit::MakeRect(parent, "ShipComponent", {0.5f, 0.5f}, {0, 0}, kTileSize);
        auto* tile = root->AddComponent<ShipComponent>();
        tile->background = kit::AddImage(root, kit::palette::button);
        Ref<ShipComponent> ref = tile;
        root->AddComponent<ui::Button>()->onClick.AddListener([ref] {
            if (ref) ref->SetSelected();
        });
        tile->titleText = Caption(root, "Title", {0, 0.36f}, {1, 1}, "", 24);
        tile->levelText = Caption(root, "Level", {0, 0}, {1, 0.42f}, "", 24, ui::TextAnchor::MiddleCenter,
                                  kit::palette::text);
        return tile;
    };
}

ShipUpgrade* MakeShipUpgradePage(GameObject* parent) {
    GameObject* root = kit::MakeFill(parent, "ShipUpgrade");
    auto* page = root->AddComponent<ShipUpgrade>();
    page->upgradeTimer = root->AddComponent<S::Timer>();
    const Ref<ShipUpgrade> ref = page;

    // The kind itself, top: its picture, name and level; tapping it selects the kind.
    ui::Button* kind = SpanButton(root, "ShipButton", "", {0.05f, 0.86f}, {0.95f, 0.99f}, 20, [ref] {
        if (ref) ref->SelectShip();
    });
    page->shipButton = kind;
    GameObject* entry = kind->gameObject();
    page->shipImage = kit::AddImage(Span(entry, "ShipImage", {0, 0}, {0.2f, 1}, 8), ui::Color::white());
    page->shipImage->preserveAspect = true;
    page->shipImage->raycastTarget = false;
    page->shipTitle = Caption(entry, "ShipTitle", {0.22f, 0.45f}, {1, 1}, "", 40, ui::TextAnchor::MiddleLeft);
    page->shipLevel = Caption(entry, "ShipLevel", {0.22f, 0}, {1, 0.45f}, "", 34, ui::TextAnchor::MiddleLeft);

    // The diagram: tiles stand where their records place them, around the middle.
    GameObject* diagram = Span(root, "Diagram", {0, 0.36f}, {1, 0.85f});
    // A little left of the middle: the catalogues place their tiles further right than left.
    GameObject* container = kit::MakeRect(diagram, "ComponentContainer", {0.5f, 0.5f}, {-60, 0}, {0, 0});
    container->transform.localScale = {kDiagramScale, kDiagramScale, 1};
    page->componentContainer = container;
    page->componentTemplate = ShipComponentTemplate();

    // The details of what is selected.
    GameObject* details = Span(root, "Details", {0.03f, 0.01f}, {0.97f, 0.35f});
    kit::AddImage(details, kit::palette::panel.WithAlpha(0.6f));
    page->componentTitle = Caption(details, "ComponentTitle", {0, 0.85f}, {1, 1}, "", 38,
                                   ui::TextAnchor::MiddleCenter, kit::palette::accent);
    page->componentDescription =
        Caption(details, "ComponentDescription", {0.03f, 0.66f}, {0.97f, 0.85f}, "", 32, ui::TextAnchor::UpperLeft);
    Caption(details, "CurrentLevelCaption", {0, 0.58f}, {0.5f, 0.66f}, "Level", 34, ui::TextAnchor::MiddleCenter,
            kit::palette::dimText);
    Caption(details, "NextLevelCaption", {0.5f, 0.58f}, {1, 0.66f}, "Next", 34, ui::TextAnchor::MiddleCenter,
            kit::palette::dimText);
    page->currentLevelText = Caption(details, "CurrentLevel", {0, 0.46f}, {0.5f, 0.58f}, "", 44);
    page->nextLevelText = Caption(details, "NextLevel", {0.5f, 0.46f}, {1, 0.58f}, "", 44);

    S::UIs::RequirementsPanelManager* costs = BuildRequirementsPanel(details);
    auto* rect = ui::RectTransform::Of(costs->gameObject());
    rect->SetAnchors({0.5f, 0.4f}, {0.5f, 0.4f});
    rect->anchoredPosition = {0, 0};
    costs->gameObject()->transform.localScale = {1.5f, 1.5f, 1};
    page->requirementsPanel = costs;

    page->upgradeButton = SpanButton(details, "UpgradeButton", "Upgrade", {0.05f, 0.02f}, {0.55f, 0.32f}, 40, [ref] {
        if (ref) ref->Upgrade();
    });
    page->upgradeButtonText = page->upgradeButton->gameObject()->transform.Find("Text")->gameObject()->GetComponent<ui::Text>();
    page->adButton = SpanButton(details, "AdButton", "Watch video: -30 min", {0.57f, 0.02f}, {0.95f, 0.32f}, 28, {});
    AttachAdButton(page->adButton.get());
    page->adButton->gameObject()->SetActive(false);
    return page;
}

}  // namespace scenes
