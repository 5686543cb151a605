#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/TutorialTypes.h"

namespace com::Kelmora::Farholm::Scripts::Saves {
struct SaveData;
}

namespace com::Kelmora::Farholm::Scripts::UIs {

// A first-time overlay: a few panels laid over one part of the interface, stepped through with next or
// skipped. Once seen it never comes back: its flag in the save root is cleared and the overlay is gone.
// It sits over what it explains and takes the taps meant for it while it is up.
class Tutorial : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> panels;
    TutorialTypes tutorialType = TutorialTypes::Main;
    int index = 0;

    void Start() override;
    void Describe(Fields& out) const override;

    void NextPanel();
    void Skip();
    void SetAsViewed();
    void Remove();

    // The save root's flag for a type; null for a type we do not know.
    static bool* FlagOf(Saves::SaveData& data, TutorialTypes type);
    // Whether the overlay of a type is still to be shown in the loaded save.
    static bool IsPending(TutorialTypes type);

private:
    void ShowOnly(int shown);
};

}  // namespace com::Kelmora::Farholm::Scripts::UIs
