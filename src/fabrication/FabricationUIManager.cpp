/*
 * Polls the station every frame and mirrors its counts into the header, so nothing has to notify
 * the panel of a change. Start has to run before the first Update, since it saves the full icon
 * colours that Update then fades. Opening and closing both pass through ShowHide, which hands the
 * switch to the main UI hub when there is one. Merging changes only the station's numbers; the
 * next Update brings them to the screen.
 */
#include "fabrication/FabricationUIManager.h"

#include <string>

#include "fabrication/BuildQueueIcon.h"
#include "fabrication/FabricationManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "station/SpaceStation.h"
#include "ui/AudioManager.h"
#include "ui/MainUIManager.h"

namespace com::Kelmora::Farholm::Scripts::Plans {

namespace {

constexpr float kEmptyAlpha = 0.4f;

// Fades from the colour passed in, not from the image's current one, so calling it every frame
// does not compound the fade. The text is assigned only when the number differs.
void ShowCount(const platform::Ref<platform::ui::Text>& text, const platform::Ref<platform::ui::Image>& image,
               platform::ui::Color color, int count) {
    if (text) {
        const std::string value = std::to_string(count);
        if (text->text != value) text->text = value;
    }
    if (image) image->color = count > 0 ? color : color.WithAlpha(kEmptyAlpha);
}

}  // namespace

void FabricationUIManager::Awake() {
    if (!instance) instance = this;
}

void FabricationUIManager::OnDestroy() {
    // Only the registered instance clears the pointer; destroying a duplicate leaves the first one
    // reachable.
    if (instance == this) instance = nullptr;
}

void FabricationUIManager::Start() {
    // Read before any fading: a colour taken after an Update with a count of 0 would keep the
    // faded alpha for good.
    if (blueprintImage) blueprintColor_ = blueprintImage->color;
    if (goldprintImage) goldprintColor_ = goldprintImage->color;
}

void FabricationUIManager::Update() {
    const SpaceStation* station = SpaceStation::instance;
    const int blueprints = station ? station->Blueprints() : 0;
    ShowCount(blueprintText, blueprintImage, blueprintColor_, blueprints);
    ShowCount(goldprintText, goldprintImage, goldprintColor_, station ? station->Goldprints() : 0);
    if (mergeButton && mergeButton->activeSelf() != (blueprints >= BlueprintsPerGoldprint))
        mergeButton->SetActive(blueprints >= BlueprintsPerGoldprint);
    // An order, a finished entry or a new crafting level changes the free slots while the panel is open.
    if (fabricationPanel && fabricationPanel->activeSelf()) ShowHint();
}

void FabricationUIManager::ShowHint() {
    const FabricationManager* fabrication = FabricationManager::instance;
    const bool oneFree = fabrication && fabrication->GetBuildQueueLength() == 1;
    if (hintText && hintText->activeSelf() != oneFree) hintText->SetActive(oneFree);
}

void FabricationUIManager::ShowHide() {
    if (!fabricationPanel) return;
    if (UIs::MainUIManager* hub = UIs::MainUIManager::instance)
        hub->ShowBuildUI();
    else
        fabricationPanel->SetActive(!fabricationPanel->activeSelf());
    // The hub decides what happens to the panel, so its state is read back here; the sound, the
    // hint and the clean-up below belong to opening only.
    if (!fabricationPanel->activeSelf()) return;
    if (AudioManager* audio = AudioManager::instance) audio->Play("Select");
    ShowHint();
    // A crafting entry's question stands where the panel now lies: it goes, as the entry's own tap
    // puts the panel away.
    if (FabricationManager* fabrication = FabricationManager::instance)
        for (BuildQueueIcon* entry : fabrication->QueueEntries())
            if (entry->confirmPanel && entry->confirmPanel->activeSelf()) entry->confirmPanel->SetActive(false);
}

void FabricationUIManager::Hide() {
    // ShowHide is a toggle, so without this test hiding a closed panel would open it.
    if (fabricationPanel && fabricationPanel->activeSelf()) ShowHide();
}

void FabricationUIManager::ShowMergeConfirm(bool show) {
    if (mergeConfirm) mergeConfirm->SetActive(show);
}

void FabricationUIManager::MergeBluePrints() {
    // Tests the stock again at confirmation, because it may have dropped since the question
    // appeared. With 23 blueprints one merge leaves 13 and adds one goldprint; with 9 nothing
    // changes, and the question closes either way.
    if (SpaceStation* station = SpaceStation::instance; station && station->Blueprints() >= BlueprintsPerGoldprint) {
        station->SetBlueprints(station->Blueprints() - BlueprintsPerGoldprint);
        station->SetGoldprints(station->Goldprints() + 1);
        station->dataChanged = true;
    }
    ShowMergeConfirm(false);
}

}  // namespace com::Kelmora::Farholm::Scripts::Plans
