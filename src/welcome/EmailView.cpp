/*
 * Shows one opened mail and turns its rewards into awards waiting on WelcomeManager. ShowEmail
 * keeps a copy of the mail, reports it as read, filters its rewards and rebuilds the icons.
 * ClaimEmailRewards queues those same filtered rewards and has the manager record the claim.
 * ShowClaimButton is the one place that sets the claim state, and Update calls it again to redraw
 * the texts when the language changes.
 */
#include "welcome/EmailView.h"

#include <fmt/format.h>

#include "persistence/Extensions.h"
#include "platform/util/Numbers.h"
#include "ui/LocalizationSystem.h"
#include "welcome/WelcomeManager.h"

namespace com::Kelmora::Farholm::Scripts::Emails {

namespace {

using Localizations::LocalizationSystem;

// Doubles as the test for a known kind, since null means the value has no name here. The name also
// forms the icon's picture path.
const char* KindName(AttributeType kind) {
    switch (kind) {
        case AttributeType::Mineral: return "Mineral";
        case AttributeType::Gas: return "Gas";
        case AttributeType::Organic: return "Organic";
        case AttributeType::Radioactive: return "Radioactive";
        case AttributeType::Blueprint: return "Blueprint";
        case AttributeType::Goldprint: return "Goldprint";
        case AttributeType::Crystal: return "Crystal";
        case AttributeType::Money: return "Money";
    }
    return nullptr;
}

}  // namespace

void EmailView::ShowEmail(const Email& email, const Emails::ReadEmail& readEmail) {
    index = email.index;
    // Must be stored before ShowClaimButton, which draws the texts from this copy.
    shown_ = email;
    // The claim state is read before AddReadEmail runs, because readEmail can refer to an element
    // of the very list that call may change.
    ShowClaimButton(readEmail.isClaimed);
    if (Welcome::WelcomeManager* manager = Welcome::WelcomeManager::instance) manager->AddReadEmail(email.index);

    // A reward without an amount, or of no kind the station keeps, is not a reward at all: it is
    // neither shown nor paid.
    std::vector<Attributes::Attribute> list;
    // Kinds and amounts are parallel lists, so only complete pairs count: three kinds with two
    // amounts give at most two rewards.
    const size_t count = std::min(email.rewards.size(), email.rewardCounts.size());
    for (size_t i = 0; i < count; ++i)
        if (KindName(static_cast<AttributeType>(email.rewards[i])) && email.rewardCounts[i] > 0)
            list.emplace_back(static_cast<AttributeType>(email.rewards[i]), static_cast<float>(email.rewardCounts[i]));
    rewards = list;
    ClearResources();
    LoadResources(rewards);
    if (claimButton) claimButton->gameObject()->SetActive(true);
}

// The claimed state is set first, so a second click returns before anything is queued again. The
// manager marks the mail claimed in memory at once, but its file keeps the claim open until
// ContinueClick has called the station save.
void EmailView::ClaimEmailRewards() {
    if (claimed_) return;
    ShowClaimButton(true);
    GiveResources();
    if (Welcome::WelcomeManager* manager = Welcome::WelcomeManager::instance) manager->ClaimRewards(index);
}

// Adds to the icons already present, so ClearResources has to run first when another mail is
// opened.
void EmailView::LoadResources(const std::vector<Attributes::Attribute>& list) {
    if (!rewardTemplate || !rewardPanel) return;
    for (const Attributes::Attribute& reward : list) {
        const char* name = KindName(reward.attribute);
        if (!name) continue;
        RewardIcon* icon = platform::Instantiate(rewardTemplate, rewardPanel.get());
        if (!icon) continue;
        icon->gameObject()->name = name;
        if (icon->image) icon->image->sprite = platform::Sprite(fmt::format("Icons/{}Icon", name));
        if (icon->text) icon->text->text = Extensions::FormatNumber(static_cast<double>(reward.value));
        icons_.emplace_back(icon);
    }
}

void EmailView::ClearResources() {
    for (platform::Ref<RewardIcon>& icon : icons_)
        if (icon) platform::Destroy(icon->gameObject());
    icons_.clear();
}

// Awards join the same pendingAwards queue as the daily calendar's; nothing is credited to the
// station here.
void EmailView::GiveResources() {
    Welcome::WelcomeManager* manager = Welcome::WelcomeManager::instance;
    if (!manager) return;
    for (const Attributes::Attribute& reward : rewards)
        if (KindName(reward.attribute))
            manager->pendingAwards.emplace_back(reward.attribute,
                                                static_cast<float>(platform::RoundToInt(reward.value)));
}

// Passing the current claim state back changes only the wording. ShowClaimButton stores the new
// revision, so this runs once per language change.
void EmailView::Update() {
    if (revision_ != LocalizationSystem::revision) ShowClaimButton(claimed_);
}

void EmailView::ShowTexts() {
    // Both the "To: {0}" pattern and the name put into it are looked up, so each can differ by
    // language.
    if (toText) toText->text = LocalizationSystem::Format("To: {0}", LocalizationSystem::GetLocalisedValue(shown_.toText));
    if (fromText)
        fromText->text = LocalizationSystem::Format("From: {0}", LocalizationSystem::GetLocalisedValue(shown_.fromText));
    if (subjectText) subjectText->text = LocalizationSystem::GetLocalisedValue(shown_.subjectText);
    if (bodyText) bodyText->text = LocalizationSystem::GetLocalisedValue(shown_.bodyText);
}

void EmailView::ShowClaimButton(bool claimed) {
    claimed_ = claimed;
    revision_ = LocalizationSystem::revision;
    ShowTexts();
    if (claimButton) claimButton->interactable = !claimed;
    if (claimText) claimText->text = LocalizationSystem::GetLocalisedValue(claimed ? "Claimed" : "Claim");
}

}  // namespace com::Kelmora::Farholm::Scripts::Emails
