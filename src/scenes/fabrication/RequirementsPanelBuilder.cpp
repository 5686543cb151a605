/*
 * Builds the lists that show what something costs, as a row or as a column. Both builders create a
 * root object with a layout group, attach the manager to it, and hand that manager the entry
 * template and the root. No entries exist after building: the template is a function that makes
 * one new entry under whatever parent it is called with.
 */
#include "scenes/fabrication/RequirementsPanelBuilder.h"

#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"

namespace scenes {

using com::Kelmora::Farholm::Scripts::UIs::RequirementItemPanelManager;
using com::Kelmora::Farholm::Scripts::UIs::RequirementsPanelManager;
using platform::GameObject;
using platform::Vector2;

namespace {
constexpr float kEntryWidth = 150;
constexpr float kEntryHeight = 48;
constexpr float kIconSize = 40;
}  // namespace

platform::Template<RequirementItemPanelManager> RequirementItemTemplate() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::Create("RequirementItem", parent);
        auto* rect = platform::ui::RectTransform::Of(root);
        rect->sizeDelta = {kEntryWidth, kEntryHeight};
        // The size is given twice: the rectangle's own size serves under a plain parent, the
        // preferred size is what a layout group reads. Keep the two equal.
        auto* layout = root->AddComponent<platform::ui::LayoutElement>();
        layout->preferredWidth = kEntryWidth;
        layout->preferredHeight = kEntryHeight;

        // Placed by their left edges (the pivot follows the anchor): the count ends where the entry does.
        GameObject* icon = kit::MakeRect(root, "Icon", {0, 0.5f}, {0, 0}, {kIconSize, kIconSize});
        // Starts 4 past the icon, at 44, and takes the remaining 150 - 40 - 4 = 106, so a larger
        // icon leaves less room for the amount.
        GameObject* count =
            kit::MakeRect(root, "Count", {0, 0.5f}, {kIconSize + 4, 0}, {kEntryWidth - kIconSize - 4, kEntryHeight});

        auto* entry = root->AddComponent<RequirementItemPanelManager>();
        entry->icon = kit::AddImage(icon, platform::ui::Color::white());
        entry->countText =
            kit::AddText(count, "", kit::kMinFont, platform::ui::TextAnchor::MiddleLeft, platform::ui::Color::white());
        return entry;
    };
}

RequirementsPanelManager* BuildRequirementsPanel(GameObject* parent, const std::string& name) {
    GameObject* root = GameObject::Create(name, parent);
    auto* rect = platform::ui::RectTransform::Of(root);
    rect->sizeDelta = {4 * kEntryWidth, kEntryHeight};
    auto* row = root->AddComponent<platform::ui::HorizontalLayoutGroup>();
    row->spacing = 6;
    row->childAlignment = platform::ui::TextAnchor::MiddleLeft;
    // With force-expand off, spare width stays empty on the right instead of being shared out
    // among the entries, so a short list stays packed to the left.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;

    auto* panel = root->AddComponent<RequirementsPanelManager>();
    panel->requirementItemTemplate = RequirementItemTemplate();
    panel->requirementsPanel = root;
    return panel;
}

RequirementsPanelManager* BuildRequirementsColumn(GameObject* parent, const std::string& name) {
    GameObject* root = GameObject::Create(name, parent);
    // Four entries of 48 give a height of 192. It is a starting size that the caller may replace,
    // not a limit on the number of entries.
    platform::ui::RectTransform::Of(root)->sizeDelta = {kEntryWidth, 4 * kEntryHeight};
    auto* column = root->AddComponent<platform::ui::VerticalLayoutGroup>();
    column->childAlignment = platform::ui::TextAnchor::UpperCenter;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;

    auto* panel = root->AddComponent<RequirementsPanelManager>();
    panel->requirementItemTemplate = RequirementItemTemplate();
    panel->requirementsPanel = root;
    return panel;
}

}  // namespace scenes
