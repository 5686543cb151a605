/*
 * Shows a tutorial once the object it waits for, if any, is no longer active, and hides it when
 * disabled itself.
 */
#include "ui/TutorialCue.h"

#include "platform/core/GameObject.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

void TutorialCue::Update() {
    if (!tutorial || tutorial->activeSelf()) return;
    if (waitFor && waitFor->activeInHierarchy()) return;
    tutorial->SetActive(true);
}

void TutorialCue::OnDisable() {
    if (tutorial && tutorial->activeSelf()) tutorial->SetActive(false);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
