/*
 * Plays the perk offers through the running main view: when they appear and expire, how looking at
 * one pauses it, what buying costs, and what offered perks do to a mining drone. Most tests call
 * StartMainView, advance time with Play, and then look up the current offer with Button, which
 * returns nullptr when that perk is not offered. Times count from the start of the main view, and
 * checks sit a second either side of a due moment because Play moves in whole seconds. The quality
 * test stands apart and works on a Perk built by hand.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "research/PerkButtonManager.h"
#include "research/PerkManager.h"
#include "research/PerkPurchaser.h"
#include "research/ResearchFixture.h"
#include "ships/mining/MiningDrone.h"
#include "station/Timer.h"
#include "ui/Tutorial.h"

namespace researchtest {
namespace {

using S::Perks::PerkButtonManager;
using S::Perks::PerkManager;
using S::Perks::PerkType;

// Dereferences the singleton without a check, so StartMainView must have run first.
PerkManager& Perks() { return *PerkManager::instance; }

// Looks through the current offers and returns the first of the given type, or nullptr when there
// is none. The pointer should be looked up again after an offer may have ended.
PerkButtonManager* Button(PerkType type) {
    for (PerkButtonManager* button : Perks().Buttons())
        if (button->perk->perkType == type) return button;
    return nullptr;
}

// Plays `seconds` of game time in one-second frames, as the clock and the frame time both move.
void Play(double seconds) {
    // The cast drops fractions, so Play(0.5) does nothing. The clock moves before the frame, so
    // the frame already sees the new time.
    for (int i = 0; i < static_cast<int>(seconds); ++i) {
        platform::Clock::Advance(1);
        platform::Engine::RunFrame(1);
    }
}

TEST_F(ResearchFixture, PerksAreFirstOfferedOnTheirScheduleAndAgainOnceGone) {
    StartMainView();
    // Stops just short of the first offers at 360 seconds; the two seconds that follow step across
    // that moment. Later waits are written as differences between points on this timeline, such as
    // 449 − 361.
    Play(359);
    EXPECT_TRUE(Perks().Buttons().empty());
    Play(2);
    EXPECT_NE(Button(PerkType::SpeedIncrease), nullptr);
    EXPECT_NE(Button(PerkType::HoldIncrease), nullptr);
    EXPECT_EQ(Button(PerkType::CraftingSpeedIncrease), nullptr);
    // The new station's first-time help is put away first, as a player would.
    for (auto* help : platform::GameObject::Find("Canvas")->GetComponentsInChildren<com::Kelmora::Farholm::Scripts::UIs::Tutorial>())
        help->Skip();
    Frame();
    // Each offer takes a tap where it is drawn, one below the other.
    // Laid out as the frame that draws them would; a headless frame lays nothing out.
    platform::ui::Canvas::ForceUpdateCanvases();
    for (PerkButtonManager* offer : {Button(PerkType::SpeedIncrease), Button(PerkType::HoldIncrease)}) {
        const auto rect = platform::ui::RectTransform::Of(offer->gameObject())->GetWorldRect();
        EXPECT_GT(rect.height, 40);
        // The hit must be the offer's own object, so neither the other offer nor anything drawn
        // above may cover its centre.
        EXPECT_EQ(platform::ui::EventSystem::RaycastTop(rect.center()), offer->gameObject());
    }
    Play(449 - 361);
    EXPECT_EQ(Button(PerkType::CraftingSpeedIncrease), nullptr);
    Play(2);
    EXPECT_NE(Button(PerkType::CraftingSpeedIncrease), nullptr);
    EXPECT_EQ(Button(PerkType::DrillIncrease), nullptr);
    EXPECT_EQ(Button(PerkType::SpeedIncrease), nullptr) << "an untouched offer lasts 40 seconds";
    Play(539 - 451);
    EXPECT_EQ(Button(PerkType::DrillIncrease), nullptr);
    Play(2);
    EXPECT_NE(Button(PerkType::DrillIncrease), nullptr);
    // Offered again six minutes after it was last offered, at 6:01.
    Play(720 - 541);
    EXPECT_EQ(Button(PerkType::SpeedIncrease), nullptr);
    Play(2);
    EXPECT_NE(Button(PerkType::SpeedIncrease), nullptr);
}

TEST_F(ResearchFixture, LookingAtAnOfferPausesItsLifetime) {
    StartMainView();
    Play(361);
    PerkButtonManager* speed = Button(PerkType::SpeedIncrease);
    ASSERT_NE(speed, nullptr);
    // Uses up 30 of the offer's 40 seconds, leaving 10 for after the purchase view closes.
    Play(30);
    speed->PerkClick();
    EXPECT_TRUE(Perks().purchaserCanvas->activeSelf());
    EXPECT_FALSE(Shown("Canvas/MainOverlay"));
    auto* view = Perks().perkPurchaser.get();
    EXPECT_EQ(view->titleText->text, " Speed Increase (Common)");
    EXPECT_EQ(view->modifierText->text, "5");
    EXPECT_EQ(view->durationText->text, "120 seconds");
    EXPECT_EQ(view->crystalButtonText->text, "10 Crystals");
    // Ten times what was left: the offer survives only if its lifetime stands still while the view
    // is open. Comparing pointers shows that it is the same button and not a fresh offer.
    Play(100);
    EXPECT_EQ(Button(PerkType::SpeedIncrease), speed);
    ASSERT_TRUE(Click("Canvas/PerkPurchaser/CloseButton"));
    EXPECT_TRUE(Shown("Canvas/MainOverlay"));
    // Ten seconds were left; in one-second frames the button goes within the frame or two after.
    Play(9);
    EXPECT_EQ(Button(PerkType::SpeedIncrease), speed);
    Play(3);
    EXPECT_EQ(Button(PerkType::SpeedIncrease), nullptr);
}

TEST_F(ResearchFixture, ACommonCraftingPerkCostsTenCrystalsAndCountsFifteenWhileOfferedAndForItsDuration) {
    StartMainView();
    Play(451);
    PerkButtonManager* crafting = Button(PerkType::CraftingSpeedIncrease);
    ASSERT_NE(crafting, nullptr);
    EXPECT_FLOAT_EQ(Perks().GetPerk(PerkType::CraftingSpeedIncrease), 15) << "already while only offered";
    crafting->PerkClick();

    // One crystal below the price of 10: the click must take nothing, leave the view open and not
    // mark the perk as bought.
    Station().SetCrystal(9);
    ASSERT_TRUE(Click("Canvas/PerkPurchaser/CrystalButton"));
    EXPECT_TRUE(Perks().purchaserCanvas->activeSelf());
    EXPECT_DOUBLE_EQ(Station().Crystal(), 9);
    EXPECT_FALSE(crafting->purchased());

    Station().SetCrystal(25);
    ASSERT_TRUE(Click("Canvas/PerkPurchaser/CrystalButton"));
    // 25 − 10 = 15 crystals are left, and the purchase closes the view.
    EXPECT_DOUBLE_EQ(Station().Crystal(), 15);
    EXPECT_FALSE(Perks().purchaserCanvas->activeSelf());
    EXPECT_TRUE(crafting->purchased());
    EXPECT_FALSE(crafting->perkButton->interactable);
    // The bought perk runs for 150 seconds from the purchase, so one is left here. The next three
    // pass the end, and its contribution falls to 0.
    Play(149);
    EXPECT_FLOAT_EQ(Perks().GetPerk(PerkType::CraftingSpeedIncrease), 15);
    EXPECT_EQ(crafting->timerText->text, "1s");
    Play(3);
    EXPECT_FLOAT_EQ(Perks().GetPerk(PerkType::CraftingSpeedIncrease), 0);
}

TEST_F(ResearchFixture, PerkStrengthAndTheQualityColoursScaleWithQuality) {
    S::Perks::Perk perk;
    perk.timeInSeconds = 150;
    perk.modifier = 15;
    perk.perkQuality = S::Perks::PerkQuality::Legendary;
    // Legendary multiplies both values by five: 150 × 5 = 750 seconds and 15 × 5 = 75.
    EXPECT_DOUBLE_EQ(perk.EffectiveDuration(), 750);
    EXPECT_FLOAT_EQ(perk.EffectiveModifier(), 75);
    const auto rare = PerkButtonManager::GetBackgroundColor(S::Perks::PerkQuality::Rare);
    EXPECT_FLOAT_EQ(rare.b, 0.87f);
    EXPECT_FLOAT_EQ(rare.a, 0.8f);
    EXPECT_FLOAT_EQ(PerkButtonManager::GetBackgroundColor(S::Perks::PerkQuality::Common).a, 1);
}

TEST_F(ResearchFixture, MiningDronesTakeThePerksPresent) {
    StartMainView();
    S::Ships::MiningDrone* drone = nullptr;
    platform::Engine::activeScene()->ForEachObject(
        [&](platform::GameObject* o) {
            // Each match overwrites the last, so the final drone visited is used; any one will do,
            // as the checks compare it with itself.
            if (auto* miner = o->GetComponent<S::Ships::MiningDrone>()) drone = miner;
        },
        false);
    ASSERT_NE(drone, nullptr);
    // Baselines are read before the first offers at 360 seconds, so no perk is in them yet.
    const float rate = drone->GetDamageModifier();
    const float speed = drone->GetSpeed();
    const int hold = drone->GetHoldSize();
    Play(361);  // speed (5) and hold (4) offered
    // The damage modifier adds both perks, 5 + 4 = 9 on top, while speed and hold are each
    // multiplied by their own perk. Being offered is enough; nothing is bought here.
    EXPECT_FLOAT_EQ(drone->GetDamageModifier(), rate + 5 + 4);
    EXPECT_FLOAT_EQ(drone->GetSpeed(), speed * 5);
    EXPECT_EQ(drone->GetHoldSize(), hold * 4);
    EXPECT_EQ(drone->holdSize, hold) << "the stored hold is not widened for good";
}

}  // namespace
}  // namespace researchtest
