#include "ui/TutorialCue.h"

#include "platform/core/GameObject.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

void TutorialCue::Update() {
    if (!tutorial || tutorial->activeSelf()) return;
    if (waitFor && waitFor->activeInHierarchy()) return;
    tutorial->SetActive(true);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
