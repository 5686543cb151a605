/*
 * Loads the help texts into a list and shows one of them in a pop-up on request. LoadItems has to
 * run before ShowInfo can find anything, as the lookup uses the list in memory. The record's title
 * and content serve as keys for LocalizationSystem, which supplies the displayed words.
 */
#include "persistence/InfoPanel.h"

#include <algorithm>

#include "persistence/JsonHelper.h"
#include "platform/io/Debug.h"
#include "platform/io/Resources.h"
#include "platform/ui/Text.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

void InfoPanel::Awake() {
    // The first panel to awake keeps the shared pointer; a later one does not replace it.
    if (!instance) instance = this;
}

void InfoPanel::OnDestroy() {
    // Destroying a second panel must not clear the pointer to the first.
    if (instance == this) instance = nullptr;
}

void InfoPanel::LoadItems() {
    // Cleared before the read, so a missing or malformed text leaves the list empty instead of
    // stale.
    items.clear();
    try {
        auto text = platform::Resources::LoadText(path);
        if (!text) throw std::runtime_error("The help texts " + path + " are missing");
        auto root = json_record::Json::parse(JsonHelper::fixJson(*text));
        const auto& array = root.at("ItemData");
        if (!array.is_array()) throw std::runtime_error("The help texts " + path + " hold no list");
        // Record by record, so one bad text does not take the ones before it along.
        for (size_t i = 0; i < array.size(); ++i) {
            // Filled locally and added after a complete read, so a failing record never enters the
            // list half-filled.
            InfoItem item;
            json_record::ReadRecord(array[i], item, "ItemData[" + std::to_string(i) + "]");
            items.push_back(std::move(item));
        }
    } catch (const std::exception& e) {
        platform::Debug::Log(e.what());
    }
}

void InfoPanel::ShowInfo(int index) {
    auto it =
        std::find_if(items.begin(), items.end(), [&](const InfoItem& item) { return item.index == index; });
    if (it == items.end()) return;
    if (title) title->text = Localizations::LocalizationSystem::GetLocalisedValue(it->title);
    if (content) content->text = Localizations::LocalizationSystem::GetLocalisedValue(it->content);
    if (panel) panel->SetActive(true);
}

void InfoPanel::Close() {
    if (title) title->text.clear();
    if (content) content->text.clear();
    if (panel) panel->SetActive(false);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
