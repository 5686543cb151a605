#include "scenes/fabrication/FabricationBuilder.h"

#include "fabrication/FabricationManager.h"
#include "fabrication/StorageManager.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"
#include "scenes/fabrication/FabricationPanelBuilder.h"
#include "ui/MainUIManager.h"

namespace scenes {

using namespace com::Kelmora::Farholm::Scripts::Plans;
using platform::GameObject;
using platform::Vector2;

namespace {

// A storage tile: the icon over the item's name, in up to two lines at the kit's smallest font or a
// little larger, and the count under it. Three tiles span a phone held upright; wider screens hold more.
constexpr Vector2 kTileCell{310, 320};
constexpr Vector2 kTileSpacing{24, 24};

platform::Template<StorageItem> StorageTileTemplate() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("StorageItem", parent);
        platform::ui::RectTransform::Of(root)->sizeDelta = kTileCell;
        kit::AddImage(root, kit::palette::button);
        GameObject* icon = kit::MakeRect(root, "Icon", {0.5f, 1}, {0, -20}, {140, 140});
        GameObject* title = kit::MakeRect(root, "Title", {0.5f, 0}, {0, 62}, {kTileCell.x - 16, 90});
        GameObject* count = kit::MakeRect(root, "Count", {0.5f, 0}, {0, 14}, {kTileCell.x - 16, 44});

        auto* tile = root->AddComponent<StorageItem>();
        tile->image = kit::AddImage(icon, platform::ui::Color::white());
        tile->title = kit::AddText(title, "", kit::kBodyFont);
        tile->title->resizeTextForBestFit = true;
        tile->title->resizeTextMinSize = kit::kMinFont;
        tile->title->resizeTextMaxSize = kit::kBodyFont + 4;
        tile->countText =
            kit::AddText(count, "", kit::kBodyFont, platform::ui::TextAnchor::MiddleCenter, kit::palette::accent);
        return tile;
    };
}

}  // namespace

void BuildFabrication(MainViewContext& ctx) {
    auto* fabrication =
        GameObject::Create("FabricationManager", ctx.world)->AddComponent<FabricationManager>();
    auto* storage = GameObject::Create("StorageManager", ctx.world)->AddComponent<StorageManager>();

    // The storage view: a full-screen sheet with a scrolling grid of tiles, hidden until opened.
    platform::Ref<StorageManager> storageRef = storage;
    kit::Panel panel = kit::MakeFullScreenPanel(ctx.canvas, "StorageUI", "Storage", [storageRef] {
        if (storageRef) storageRef->Close();
    });
    GameObject* view = panel.root;

    GameObject* scroll = kit::MakeFill(panel.content, "Scroll", 0);
    auto* scrollRect = platform::ui::RectTransform::Of(scroll);
    scroll->AddComponent<platform::ui::RectMask2D>();
    auto* scroller = scroll->AddComponent<platform::ui::ScrollRect>();
    scroller->horizontal = false;

    GameObject* content = GameObject::Create("Content", scroll);
    auto* contentRect = platform::ui::RectTransform::Of(content);
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->pivot = {0.5f, 1};
    contentRect->anchoredPosition = {0, 0};
    contentRect->sizeDelta = {0, 0};
    // As many columns as the width holds, so no tile is cut off at the side on a phone held upright.
    auto* grid = content->AddComponent<platform::ui::GridLayoutGroup>();
    grid->cellSize = kTileCell;
    grid->spacing = kTileSpacing;
    grid->constraint = platform::ui::GridLayoutGroup::Constraint::Flexible;
    grid->childAlignment = platform::ui::TextAnchor::UpperCenter;
    scroller->content = contentRect;
    scroller->viewport = scrollRect;

    if (ctx.hub) storage->mainUI = ctx.hub->overlay;
    storage->storageUI = view;
    storage->storageItemTemplate = StorageTileTemplate();
    storage->inventoryContent = content;
    fabrication->storageUI = view;
    BuildFabricationPanel(ctx, fabrication);
    storage->fabricationUI = fabrication->fabricationUI;
}

}  // namespace scenes
