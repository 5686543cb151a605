/*
 * Builds the storage sheet and the objects behind storage and crafting, then ties them together.
 * Both managers are created first under the world, so that the widgets built under the canvas have
 * something to report to. The storage manager receives the sheet, a template that makes one tile
 * and the grid object that holds the tiles; the fabrication manager receives the same sheet.
 * BuildFabricationPanel must run before the last assignment, because it sets the fabricationUI
 * that is then copied to the storage manager.
 */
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

namespace scenes {

using namespace com::Kelmora::Farholm::Scripts::Plans;
using platform::GameObject;
using platform::Vector2;

namespace {

// A storage tile is a column slot of the 12-wide grid: the cell plus the spacing makes one row height.
constexpr Vector2 kTileCell{95, 145};
// The 145 repeats kTileCell.y by hand. Change one without the other and the grid's row step no
// longer equals StorageManager::RowHeight.
constexpr Vector2 kTileSpacing{8, StorageManager::RowHeight - 145};

// Gives back a function, not a tile: each call builds a new tile under the parent it is handed. It
// captures nothing, so it can be kept and called long after this builder has returned.
platform::Template<StorageItem> StorageTileTemplate() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("StorageItem", parent);
        platform::ui::RectTransform::Of(root)->sizeDelta = kTileCell;
        kit::AddImage(root, kit::palette::button);
        GameObject* icon = kit::MakeRect(root, "Icon", {0.5f, 1}, {0, -45}, {70, 70});
        GameObject* title = kit::MakeRect(root, "Title", {0.5f, 0}, {0, 45}, {kTileCell.x - 6, 40});
        GameObject* count = kit::MakeRect(root, "Count", {0.5f, 0}, {0, 14}, {kTileCell.x - 6, 24});

        auto* tile = root->AddComponent<StorageItem>();
        tile->image = kit::AddImage(icon, platform::ui::Color::white());
        tile->title = kit::AddText(title, "", 14);
        tile->countText =
            kit::AddText(count, "", 18, platform::ui::TextAnchor::MiddleCenter, kit::palette::accent);
        return tile;
    };
}

}  // namespace

void BuildFabrication(MainViewContext& ctx) {
    auto* fabrication =
        GameObject::Create("FabricationManager", ctx.world)->AddComponent<FabricationManager>();
    auto* storage = GameObject::Create("StorageManager", ctx.world)->AddComponent<StorageManager>();

    // The storage view: a full-screen sheet with a scrolling grid of tiles, hidden until opened.
    GameObject* view = kit::MakeFill(ctx.canvas, "StorageUI");
    kit::AddImage(view, kit::palette::panel);
    kit::AddText(kit::MakeRect(view, "Title", {0.5f, 1}, {0, -40}, {600, 60}), "Storage", 36);

    GameObject* scroll = kit::MakeFill(view, "Scroll", 0);
    auto* scrollRect = platform::ui::RectTransform::Of(scroll);
    scrollRect->Stretch(20, 20, 20, 90);
    scroll->AddComponent<platform::ui::RectMask2D>();
    auto* scroller = scroll->AddComponent<platform::ui::ScrollRect>();
    scroller->horizontal = false;

    GameObject* content = GameObject::Create("Content", scroll);
    auto* contentRect = platform::ui::RectTransform::Of(content);
    // Anchored to both top corners with a zero sizeDelta, the content is as wide as the viewport
    // and starts with no height, hanging from the top edge.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->pivot = {0.5f, 1};
    contentRect->anchoredPosition = {0, 0};
    contentRect->sizeDelta = {0, 0};
    auto* grid = content->AddComponent<platform::ui::GridLayoutGroup>();
    grid->cellSize = kTileCell;
    grid->spacing = kTileSpacing;
    grid->constraint = platform::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // The column count comes from the manager, so the grid and the manager work with the same
    // number of tiles per row.
    grid->constraintCount = StorageManager::TilesPerRow;
    grid->childAlignment = platform::ui::TextAnchor::UpperCenter;
    scroller->content = contentRect;
    // The viewport is the rectangle that also carries the RectMask2D, so tiles scrolled past its
    // edges are clipped.
    scroller->viewport = scrollRect;

    platform::Ref<StorageManager> storageRef = storage;
    kit::MakeButton(view, "CloseButton", "Close", {1, 1}, {-80, -40}, {140, 56}, [storageRef] {
        if (storageRef) storageRef->Close();
    });
    view->SetActive(false);

    storage->storageUI = view;
    storage->storageItemTemplate = StorageTileTemplate();
    storage->inventoryContent = content;
    // Both managers hold the same view object, so showing or hiding it through one is seen by the
    // other.
    fabrication->storageUI = view;
    BuildFabricationPanel(ctx, fabrication);
    // Depends on the call above. When that returns early, for a scene without an overlay or
    // navigation bar, this copies whatever fabricationUI held by default.
    storage->fabricationUI = fabrication->fabricationUI;
}

}  // namespace scenes
