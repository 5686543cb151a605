#pragma once

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace scenes::kit {

// The look every screen shares, so panels built by different builders match.
namespace palette {
inline constexpr platform::ui::Color panel = platform::ui::Color::FromBytes(14, 22, 38, 235);
inline constexpr platform::ui::Color button = platform::ui::Color::FromBytes(38, 92, 150);
inline constexpr platform::ui::Color accent = platform::ui::Color::FromBytes(255, 196, 64);
inline constexpr platform::ui::Color text = platform::ui::Color::FromBytes(230, 238, 248);
inline constexpr platform::ui::Color dimText = platform::ui::Color::FromBytes(150, 165, 185);
}  // namespace palette

// Every panel is laid out for a phone held upright, in canvas units of this reference. A canvas is
// always at least this large in both directions (taller on long phones, wider in landscape and on the
// desktop), so a panel anchored to the edges or centred never runs off the screen.
inline constexpr platform::Vector2 kReferenceResolution{1080, 1920};
// The smallest touch target, both ways, and the smallest text, in canvas units: 48 and 12 points of a
// 420 dpi phone, and still 48 and 12 pixels in a 1280 x 720 window.
inline constexpr float kMinTouch = 128;
inline constexpr int kMinFont = 32;
// The alert banner's place under the resource bar, across the overlay. The side columns (the build
// queue on the left, the visitors' trade entries on the right) start below it, so a raised alert
// never hides them nor they it.
inline constexpr float kAlertBannerTop = 150;
inline constexpr float kAlertBannerHeight = 170;
inline constexpr float kSideColumnsTop = kAlertBannerTop + kAlertBannerHeight + 10;
// The left edge below the queue: the perk offers rise from above three rows of the panel bar, one
// button of each perk kind at most.
inline constexpr float kPerkButton = 150;
inline constexpr float kPerkSpacing = 10;
inline constexpr int kMostPerks = 4;
inline constexpr float kPerkColumnBottom = 3 * (kMinTouch + 12) + 32;
inline constexpr float kPerkColumnTop = kPerkColumnBottom + kMostPerks * (kPerkButton + kPerkSpacing) - kPerkSpacing;
// Text sizes of the shared look.
inline constexpr int kBodyFont = 36;
inline constexpr int kTitleFont = 56;

// A screen-filling canvas with an event system, so its buttons take taps.
platform::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// Gives a canvas the shared scaling from the reference resolution.
void ScaleFromReference(platform::ui::Canvas* canvas);

// A child rectangle placed at `anchor` of the parent (pivot there too), `position` from it.
platform::GameObject* MakeRect(platform::GameObject* parent, const std::string& name,
                               platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size);
// A child rectangle that fills its parent, less the insets.
platform::GameObject* MakeFill(platform::GameObject* parent, const std::string& name, float inset = 0);

platform::ui::Image* AddImage(platform::GameObject* o, platform::ui::Color color,
                              const std::string& sprite = "");
// A label showing `text` looked up in the localisation table, in the player's language.
platform::ui::Text* AddText(platform::GameObject* o, const std::string& text, int fontSize,
                            platform::ui::TextAnchor alignment = platform::ui::TextAnchor::MiddleCenter,
                            platform::ui::Color color = palette::text);

// A button with a background and a label child named "Text"; the label shrinks to fit, down to
// kMinFont.
platform::ui::Button* MakeButton(platform::GameObject* parent, const std::string& name,
                                 const std::string& label, platform::Vector2 anchor,
                                 platform::Vector2 position, platform::Vector2 size,
                                 std::function<void()> onClick = {});

// A slider across `size` (at least kMinTouch tall, the whole height takes the finger) from 0 to 1:
// a thin track, its filled part and a handle.
platform::ui::Slider* MakeSlider(platform::GameObject* parent, const std::string& name, platform::Vector2 anchor,
                                 platform::Vector2 position, platform::Vector2 size);
// A square on/off box with a check mark, kMinTouch a side.
platform::ui::Toggle* MakeToggle(platform::GameObject* parent, const std::string& name, platform::Vector2 anchor,
                                 platform::Vector2 position);

// A full-screen panel under `canvas`, inactive: its background, a title along the top and a close
// button in the top right corner, which the back key and Escape press too. Its content goes in the
// child "Content", the room below the title.
struct Panel {
    platform::GameObject* root = nullptr;
    platform::GameObject* content = nullptr;
    platform::ui::Button* closeButton = nullptr;
};
Panel MakeFullScreenPanel(platform::GameObject* canvas, const std::string& name, const std::string& title,
                          std::function<void()> onClose);

}  // namespace scenes::kit
