/*
 * Forwards calls from the rest of the game to the sentry view, and does nothing while no view is
 * set.
 */
#include "incidents/SentryUIManager.h"

#include "incidents/SentryCamera.h"

namespace com::Kelmora::Farholm::Scripts::Incidents {

void SentryUIManager::Open() {
    if (SentryCamera* view = sentryCamera.get()) view->Open();
}

void SentryUIManager::AddSentryItem(const Ships::ShipData& data) {
    if (SentryCamera* view = sentryCamera.get()) view->AddSentryItem(data);
}

void SentryUIManager::SetMoving(bool moving) {
    if (SentryCamera* view = sentryCamera.get()) view->isMoving = moving;
}

void SentryUIManager::UnsetSelected(int index) {
    if (SentryCamera* view = sentryCamera.get()) view->UnsetSelected(index);
}

void SentryUIManager::Awake() {
    // The first one awake keeps the place; a later one neither replaces it nor clears it in
    // OnDestroy.
    if (!instance) instance = this;
}

void SentryUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace com::Kelmora::Farholm::Scripts::Incidents
