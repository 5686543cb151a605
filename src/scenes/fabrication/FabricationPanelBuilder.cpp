/*
 * Builds the fabrication screen: the build queue down the overlay's left edge, the build panel
 * over it, and the navigation button that opens the panel. Cards and queue entries are described
 * by two templates, stored in the FabricationManager, and each call of a template makes one object
 * with its texts, images and handlers wired up. Taps go through handlers that test a Ref first and
 * then call the card, the entry, the FabricationManager or the FabricationUIManager. The queue's
 * BuildQueueColumns also receives the build panel and its rectangle, so the queue has to be built
 * first and completed once the panel exists.
 */
#include "scenes/fabrication/FabricationPanelBuilder.h"

#include <array>
#include <string>

#include "fabrication/BuildQueueColumns.h"
#include "fabrication/BuildQueueIcon.h"
#include "fabrication/FabricationItemManager.h"
#include "fabrication/FabricationManager.h"
#include "fabrication/FabricationUIManager.h"
#include "fabrication/RequirementsPanelManager.h"
#include "platform/core/Template.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/LayoutElement.h"
#include "scenes/UiKit.h"
#include "scenes/fabrication/RequirementsPanelBuilder.h"
#include "scenes/ui/OverlayBuilder.h"
#include "ui/CloseOnBack.h"
#include "ui/MainUIManager.h"

namespace scenes {

namespace P = com::Kelmora::Farholm::Scripts::Plans;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

constexpr float kTouch = kit::kMinTouch;
constexpr int kFont = kit::kMinFont;
// The card is 15 units narrower than CardWidth, and the row of cards puts those 15 back as
// spacing, so cards start exactly CardWidth apart. Changing the 15 here keeps that step, because
// the spacing is computed from the difference.
constexpr Vector2 kCard{P::FabricationManager::CardWidth - 15, 640};
constexpr Vector2 kQueueEntry{150, 150};
// The sum below adds one spacing to the free height because n entries need only n - 1 gaps: they
// take 160n - 10 units. With 790 free, 800 / 160 gives 5 rows, which fit exactly; with 789 the
// cast drops the fraction and gives 4.
constexpr float kQueueSpacing = 10;
// Entries in a column from the top of the left edge down to the perk offers at their most, on the
// shortest canvas; a longer queue wraps into further columns towards the middle.
constexpr int kQueueRows = static_cast<int>((kit::kReferenceResolution.y - kit::kSideColumnsTop - kit::kPerkColumnTop +
                                             kQueueSpacing) /
                                            (kQueueEntry.y + kQueueSpacing));
// With less room than one entry the division would give 0 rows, which the grid's fixed row count
// cannot work with, so a change to the kit's sizes that goes that far stops the build.
static_assert(kQueueRows >= 1);
// The panel keeps clear of the queue on the left, the perks on the right and two rows of panel
// buttons below.
constexpr float kSideMargin = 168;
constexpr float kBottom = 340;
// The card list covers 62 to 712 units above the panel's bottom, which leaves 448 for the header
// and the filters. The filters start 160 down, so their two rows and the gap of 12 have 288,
// enough for a kTouch of up to 138. With kBottom the panel reaches 1500 units up the canvas.
constexpr float kPanelHeight = 1160;

// The position in this array is the number passed to BuildFabricationList and the index into
// categoryButtons, so the order matters. The labels below are matched by the same position. If an
// entry is removed while the size stays 8, the last pointer becomes null.
constexpr std::array<const char*, 8> kCategories{"Farm",     "Trade",   "Home",  "Industry",
                                                 "Military", "Science", "Ships", "Vehicles"};
// The filters' labels are keys of their own: a filter button holds a short word, where the same word
// elsewhere ("Industry" of the module) may be written out in full.
constexpr std::array<const char*, 8> kCategoryLabels{"Farm (category)",     "Trade (category)",
                                                     "Home (category)",     "Industry (category)",
                                                     "Military (category)", "Science (category)",
                                                     "Ships (category)",    "Vehicles (category)"};

// Returns the text so that callers can keep it for later changes, as the card does with its name
// and count, or ignore it for a fixed caption. Alignment is not a parameter: a caller that wants
// something other than centred sets it on the result.
ui::Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                const std::string& text, int fontSize = kFont, ui::Color color = kit::palette::text) {
    return kit::AddText(kit::MakeRect(parent, name, anchor, position, size), text, fontSize,
                        ui::TextAnchor::MiddleCenter, color);
}

