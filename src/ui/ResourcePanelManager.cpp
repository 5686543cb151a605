#include "ui/ResourcePanelManager.h"

#include <fmt/format.h>

#include "persistence/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/util/Numbers.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

void Show(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

std::string Detail(double amount, double limit) {
    return platform::FormatN(amount, 0) + " / " + platform::FormatGeneral(limit);
}

}  // namespace

void ResourcePanelManager::Update() {
    SpaceStation* station = SpaceStation::instance;
    if (!station) return;
    const std::array<double, 7> now{station->Money(),         station->Mineral(), station->Gas(),
                                    station->Organic(),       station->Crystal(), station->Radioactive(),
                                    station->GetMaxResource()};
    if (anyShown_ && now == shown_) return;
    shown_ = now;
    anyShown_ = true;
    Show(moneyText, Extensions::FormatNumber(station->Money()));
    Show(mineralText, Extensions::FormatNumber(station->Mineral()));
    Show(gasText, Extensions::FormatNumber(station->Gas()));
    Show(starchText, Extensions::FormatNumber(station->Organic()));
    Show(crystalText, Extensions::FormatNumber(station->Crystal()));
    Show(radioactiveText, Extensions::FormatNumber(station->Radioactive()));
    double limit = station->GetMaxResource();
    Show(mineralDetailText, Detail(station->Mineral(), limit));
    Show(gasDetailText, Detail(station->Gas(), limit));
    Show(starchDetailText, Detail(station->Organic(), limit));
    Show(radioactiveDetailText, Detail(station->Radioactive(), limit));
}

void ResourcePanelManager::ShowDetailPanel(int index) {
    if (index < 0 || index >= static_cast<int>(detailPanels.size())) return;
    if (index == lastIndex) {
        if (detailPanels[index]) detailPanels[index]->SetActive(false);
        lastIndex = -1;
        return;
    }
    for (int i = 0; i < static_cast<int>(detailPanels.size()); ++i)
        if (detailPanels[i]) detailPanels[i]->SetActive(i == index);
    lastIndex = index;
}

void ResourcePanelManager::CloseDetailPanel(int index) {
    if (index < 0 || index >= static_cast<int>(detailPanels.size())) return;
    if (detailPanels[index]) detailPanels[index]->SetActive(false);
    // Forget it, or the next tap on the same resource would only "close" the closed pop-up.
    if (index == lastIndex) lastIndex = -1;
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
