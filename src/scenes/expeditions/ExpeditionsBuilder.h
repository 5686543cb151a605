#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "platform/ui/Text.h"
#include "scenes/MainViewContext.h"
#include "scenes/UiKit.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {
class AvailableExpeditionDisplay;
class AvailableExpeditions;
class AvailableShipDisplay;
class CompletedExpedition;
class CurrentExpedition;
class ExpeditionShipIcon;
}  // namespace com::Kelmora::Farholm::Scripts::Expeditions

namespace scenes {

// The expedition service with its panel and overlay button, and the report of the time away.
void BuildExpeditions(MainViewContext& ctx);

namespace expeditions {

namespace E = com::Kelmora::Farholm::Scripts::Expeditions;

// Canvas units every part of the expedition panels keeps to, so each button takes a thumb.
inline constexpr float kTouch = 130;
inline constexpr int kFont = kit::kBodyFont;
inline constexpr int kSmallFont = kit::kMinFont;
inline constexpr int kTitleFont = 44;

// A vertically scrolling list filling `parent` less the insets; returns the content the rows go in.
// With `columns` above 0 the rows are a grid of cells of `cell`, otherwise a column.
platform::GameObject* ScrollList(platform::GameObject* parent, const std::string& name, float left,
                                 float bottom, float right, float top, int columns = 0,
                                 platform::Vector2 cell = {0, 0});
// A child that takes `height` in its parent's column layout.
platform::GameObject* LayoutRow(platform::GameObject* parent, const std::string& name, float height);
// A text spread over a fraction of its parent (anchors from `min` to `max`).
platform::ui::Text* SpanText(platform::GameObject* parent, const std::string& name, platform::Vector2 min,
                             platform::Vector2 max, const std::string& text, int fontSize,
                             platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleLeft);

platform::Template<E::ExpeditionShipIcon> IconTemplate();
platform::Template<E::AvailableExpeditionDisplay> OfferEntryTemplate();
platform::Template<E::AvailableShipDisplay> ShipTileTemplate();
platform::Template<E::CurrentExpedition> CurrentRowTemplate();
platform::Template<E::CompletedExpedition> CompletedRowTemplate();

// The Available tab's controller and its parts, under `panel`.
E::AvailableExpeditions* BuildAvailableTab(platform::GameObject* panel);
// The report of the time away, hidden until there is something to report.
void BuildOfflineReport(MainViewContext& ctx);

}  // namespace expeditions

}  // namespace scenes