// Finds the label by the child name "Text", so it works only on buttons that have such a child
// with a Text component. Neither step of the lookup is tested for null.
ui::Text* ButtonLabel(ui::Button* button) {
    return button->gameObject()->transform.Find("Text")->gameObject()->GetComponent<ui::Text>();
}

// The returned function builds a whole card under the parent it is given and hands back the
// component with its fields filled in. Siblings are drawn in the order they are made, so the face
// comes first and the unlock panel last, on top of the rest.
platform::Template<P::FabricationItemManager> CardTemplate() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("FabricationItem", parent);
        ui::RectTransform::Of(root)->sizeDelta = kCard;
        // The layout element repeats the card's size as its preferred size, which is what a layout
        // group asks for when it shares out its space.
        auto* element = root->AddComponent<ui::LayoutElement>();
        element->preferredWidth = kCard.x;
        element->preferredHeight = kCard.y;
        auto* card = root->AddComponent<P::FabricationItemManager>();
        card->background = kit::AddImage(root, ui::Color::white());
        // The handlers below keep this Ref and test it at each tap, instead of holding the plain
        // pointer.
        Ref<P::FabricationItemManager> ref = card;
        root->AddComponent<ui::Button>()->onClick.AddListener([ref] {
            if (ref) ref->ItemClick();
        });
        // The card's face is dark over its level colour, which shows as a frame.
        kit::AddImage(kit::MakeFill(root, "Face", 6), kit::palette::panel)->raycastTarget = false;

        card->itemName = Label(root, "Name", {0.5f, 1}, {0, -52}, {kCard.x - 12, 84}, "");
        // Both limits are the same, so the fit has one size to choose from and a long name stays
        // at kFont instead of shrinking.
        card->itemName->resizeTextForBestFit = true;
        card->itemName->resizeTextMinSize = kFont;
        card->itemName->resizeTextMaxSize = kFont;
        card->levelText = Label(root, "Level", {0.5f, 1}, {0, -118}, {kCard.x - 16, 40}, "", kFont,
                                kit::palette::accent);
        card->itemImage = kit::AddImage(kit::MakeRect(root, "Icon", {0.5f, 1}, {0, -200}, {110, 110}),
                                        ui::Color::white());
        card->categoryImage = kit::AddImage(kit::MakeRect(root, "Category", {0, 1}, {30, -170}, {40, 40}),
                                            ui::Color::white());
        card->bonusImage = kit::AddImage(kit::MakeRect(root, "Bonus", {1, 1}, {-30, -170}, {40, 40}),
                                         ui::Color::white());
        // With raycasts off, a tap on one of these pictures goes to the card's own image behind
        // them, which shares its object with the button.
        for (ui::Image* image : {card->itemImage.get(), card->categoryImage.get(), card->bonusImage.get()})
            image->raycastTarget = false;
        card->countText = Label(root, "Count", {0.5f, 1}, {0, -282}, {kCard.x - 16, 40}, "");

        GameObject* bar = kit::MakeRect(root, "Progress", {0.5f, 1}, {0, -318}, {kCard.x - 30, 16});
        kit::AddImage(bar, kit::palette::dimText.WithAlpha(0.4f))->raycastTarget = false;
        GameObject* fill = kit::MakeFill(bar, "Fill");
        kit::AddImage(fill, kit::palette::accent)->raycastTarget = false;
        // The card gets the whole bar as well as the rectangle of its fill, so the bar can be
        // hidden as one while the fill changes on its own. The fill starts out covering the full
        // bar.
        card->progressBar = bar;
        card->progressFill = ui::RectTransform::Of(fill);
        card->progressText = Label(root, "ProgressText", {0.5f, 1}, {0, -356}, {kCard.x - 16, 40}, "");

        // The same builder makes the recipe here and the unlock price further down; each column is
        // given its place and size only after it is built.
        auto* recipe = BuildRequirementsColumn(root, "Recipe");
        ui::RectTransform::Of(recipe->gameObject())->Place({0.5f, 0}, {0, 20}, {kCard.x - 20, 4 * 48});
        card->requirementsPanel = recipe;

        // Made after the icon and at the same height, so it lies over it, and the slightly
        // transparent background lets the icon show through. This panel and NotPossible are left
        // active here, unlike the two panels that follow.
        GameObject* locked = kit::MakeRect(root, "Locked", {0.5f, 1}, {0, -200}, {kCard.x - 20, 48});
        kit::AddImage(locked, kit::palette::panel.WithAlpha(0.85f))->raycastTarget = false;
        Label(locked, "Text", {0.5f, 0.5f}, {0, 0}, {kCard.x - 20, 48}, "Locked");
        card->lockedPanel = locked;
        GameObject* notPossible = kit::MakeRect(root, "NotPossible", {1, 1}, {-30, -118}, {40, 40});
        Label(notPossible, "Text", {0.5f, 0.5f}, {0, 0}, {40, 40}, "!", kFont, ui::Color::FromBytes(255, 102, 102));
        card->notPossiblePanel = notPossible;

        // Tapped while module levels are missing: which ones, for a moment.
        GameObject* missing = kit::MakeRect(root, "RequirementsMet", {0.5f, 0}, {0, 100}, {kCard.x - 12, 200});
        kit::AddImage(missing, kit::palette::panel)->raycastTarget = false;
        auto* column = missing->AddComponent<ui::VerticalLayoutGroup>();
        column->padding = {4, 4, 4, 4};
        // Each entry pairs a row's caption with the addresses of the two card fields it fills. The
        // loop copies the pointers, yet writing through them reaches the card itself; the row
        // "Farm", for example, ends up in agriculturePanel and agricultureText. Three rows of 60
        // and the padding make 188 of the 200 units, before any spacing.
        const std::array<std::tuple<const char*, Ref<GameObject>*, Ref<ui::Text>*>, 3> needs{{
            {"Industry", &card->industryPanel, &card->industryText},
            {"Farm", &card->agriculturePanel, &card->agricultureText},
            {"Drydock", &card->drydockPanel, &card->drydockText},
        }};
        for (auto [name, panel, text] : needs) {
            GameObject* row = GameObject::Create(name, missing);
            ui::RectTransform::Of(row)->sizeDelta = {kCard.x - 20, 60};
            Label(row, "Name", {0, 0.5f}, {55, 0}, {110, 60}, name, kFont, kit::palette::dimText)
                ->alignment = ui::TextAnchor::MiddleLeft;
            *text = Label(row, "Levels", {1, 0.5f}, {-35, 0}, {70, 60}, "");
            *panel = row;
        }
        missing->SetActive(false);
        card->requirementsMetPanel = missing;

        // Holds the price and the button that pays it. It starts hidden, and since it is made last
        // it covers the recipe and the missing levels when shown.
        GameObject* unlock = kit::MakeRect(root, "UnlockPanel", {0.5f, 0}, {0, 160}, {kCard.x - 12, 310});
        kit::AddImage(unlock, kit::palette::panel);
        Label(unlock, "Title", {0.5f, 1}, {0, -28}, {kCard.x - 20, 44}, "Unlock", kFont, kit::palette::accent);
        auto* price = BuildRequirementsColumn(unlock, "UnlockRequirements");
        ui::RectTransform::Of(price->gameObject())->Place({0.5f, 1}, {0, -104}, {kCard.x - 20, 2 * 48});
        card->unlockRequirementsPanel = price;
        card->unlockButton = kit::MakeButton(unlock, "UnlockButton", "Unlock", {0.5f, 0}, {0, 72},
                                             {kCard.x - 20, kTouch}, [ref] {
                                                 if (ref) ref->Unlock();
                                             });
        unlock->SetActive(false);
        card->unlockPanel = unlock;
        return card;
    };
}

