/*
 * Shows one research topic on its card and starts its research. The card keeps only the topic's
 * index and finds the record in the save through item() each time. InitItem sets up the texts,
 * first state and position; Unlock stores the finishing time in the topic, and Update reads the
 * topic to choose between the available, running and researched looks. IsUnlocked is only read
 * here.
 */
#include "research/ResearchItemDisplay.h"

#include "fabrication/RequirementsPanelManager.h"
#include "persistence/Extensions.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "station/SpaceStation.h"
#include "station/Timer.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Research {

namespace {

constexpr int kGoldprintCost = 1;
constexpr const char* kUnlockLabel = "Research";

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    // Update comes through here every frame, so SetActive is called only when the state differs;
    // an unset Ref is skipped.
    if (platform::GameObject* o = object.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    // Words show in the player's language; numbers and names read as themselves.
    const std::string shown = Localizations::LocalizationSystem::GetLocalisedPadded(value);
    if (platform::ui::Text* t = text.get(); t && t->text != shown) t->text = shown;
}

}  // namespace

// Null without a save, without a topic list or when no topic has this index. Use the pointer at
// once and don't store it: it points into the list, which may grow.
ResearchItem* ResearchItemDisplay::item() const {
    if (!SaveSystem::data || !SaveSystem::data->researchItems) return nullptr;
    for (ResearchItem& topic : *SaveSystem::data->researchItems)
        if (topic.Index == index) return &topic;
    return nullptr;
}

void ResearchItemDisplay::InitItem(const ResearchItem& topic) {
    index = topic.Index;
    SetText(titleText, Localizations::LocalizationSystem::GetLocalisedPadded(topic.Title.value_or("")));
    SetText(descriptionText, Localizations::LocalizationSystem::GetLocalisedValue(topic.Description.value_or("")));
    SetShown(researchedMark, topic.IsUnlocked);
    // A topic already running takes neither branch; Update gives it its countdown.
    if (topic.IsUnlocked) {
        SetShown(unlockPanel, false);
    } else if (!topic.unlockTime) {
        SetShown(unlockPanel, true);
        if (requirements) requirements->InitPanel(0, 0, 0, 0, 0, 0, 0, kGoldprintCost);
        if (unlockButton) {
            const SpaceStation* station = SpaceStation::instance;
            unlockButton->interactable = station && station->Goldprints() >= kGoldprintCost;
        }
        SetText(unlockButtonText, Localizations::LocalizationSystem::GetLocalisedValue(kUnlockLabel));
    }
    // Without two coordinates the card stays where it is. Position (200, 100) with scale (0.5,
    // 0.5) and offset (10, -20) lands at (110, 30).
    if (topic.position && topic.position->size() >= 2)
        platform::ui::RectTransform::Of(gameObject())->anchoredPosition = {
            (*topic.position)[0] * positionScale.x + positionOffset.x,
            (*topic.position)[1] * positionScale.y + positionOffset.y};
}

void ResearchItemDisplay::Unlock() {
    ResearchItem* topic = item();
    // A set unlockTime means the research is running, so a second tap neither restarts the
    // countdown nor pays again.
    if (!topic || topic->unlockTime || topic->IsUnlocked) return;
    // The button is only usable while a goldprint is there, but a tap can come in the frame the last
    // one was spent elsewhere.
    if (requirements) {
        requirements->UpdateRequirements();
        if (!requirements->isUpgradable) return;
    }
    // Holds the end of the research, not its start: 90 minutes become 5400 seconds from now.
    topic->unlockTime = Timer::SecondsFromNow(static_cast<double>(topic->unlockTimeInMinutes) * 60);
    if (unlockButton) unlockButton->interactable = false;
    if (requirements) requirements->DecrementResources();
    if (SpaceStation* station = SpaceStation::instance) station->dataChanged = true;
}

void ResearchItemDisplay::Update() {
    const ResearchItem* topic = item();
    if (!topic) return;
    // Tested before unlockTime, so a finished topic reads as researched even if its end time is
    // still set.
    if (topic->IsUnlocked) {
        // Completion is the research service's, which runs while this card is hidden too.
        SetShown(unlockPanel, false);
        SetShown(researchedMark, true);
        return;
    }
    if (!topic->unlockTime) {
        if (unlockButton && requirements) {
            // The list's own update runs after this card's, a frame late for the button.
            requirements->UpdateRequirements();
            unlockButton->interactable = requirements->isUpgradable;
        }
        return;
    }
    // While the research runs the price list is hidden and the disabled button stays as the
    // countdown label.
    if (requirements) SetShown(platform::Ref<platform::GameObject>(requirements->gameObject()), false);
    if (unlockButton) unlockButton->interactable = false;
    SetText(unlockButtonText, Extensions::FormatTimeRemaining(*topic->unlockTime));
}

void ResearchItemDisplay::Describe(Fields& out) const {
    const ResearchItem* topic = item();
    out.emplace_back("index", std::to_string(index));
    // Tests in the same order as Update, so the reported state matches the card's look.
    out.emplace_back("state", !topic                ? "missing"
                              : topic->IsUnlocked   ? "researched"
                              : topic->unlockTime   ? "running"
                                                    : "available");
}

}  // namespace com::Kelmora::Farholm::Scripts::Research
