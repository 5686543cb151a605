/*
 * Builds the perk feature in two parts: a column on the overlay for perk buttons, and a
 * full-screen view for buying one. The perk manager ties them together, holding the column, the
 * template for its buttons, and the purchase view with its purchaser. A click on a perk button
 * goes to that button's own manager, the crystal button goes to the purchaser, and Close goes back
 * to the perk manager. The texts that depend on a perk are created empty, and the purchase view
 * starts hidden.
 */
#include "scenes/research/PerkBuilder.h"

#include <string>

#include "platform/core/Template.h"
#include "platform/ui/LayoutGroup.h"
#include "research/PerkButtonManager.h"
#include "research/PerkManager.h"
#include "research/PerkPurchaser.h"
#include "scenes/UiKit.h"
#include "ui/MainUIManager.h"

namespace scenes {

namespace Perks = com::Kelmora::Farholm::Scripts::Perks;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

// Perk buttons are square, and this width also sets the column's width and its distance from the
// left edge.
constexpr Vector2 kButton{kit::kPerkButton, kit::kPerkButton};
constexpr int kFont = kit::kMinFont;

ui::Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                const std::string& text, int fontSize = kit::kBodyFont, ui::Color color = kit::palette::text) {
    return kit::AddText(kit::MakeRect(parent, name, anchor, position, size), text, fontSize,
                        ui::TextAnchor::MiddleCenter, color);
}

platform::Template<Perks::PerkButtonManager> PerkButtonTemplate() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("PerkButton", parent);
        ui::RectTransform::Of(root)->sizeDelta = kButton;
        auto* perk = root->AddComponent<Perks::PerkButtonManager>();
        perk->background = kit::AddImage(root, ui::Color::white());
        // The face is inset by 6, so the background image on the root shows only as a rim around
        // it. It ignores touches, leaving them to the button on the root.
        kit::AddImage(kit::MakeFill(root, "Face", 6), kit::palette::panel)->raycastTarget = false;
        auto* button = root->AddComponent<ui::Button>();
        // The listener captures a checked reference, not the raw pointer, so a click does nothing
        // if the perk's manager is gone.
        Ref<Perks::PerkButtonManager> ref = perk;
        button->onClick.AddListener([ref] {
            if (ref) ref->PerkClick();
        });
        perk->perkButton = button;
        perk->perkImage = kit::AddImage(kit::MakeRect(root, "Icon", {0.5f, 1}, {0, -56}, {88, 88}), ui::Color::white());
        perk->perkImage->raycastTarget = false;
        perk->timerText = Label(root, "Timer", {0.5f, 0}, {0, 26}, {kButton.x - 8, 44}, "", kFont);
        return perk;
    };
}

}  // namespace

void BuildPerks(MainViewContext& ctx) {
    // The column needs the overlay as its parent. Without it nothing is built, not even the perk
    // manager, so the overlay has to exist before this call.
    if (!ctx.hub || !ctx.hub->overlay) return;
    auto* perks = GameObject::Create("PerkManager", ctx.world)->AddComponent<Perks::PerkManager>();
    Ref<Perks::PerkManager> ref = perks;

    // Offers rise from the bottom left, above three rows of the bar: the right edge belongs to the
    // visitors' trade entries and the top to the alert banner and the crafting queue.
    GameObject* column = kit::MakeRect(ctx.hub->overlay.get(), "PerkPanel", {0, 0}, {8 + kButton.x / 2, kit::kPerkColumnBottom},
                                       {kButton.x, 0});
    // The pivot sits at the middle of the bottom edge, so an x of 8 plus half a button leaves a
    // gap of 8 on the left, and added buttons extend the column upwards.
    ui::RectTransform::Of(column)->pivot = {0.5f, 0};
    auto* layout = column->AddComponent<ui::VerticalLayoutGroup>();
    // The buttons keep their own size: they have no preferred height for the column to give them.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->spacing = kit::kPerkSpacing;
    layout->childAlignment = ui::TextAnchor::UpperCenter;
    // The column is created with height 0; the fitter sets its height from the buttons it holds.
    column->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    perks->perkPanel = column;
    perks->buttonTemplate = PerkButtonTemplate();

    // The purchase view covers the screen while the overlay is hidden.
    GameObject* view = kit::MakeFill(ctx.canvas, "PerkPurchaser");
    kit::AddImage(view, kit::palette::panel);
    auto* purchaser = view->AddComponent<Perks::PerkPurchaser>();
    Ref<Perks::PerkPurchaser> purchaserRef = purchaser;
    purchaser->titleText = Label(view, "Title", {0.5f, 1}, {0, -140}, {980, 80}, "", kit::kTitleFont, kit::palette::accent);
    purchaser->bannerImage =
        kit::AddImage(kit::MakeRect(view, "Banner", {0.5f, 1}, {0, -420}, {900, 420}), ui::Color::white());
    purchaser->bannerImage->raycastTarget = false;
    purchaser->descriptionText = Label(view, "Description", {0.5f, 1}, {0, -700}, {940, 120}, "");
    // Each row pairs a caption with the address of the purchaser's field, so the loop below can
    // store the value text it creates. The caption also starts the objects' names, as in
    // TypeCaption and TypeText.
    const std::pair<const char*, Ref<ui::Text>*> rows[] = {
        {"Type", &purchaser->typeText}, {"Strength", &purchaser->modifierText}, {"Duration", &purchaser->durationText}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Rows are 90 apart, at -820, -910 and -1000, with captions left of the centre line and
        // values right of it.
        const float y = -820 - 90.0f * static_cast<float>(i);
        Label(view, std::string(rows[i].first) + "Caption", {0.5f, 1}, {-230, y}, {400, 70}, rows[i].first,
              kit::kBodyFont, kit::palette::dimText);
        *rows[i].second = Label(view, std::string(rows[i].first) + "Text", {0.5f, 1}, {230, y}, {440, 70}, "");
    }
    purchaser->crystalButton = kit::MakeButton(view, "CrystalButton", "", {0.5f, 0}, {0, 420}, {520, 150}, [purchaserRef] {
        if (purchaserRef) purchaserRef->PurchaseWithCrystals();
    });
    // The label is found by its child name, so "Text" must stay in step with the name the kit
    // gives it in MakeButton.
    purchaser->crystalButtonText = purchaser->crystalButton->gameObject()->transform.Find("Text")->gameObject()->GetComponent<ui::Text>();
    kit::MakeButton(view, "CloseButton", "Close", {0.5f, 0}, {0, 220}, {360, kit::kMinTouch}, [ref] {
        if (ref) ref->HidePurchaser();
    });
    // Hidden only once its parts are in place; the manager gets the view itself, so that it can
    // show and hide it.
    view->SetActive(false);
    perks->purchaserCanvas = view;
    perks->perkPurchaser = purchaser;
}

}  // namespace scenes