// `questions` is the layer over the queue where an entry's question stands.
platform::Template<P::BuildQueueIcon> QueueEntryTemplate(Ref<GameObject> questions) {
    // The layer is captured as a Ref and looked at each time an entry is made: if it is gone by
    // then, the question is placed inside the entry instead.
    return [questions](GameObject* parent) {
        GameObject* root = GameObject::Create("BuildQueueItem", parent);
        ui::RectTransform::Of(root)->sizeDelta = kQueueEntry;
        kit::AddImage(root, kit::palette::panel);
        auto* entry = root->AddComponent<P::BuildQueueIcon>();
        Ref<P::BuildQueueIcon> ref = entry;
        root->AddComponent<ui::Button>()->onClick.AddListener([ref] {
            if (ref) ref->ShowConfirmPanel();
        });
        // The icon in the top of the entry and the time left below it, apart (each is placed from its own
        // edge: a placed rectangle's pivot is its anchor). The time has room for two lines: the longer
        // languages write "59 min" over "59 s".
        entry->image = kit::AddImage(kit::MakeRect(root, "Icon", {0.5f, 1}, {0, -10}, {56, 56}), ui::Color::white());
        entry->image->raycastTarget = false;
        entry->timeText = Label(root, "Time", {0.5f, 0}, {0, 4}, {kQueueEntry.x - 6, 80}, "");

        // The question stands in the middle of the screen, over every entry of the queue: its text, then
        // Yes and No.
        GameObject* confirm =
            kit::MakeRect(questions ? questions.get() : root, "ConfirmPanel", {0.5f, 0.5f}, {0, 0}, {584, 150});
        // Made fully opaque so that the queue entries underneath do not show through the question.
        kit::AddImage(confirm, kit::palette::panel.WithAlpha(1));
        entry->confirmText = Label(confirm, "Text", {0, 0.5f}, {16, 0}, {280, 140}, "");
        kit::MakeButton(confirm, "ConfirmButton", "Yes", {1, 0.5f}, {-148, 0}, {kTouch, kTouch}, [ref] {
            if (ref) ref->Confirm();
        });
        // On the shared layer the question is not a child of its entry, so removing the entry does
        // not remove it; confirmPanel is the entry's link to it. The No handler needs just the
        // question and therefore holds its own Ref to that instead of one to the entry.
        Ref<GameObject> question = confirm;
        ui::Button* no = kit::MakeButton(confirm, "NoButton", "No", {1, 0.5f}, {-12, 0}, {kTouch, kTouch}, [question] {
            if (question) question->SetActive(false);
        });
        // The button handed over is No, which only hides the question, and not Yes, which calls
        // Confirm.
        confirm->AddComponent<com::Kelmora::Farholm::Scripts::UIs::CloseOnBack>()->closeButton = no;
        confirm->SetActive(false);
        entry->confirmPanel = confirm;
        return entry;
    };
}

}  // namespace

