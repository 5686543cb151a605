#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "persistence/ItemData.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts {

// List and text helpers. The merges lay a built-in definition over a saved list: the saved element
// keeps everything the player changed, the definition brings its texts and fixed layout values.
class Extensions {
public:
    // Stock lists: any record with `id` and `count`.
    template <class Stock>
    static bool Exists(const std::vector<Stock>& list, int id) {
        return std::any_of(list.begin(), list.end(), [&](const Stock& s) { return s.id == id; });
    }

    template <class Stock>
    static void AddTo(std::vector<Stock>& list, int id, int count) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Stock& s) { return s.id == id; });
        if (it != list.end()) it->count += count;
    }

    // Module components, keyed by attribute type and module type together.
    template <class Component>
    static void AddComponent(std::vector<Component>& list, Component value) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Component& c) {
            return c.attributeType == value.attributeType && c.moduleType == value.moduleType;
        });
        if (it == list.end()) {
            list.push_back(std::move(value));
            return;
        }
        it->description = std::move(value.description);
        it->boxLocation = std::move(value.boxLocation);
    }

    // Ship components, keyed by ship type and component type together.
    template <class Component>
    static void AddShipComponent(std::vector<Component>& list, Component value) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Component& c) {
            return c.shipType == value.shipType && c.componentType == value.componentType;
        });
        if (it == list.end()) {
            list.push_back(std::move(value));
            return;
        }
        it->description = std::move(value.description);
        it->boxLocation = std::move(value.boxLocation);
    }

    // Research topics, keyed by Index.
    template <class Topic>
    static void AddResearchItem(std::vector<Topic>& list, Topic value) {
        auto it =
            std::find_if(list.begin(), list.end(), [&](const Topic& t) { return t.Index == value.Index; });
        if (it == list.end()) {
            list.push_back(std::move(value));
            return;
        }
        it->Title = std::move(value.Title);
        it->Description = std::move(value.Description);
        it->Category = value.Category;
        it->position = std::move(value.position);
        it->unlockTimeInMinutes = value.unlockTimeInMinutes;
    }

    // Catalog items, keyed by Id. A saved item takes the built-in recipe, price and texts and then has
    // the bonuses of every level it has reached applied again, in level order.
    static void AddItem(std::vector<Plans::ItemData>& list, const Plans::ItemData& item);

    // "CommandCenter" becomes " Command Center"; a text with a blank in it is left alone.
    static std::string Expand(const std::string& text);

    static std::string FormatNumber(double value);
    static std::string FormatNumber(float value);

    // The countdown from now to `t`: "2h 5m ", "2h 7s", "5m 3s", "45s"; whole days are not shown.
    static std::string FormatTimeRemaining(platform::DateTime t);
    // The same from a given `now`; the text depends only on the whole seconds between the two.
    static std::string FormatTimeRemaining(platform::DateTime t, platform::DateTime now);
};

}  // namespace com::Kelmora::Farholm::Scripts
