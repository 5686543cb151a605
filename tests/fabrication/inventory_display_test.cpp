/*
 * Presses the plus and minus handlers of a quantity selector on a hand-built row and checks the
 * chosen amount, the cost and both texts. The selection has to stay between zero and the offered
 * count, and the cost has to follow it.
 */
#include <gtest/gtest.h>

#include "fabrication/InventoryItemDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using com::Kelmora::Farholm::Scripts::Plans::InventoryItemDisplay;

class QuantitySelector : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* row = platform::GameObject::Create("Row");
        display = row->AddComponent<InventoryItemDisplay>();
        for (auto* text : {&display->selectedText, &display->costText})
            *text = platform::GameObject::Create("Text", row)->AddComponent<platform::ui::Text>();
        display->count = 2;
        display->pricePerUnit = 12.5f;
    }
    InventoryItemDisplay* display = nullptr;
};

TEST_F(QuantitySelector, StaysWithinWhatIsOfferedAndPricesTheSelection) {
    display->LessClick();
    EXPECT_EQ(display->selected, 0);
    EXPECT_EQ(display->costText->text, "0");

    // Three presses against an offer of 2 stop at 2, so the cost is 2 * 12.5 = 25, shown without
    // decimals.
    display->MoreClick();
    display->MoreClick();
    display->MoreClick();
    EXPECT_EQ(display->selected, 2);
    EXPECT_FLOAT_EQ(display->cost, 25);
    EXPECT_EQ(display->selectedText->text, "2");
    EXPECT_EQ(display->costText->text, "25");

    display->LessClick();
    EXPECT_EQ(display->costText->text, "12.5");
}

TEST_F(QuantitySelector, ASelectionAboveAShrunkenOfferComesBackDownOnTheNextPress) {
    display->MoreClick();
    display->MoreClick();
    display->count = 0;  // a purchase took the units
    // The selection is still 2 here, because changing the offer does not touch it. Even a press
    // for more has to pull it down to 0.
    display->MoreClick();
    EXPECT_EQ(display->selected, 0);
    EXPECT_FLOAT_EQ(display->cost, 0);
}

}  // namespace
