/*
 * Fills an icon's picture and its figure, each skipped when its reference is unset; the name "Ore"
 * loads the sprite "Icons/OreIcon".
 */
#include "expeditions/ExpeditionShipIcon.h"

#include <fmt/format.h>

#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace com::Kelmora::Farholm::Scripts::Expeditions {

void ExpeditionShipIcon::InitIcon(const std::string& name, const std::string& text) {
    if (image) image->sprite = platform::Resources::LoadSprite(fmt::format("Icons/{}Icon", name));
    if (displayText) displayText->text = text;
}

}  // namespace com::Kelmora::Farholm::Scripts::Expeditions