// Fills in the fields of `fabrication`, which must not be null, and those of the hub. When it
// returns early, fabricationUI and the templates keep the values they had. BuildFabrication reads
// fabricationUI right after this call, so the call has to come before that line.
void BuildFabricationPanel(MainViewContext& ctx, P::FabricationManager* fabrication) {
    // The panel and the queue belong to the overlay; a scene without one has neither.
    if (!ctx.hub || !ctx.hub->overlay || !ctx.navBar) return;
    // The queue: columns down the overlay's left edge, below the alert banner's place and above the
    // perk offers; while the build panel is open, one column that scrolls.
    GameObject* view = kit::MakeRect(ctx.hub->overlay.get(), "BuildQueueView", {0, 1}, {8, -kit::kSideColumnsTop},
                                     {kQueueEntry.x, 0});
    auto* viewRect = ui::RectTransform::Of(view);
    viewRect->pivot = {0, 1};
    // The view itself is one entry wide and starts with no height. Its rectangle, mask, scroller
    // and row limit are handed to BuildQueueColumns, and the fields about the build panel follow
    // once that panel is made.
    auto* layout = view->AddComponent<P::BuildQueueColumns>();
    layout->view = viewRect;
    layout->mask = view->AddComponent<ui::RectMask2D>();
    auto* queueScroller = view->AddComponent<ui::ScrollRect>();
    queueScroller->horizontal = false;
    layout->scroller = queueScroller;
    layout->rows = kQueueRows;

    GameObject* queue = GameObject::Create("BuildQueue", view);
    auto* queueRect = ui::RectTransform::Of(queue);
    queueRect->SetAnchors({0, 1}, {0, 1});
    queueRect->pivot = {0, 1};
    queueRect->anchoredPosition = {0, 0};
    queueScroller->content = queueRect;
    queueScroller->viewport = viewRect;
    // A vertical start axis with a fixed row count fills a column from top to bottom before the
    // next one begins: with 5 rows, 7 entries stand as 5 and 2.
    auto* columns = queue->AddComponent<ui::GridLayoutGroup>();
    columns->cellSize = kQueueEntry;
    columns->spacing = {kQueueSpacing, kQueueSpacing};
    columns->startAxis = ui::GridLayoutGroup::Axis::Vertical;
    columns->constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    columns->constraintCount = kQueueRows;
    // The scroller works from the size of its content, so the grid's rectangle has to follow the
    // number of entries. Its anchors and pivot are both the top left corner, so it grows down and
    // to the right.
    auto* fitter = queue->AddComponent<ui::ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    layout->entries = columns;
    // The manager gets the grid's object and not the masked view around it: entries have to be
    // children of the grid to be placed by it.
    fabrication->buildQueuePanel = queue;
    // Made after the queue's view on the same parent, so questions are drawn over all entries and
    // stay outside the view's mask, which would clip them to the narrow column. The layer has no
    // image, so by itself it does not catch taps meant for the queue.
    GameObject* questions = kit::MakeFill(ctx.hub->overlay.get(), "BuildQueueQuestions", 0);
    fabrication->buildQueueItemTemplate = QueueEntryTemplate(questions);
    fabrication->mainUI = ctx.hub->overlay;

    // The build panel, over the overlay.
    GameObject* panel = GameObject::Create("BuildUI", ctx.canvas);
    auto* rect = ui::RectTransform::Of(panel);
    // The anchors span the canvas width, so the size's x is a difference and not a width: on a
    // canvas 1000 wide the panel is 1000 - 336 = 664. The y is a plain height, since both anchors
    // lie on the bottom edge.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {-2 * kSideMargin, kPanelHeight};
    rect->anchoredPosition = {0, kBottom};
    kit::AddImage(panel, kit::palette::panel);
    fabrication->fabricationUI = panel;
    // The queue's layout can now be completed. The narrowest panel is the same subtraction made
    // with the reference width, so it must keep to the formula used for the panel's size above.
    layout->buildPanel = panel;
    layout->panelRect = rect;
    layout->panelMargin = kSideMargin;
    layout->narrowestPanel = kit::kReferenceResolution.x - 2 * kSideMargin;

    // Placed in the world and not on the panel, so that hiding the panel does not switch off the
    // component that has to show it again.
    auto* header = GameObject::Create("FabricationUIManager", ctx.world)->AddComponent<P::FabricationUIManager>();
    header->fabricationPanel = panel;
    Ref<P::FabricationUIManager> headerRef = header;
    Ref<P::FabricationManager> fabricationRef = fabrication;

    // Header: blueprints and goldprints, merge, storage, close.
    GameObject* top = kit::MakeRect(panel, "Header", {0.5f, 1}, {0, -16}, {0, kTouch});
    auto* topRect = ui::RectTransform::Of(top);
    // MakeRect has already set the pivot to the top edge. Stretching the anchors afterwards turns
    // the width into a difference, 12 units less than the panel on either side.
    topRect->SetAnchors({0, 1}, {1, 1});
    topRect->sizeDelta = {-24, kTouch};
    const std::array<std::tuple<const char*, Ref<ui::Image>*, Ref<ui::Text>*>, 2> prints{{
        {"Blueprint", &header->blueprintImage, &header->blueprintText},
        {"Goldprint", &header->goldprintImage, &header->goldprintText},
    }};
    // The cells start 120 apart and are 110 wide: the first covers 12 to 122, the second 132 to
    // 242, and the merge button begins at 252. A third print would need that button moved. The
    // name also forms the icon's path, as in "Icons/BlueprintIcon".
    for (size_t i = 0; i < prints.size(); ++i) {
        auto [name, image, text] = prints[i];
        GameObject* cell = kit::MakeRect(top, name, {0, 0.5f}, {12 + 120.0f * i, 0}, {110, kTouch});
        *image = kit::AddImage(kit::MakeRect(cell, "Icon", {0, 0.5f}, {2, 0}, {48, 48}), ui::Color::white(),
                               std::string("Icons/") + name + "Icon");
        (*image)->raycastTarget = false;
        *text = Label(cell, "Count", {1, 0.5f}, {-2, 0}, {56, kTouch}, "0");
    }
    // The narrowest panel (716 wide on a phone held upright) holds all five in one row; the labels stay
    // on one line, smaller where they must be.
    auto oneLine = [](ui::Button* button) {
        // Returns the button it was given, so it can be wrapped around the call that makes it.
        ButtonLabel(button)->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
        return button;
    };
    // This only opens the question; the merge itself starts from the question's own button, so it
    // takes two taps.
    header->mergeButton =
        oneLine(kit::MakeButton(top, "MergeButton", "Merge", {0, 0.5f}, {252, 0}, {130, kTouch}, [headerRef] {
            if (headerRef) headerRef->ShowMergeConfirm(true);
        }))->gameObject();
    // Wide enough for "Armazém" and "Schließen" at the smallest size.
    oneLine(kit::MakeButton(top, "StorageButton", "Storage", {1, 0.5f}, {-176, 0}, {148, kTouch}, [fabricationRef] {
        if (fabricationRef) fabricationRef->ShowStorage();
    }));
    oneLine(kit::MakeButton(top, "CloseButton", "Close", {1, 0.5f}, {-12, 0}, {152, kTouch}, [headerRef] {
        if (headerRef) headerRef->ShowHide();
    }));

    // Category filters: all, then one per category, shown when it has revealed items.
    GameObject* filters = kit::MakeRect(panel, "Categories", {0.5f, 1}, {0, -160}, {0, 2 * kTouch + 12});
    auto* filtersRect = ui::RectTransform::Of(filters);
    filtersRect->SetAnchors({0, 1}, {1, 1});
    filtersRect->sizeDelta = {-24, 2 * kTouch + 12};
    // The grid sets the place and size of its children, so the zero positions passed to the
    // buttons below have no effect. To resize the filters, change the cell size along with the
    // buttons' size.
    auto* grid = filters->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {134, kTouch};
    grid->spacing = {10, 12};
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    // The -1 stands for no single category. This button is not added to categoryButtons, which
    // keeps index 0 there for the first category.
    kit::MakeButton(filters, "All", "All", {0, 0}, {0, 0}, {134, kTouch}, [fabricationRef] {
        if (fabricationRef) fabricationRef->BuildFabricationList(-1);
    });
    for (size_t c = 0; c < kCategories.size(); ++c) {
        ui::Button* button = kit::MakeButton(filters, kCategories[c], kCategoryLabels[c], {0, 0}, {0, 0}, {134, kTouch},
                                             [fabricationRef, c] {
                                                 if (fabricationRef) fabricationRef->BuildFabricationList(static_cast<int>(c));
                                             });
        ui::Text* text = ButtonLabel(button);
        // Equal limits again: the short words stay at kFont and are not shrunk to fit the button.
        text->resizeTextForBestFit = true;
        text->resizeTextMinSize = kFont;
        text->resizeTextMaxSize = kFont;
        fabrication->categoryButtons.emplace_back(button->gameObject());
    }

    // The cards, in a list that scrolls sideways.
    GameObject* scroll = GameObject::Create("Cards", panel);
    auto* scrollRect = ui::RectTransform::Of(scroll);
    scrollRect->SetAnchors({0, 0}, {1, 0});
    scrollRect->pivot = {0.5f, 0};
    scrollRect->sizeDelta = {-24, kCard.y + 10};
    scrollRect->anchoredPosition = {0, 62};
    scroll->AddComponent<ui::RectMask2D>();
    auto* scroller = scroll->AddComponent<ui::ScrollRect>();
    scroller->vertical = false;
    GameObject* content = GameObject::Create("Content", scroll);
    auto* contentRect = ui::RectTransform::Of(content);
    // Anchored to the left edge over the full height, with a width of 0. Unlike the queue there is
    // no fitter here, so whatever puts cards in also has to set the width, or the scroller has no
    // range. With the spacing below, n cards take n times CardWidth less 15.
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->pivot = {0, 0.5f};
    contentRect->sizeDelta = {0, 0};
    contentRect->anchoredPosition = {0, 0};
    auto* row = content->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = P::FabricationManager::CardWidth - kCard.x;
    row->childAlignment = ui::TextAnchor::MiddleLeft;
    // Without forced expansion a short list keeps its cards side by side at the left instead of
    // spreading them over the spare width.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    scroller->content = contentRect;
    scroller->viewport = scrollRect;
    fabrication->fabricationItemPanel = content;
    fabrication->fabricationItemTemplate = CardTemplate();

    header->hintText = Label(panel, "Hint", {0.5f, 0}, {0, 30}, {600, 44}, "One slot free: tap a card to make it",
                             kFont, kit::palette::dimText)
                           ->gameObject();

    // Ten blueprints make a goldprint, once confirmed.
    GameObject* merge = kit::MakeRect(panel, "MergeConfirm", {0.5f, 0.5f}, {0, 0}, {640, 360});
    kit::AddImage(merge, kit::palette::panel.WithAlpha(1));
    Label(merge, "Text", {0.5f, 1}, {0, -90}, {600, 120}, "Merge 10 blueprints into 1 goldprint?", kit::kBodyFont);
    kit::MakeButton(merge, "YesButton", "Merge", {0.5f, 0}, {-140, 100}, {220, kTouch}, [headerRef] {
        if (headerRef) headerRef->MergeBluePrints();
    });
    kit::MakeButton(merge, "NoButton", "No", {0.5f, 0}, {140, 100}, {220, kTouch}, [headerRef] {
        if (headerRef) headerRef->ShowMergeConfirm(false);
    });
    merge->SetActive(false);
    header->mergeConfirm = merge;

    // The panel starts closed, after everything in it has been built and wired. The navigation
    // button calls the same ShowHide as the Close button in the header, so both ways go through
    // the FabricationUIManager.
    panel->SetActive(false);
    ctx.hub->buildUI = panel;
    AddNavButton(ctx, "BuildButton", "Build", [headerRef] {
        if (headerRef) headerRef->ShowHide();
    });
}

}  // namespace scenes
