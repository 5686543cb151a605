/*
 * Moves units of one offered resource between count and amount and redraws the row's figures after
 * each move. Init fixes the type, the price and the offer, so it has to run before Add and Remove
 * have units to work on. Both of those leave the sum of count and amount unchanged.
 */
#include "traffic/ResourceItem.h"

#include <algorithm>
#include <string>

#include "platform/ui/Text.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::UIs {

int ResourceItem::Price(ResourceTypes type) {
    switch (type) {
        case ResourceTypes::mineral:
            return 3;
        case ResourceTypes::Gas:
            return 5;
        case ResourceTypes::Organic:
            return 25;
        case ResourceTypes::Radioactive:
            return 50;
    }
    return 0;
}

const char* ResourceItem::Name(ResourceTypes type) {
    switch (type) {
        case ResourceTypes::mineral:
            return "mineral";
        case ResourceTypes::Gas:
            return "Gas";
        case ResourceTypes::Organic:
            return "Organic";
        case ResourceTypes::Radioactive:
            return "Radioactive";
    }
    return "";
}

void ResourceItem::Init(ResourceTypes type, int offered) {
    resourceType = type;
    price = Price(type);
    // A negative offer is taken as nothing on offer, so Add then moves no units.
    count = std::max(offered, 0);
    amount = 0;
    // The member name doubles as the lookup key for the translated text, so its spelling and case
    // matter.
    if (auto* t = nameText.get()) t->text = Localizations::LocalizationSystem::GetLocalisedValue(Name(type));
    if (auto* t = priceText.get()) t->text = std::to_string(price);
    ShowFigures();
}

void ResourceItem::Add() {
    if (count > 0) {
        // The last step may be smaller: with 25 on offer and a step of 10, three calls move 10, 10
        // and 5.
        const int moved = std::min(step, count);
        count -= moved;
        amount += moved;
    }
    ShowFigures();
}

void ResourceItem::Remove() {
    if (amount > 0) {
        const int moved = std::min(step, amount);
        amount -= moved;
        count += moved;
    }
    ShowFigures();
}

void ResourceItem::ShowFigures() {
    if (auto* t = countText.get()) t->text = std::to_string(count);
    if (auto* t = amountText.get()) t->text = std::to_string(amount);
    // Widened before multiplying, so a large amount cannot overflow int.
    if (auto* t = costText.get()) t->text = std::to_string(static_cast<long long>(amount) * price);
}

}  // namespace com::Kelmora::Farholm::Scripts::UIs
