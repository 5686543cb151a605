#include "ui/ResourcePanelManager.h"

#include <fmt/format.h>

#include "persistence/Extensions.h"
#include "persistence/NumberDisplayer.h"
#include "platform/core/GameObject.h"
#include "platform/util/Numbers.h"
#include "station/SpaceStation.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

namespace {

void Show(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Whether a text must be formatted again from `value`. `shown` keeps the figure its text was made from,
// and `alike` tells, without formatting, whether a new figure surely reads the same: the organic stock of
// a farming station moves every frame, its digits seldom.
template <class Alike>
bool Moved(std::optional<double>& shown, double value, Alike alike) {
    if (shown && alike(*shown, value)) return false;
    shown = value;
    return true;
}

bool Equal(double a, double b) { return a == b; }
bool SameWhole(double a, double b) { return platform::SameFormatN(a, b, 0); }

}  // namespace

void ResourcePanelManager::Update() {
    SpaceStation* station = SpaceStation::instance;
    if (!station) return;
    // Another language writes the same figures with other units and separators.
    if (languageRevision_ != Localizations::LocalizationSystem::revision) {
        languageRevision_ = Localizations::LocalizationSystem::revision;
        stockShown_ = {};
        detailShown_ = {};
        limitShown_.reset();
    }
    const std::array<double, 6> stocks{station->Money(),   station->Mineral(), station->Gas(),
                                       station->Organic(), station->Crystal(), station->Radioactive()};
    const std::array<const platform::Ref<platform::ui::Text>*, 6> stockTexts{
        &moneyText, &mineralText, &gasText, &starchText, &crystalText, &radioactiveText};
    for (size_t i = 0; i < stocks.size(); ++i)
        if (Moved(stockShown_[i], stocks[i], NumberDisplayer::SameDisplay)) Show(*stockTexts[i], Extensions::FormatNumber(stocks[i]));

    const bool newLimit = Moved(limitShown_, station->GetMaxResource(), Equal);
    if (newLimit) limitText_ = " / " + platform::FormatGeneral(*limitShown_, Localizations::LocalizationSystem::NumberCulture());
    const std::array<double, 4> amounts{stocks[1], stocks[2], stocks[3], stocks[5]};
    const std::array<const platform::Ref<platform::ui::Text>*, 4> detailTexts{
        &mineralDetailText, &gasDetailText, &starchDetailText, &radioactiveDetailText};
    for (size_t i = 0; i < amounts.size(); ++i)
        if (Moved(detailShown_[i], amounts[i], SameWhole) || newLimit)
            Show(*detailTexts[i], platform::FormatN(amounts[i], 0, Localizations::LocalizationSystem::NumberCulture()) + limitText_);
}

void ResourcePanelManager::ShowDetailPanel(int index) {
    if (index < 0 || index >= static_cast<int>(detailPanels.size())) return;
    if (index == lastIndex) {
        if (detailPanels[index]) detailPanels[index]->SetActive(false);
        lastIndex = -1;
        return;
    }
    // With 2 open, a tap on 0 turns 0 on and 1 to 3 off.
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
