/*
 * Passes ad requests from the game to one provider and hands the provider's notices back to
 * registered listeners. The static methods share a single state: Initialize must run before
 * IsReady can be true, and Show remembers who asked, so that started and finished reach that
 * listener alone. Listeners are raw pointers, so each is looked up in the list before it is
 * called.
 */
#include "platform/ads/Advertisement.h"

#include <algorithm>

#include "platform/ads/SponsorBreak.h"

namespace platform::ads {

namespace {

struct State {
    std::unique_ptr<AdProvider> provider;
    std::vector<AdListener*> listeners;
    AdListener* requester = nullptr;
    bool initialized = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

AdProvider& Advertisement::provider() {
    State& s = state();
    if (!s.provider) s.provider = std::make_unique<SponsorBreak>();
    return *s.provider;
}

void Advertisement::SetProvider(std::unique_ptr<AdProvider> provider) {
    State& s = state();
    s.provider = std::move(provider);
    // The new provider has not been given its notices yet, so Initialize has to run again;
    // listeners stay registered.
    s.initialized = false;
}

void Advertisement::Reset() {
    State& s = state();
    s.provider.reset();
    s.listeners.clear();
    s.requester = nullptr;
    s.initialized = false;
    SponsorBreak::SetTexts({});
}

bool Advertisement::isInitialized() { return state().initialized; }

// Compares addresses without dereferencing them, so a listener that has left the list gives null.
AdListener* Advertisement::Alive(AdListener* listener) {
    const auto& all = state().listeners;
    return std::find(all.begin(), all.end(), listener) != all.end() ? listener : nullptr;
}

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
    State& s = state();
    if (s.initialized) return;
    // Set before the provider is called: SponsorBreak sends ready from inside Initialize, and a
    // listener asking IsReady there must get true.
    s.initialized = true;
    AdProvider::Notices notices;
    // Listeners may leave while a notice is handed round, so each goes over a copy of the list.
    notices.ready = [](const std::string& placement) {
        for (AdListener* l : std::vector<AdListener*>(state().listeners))
            if (Alive(l)) l->OnAdReady(placement);
    };
    notices.error = [](const std::string& message) {
        for (AdListener* l : std::vector<AdListener*>(state().listeners))
            if (Alive(l)) l->OnAdError(message);
    };
    notices.started = [](const std::string& placement) {
        if (AdListener* l = Alive(state().requester)) l->OnAdStarted(placement);
    };
    notices.finished = [](const std::string& placement, ShowResult result) {
        AdListener* l = Alive(state().requester);
        // Cleared before the call, so a new show started from OnAdFinished keeps its own
        // requester.
        state().requester = nullptr;
        if (l) l->OnAdFinished(placement, result);
    };
    provider().Initialize(gameId, testMode, std::move(notices));
}

void Advertisement::AddListener(AdListener* listener) {
    if (listener && !Alive(listener)) state().listeners.push_back(listener);
}

void Advertisement::RemoveListener(AdListener* listener) {
    State& s = state();
    std::erase(s.listeners, listener);
    if (s.requester == listener) s.requester = nullptr;
}

bool Advertisement::IsReady(const std::string& placementId) {
    return state().initialized && provider().IsReady(placementId);
}

void Advertisement::Show(const std::string& placementId, AdListener* requester) {
    State& s = state();
    // A refusal leaves the requester of a running show in place.
    if (!IsReady(placementId)) {
        if (AdListener* l = Alive(requester)) l->OnAdError("The placement " + placementId + " is not ready.");
        return;
    }
    // Stored first because SponsorBreak sends started from inside Show.
    s.requester = requester;
    provider().Show(placementId);
}

}  // namespace platform::ads
