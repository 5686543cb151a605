/*
 * Holds the table that gives a sprite name its glyph and tint, and hands it to
 * platform::SpriteLooks. The table is plain data: the matching is done by SpriteLooks, so a row's
 * place in the list matters as much as its contents. Scene builders ask for pictures by path, and
 * "Icons/AlertIcon", for example, is reduced to "alerticon", passes the rows above without a match
 * and stops at "alert", which gives an orange exclamation mark.
 */
#include "scenes/looks/SpriteLookTable.h"

#include "platform/render/Glyphs.h"
#include "platform/render/SpriteLooks.h"

namespace scenes {

namespace {

namespace glyph = platform::glyph;

// The game's words and how a sprite name holding one is drawn. The first word found in the name's
// lower-cased last part wins, so the specific ones come first ("goldprint" before "gold", "storage"
// before "ore"). A new picture name needs only a row here; a word ending in '/' names a folder.
const platform::SpriteLooks::Keyword kKeywords[] = {
    {"goldprint", glyph::File, {1.0f, 0.80f, 0.25f, 1}},
    {"blueprint", glyph::File, {0.35f, 0.65f, 1.0f, 1}},
    {"radioactive", glyph::Flask, {0.60f, 1.0f, 0.25f, 1}},
    {"plutonium", glyph::Flask, {0.45f, 1.0f, 0.45f, 1}},
    {"mineral", glyph::Cubes, {0.90f, 0.62f, 0.38f, 1}},
    {"argon", glyph::Cloud, {0.55f, 0.75f, 1.0f, 1}},
    {"xenon", glyph::Cloud, {0.55f, 0.55f, 1.0f, 1}},
    {"radon", glyph::Cloud, {0.75f, 0.95f, 0.60f, 1}},
    {"gas", glyph::Cloud, {0.35f, 0.90f, 0.95f, 1}},
    {"organic", glyph::Leaf, {0.40f, 0.90f, 0.40f, 1}},
    {"crystal", glyph::Diamond, {0.85f, 0.45f, 1.0f, 1}},
    {"money", glyph::Money, {0.40f, 0.85f, 0.45f, 1}},
    {"credit", glyph::Money, {0.40f, 0.85f, 0.45f, 1}},
    {"coin", glyph::Money, {1.0f, 0.85f, 0.30f, 1}},
    {"aluminum", glyph::Database, {0.80f, 0.84f, 0.88f, 1}},
    {"copper", glyph::Database, {0.90f, 0.55f, 0.30f, 1}},
    {"silver", glyph::Database, {0.85f, 0.88f, 0.92f, 1}},
    {"gold", glyph::Database, {1.0f, 0.82f, 0.25f, 1}},
    {"platinum", glyph::Database, {0.78f, 0.85f, 0.95f, 1}},
    {"titanium", glyph::Database, {0.62f, 0.70f, 0.80f, 1}},
    {"palladium", glyph::Database, {0.92f, 0.90f, 0.82f, 1}},
    {"mining", glyph::Rocket, {1.0f, 0.65f, 0.25f, 1}},
    {"worker", glyph::Wrench, {1.0f, 0.85f, 0.30f, 1}},
    {"repair", glyph::Wrench, {1.0f, 0.85f, 0.30f, 1}},
    {"combat", glyph::Fighter, {1.0f, 0.40f, 0.35f, 1}},
    {"fighter", glyph::Fighter, {1.0f, 0.45f, 0.40f, 1}},
    {"sentry", glyph::Crosshairs, {1.0f, 0.45f, 0.35f, 1}},
    {"freighter", glyph::Truck, {0.70f, 0.80f, 0.95f, 1}},
    {"shuttle", glyph::Shuttle, {0.85f, 0.90f, 1.0f, 1}},
    {"cruise", glyph::Ship, {0.55f, 0.85f, 1.0f, 1}},
    {"frigate", glyph::Ship, {0.90f, 0.60f, 0.55f, 1}},
    {"drone", glyph::Rocket, {0.70f, 0.85f, 1.0f, 1}},
    {"ship", glyph::Rocket, {0.70f, 0.85f, 1.0f, 1}},
    {"shield", glyph::Shield, {0.45f, 0.75f, 1.0f, 1}},
    {"armor", glyph::Shield, {0.75f, 0.75f, 0.80f, 1}},
    {"speed", glyph::Tachometer, {0.45f, 0.95f, 0.90f, 1}},
    {"propulsion", glyph::Tachometer, {0.45f, 0.95f, 0.90f, 1}},
    {"hold", glyph::Archive, {0.85f, 0.70f, 0.45f, 1}},
    {"storage", glyph::Archive, {0.85f, 0.70f, 0.45f, 1}},
    {"entertainment", glyph::Music, {1.0f, 0.55f, 0.80f, 1}},
    {"drill", glyph::Gavel, {0.95f, 0.65f, 0.35f, 1}},
    {"crafting", glyph::Cogs, {0.75f, 0.80f, 0.90f, 1}},
    {"fabricat", glyph::Cogs, {0.75f, 0.80f, 0.90f, 1}},
    {"robotic", glyph::Cog, {0.70f, 0.85f, 0.95f, 1}},
    {"fleet", glyph::Sitemap, {0.60f, 0.80f, 1.0f, 1}},
    {"data", glyph::BarChart, {0.50f, 0.90f, 0.70f, 1}},
    {"communication", glyph::Signal, {0.50f, 0.85f, 1.0f, 1}},
    {"commerce", glyph::Cart, {0.45f, 0.90f, 0.55f, 1}},
    {"trade", glyph::Cart, {0.45f, 0.90f, 0.55f, 1}},
    {"hotel", glyph::Bed, {0.80f, 0.65f, 1.0f, 1}},
    {"restaurant", glyph::Cutlery, {1.0f, 0.70f, 0.45f, 1}},
    {"scan", glyph::Search, {0.55f, 0.95f, 0.95f, 1}},
    {"composter", glyph::Recycle, {0.50f, 0.85f, 0.40f, 1}},
    {"livestock", glyph::Paw, {0.90f, 0.75f, 0.50f, 1}},
    {"power", glyph::Bolt, {1.0f, 0.90f, 0.30f, 1}},
    {"solar", glyph::Sun, {1.0f, 0.85f, 0.30f, 1}},
    {"habitation", glyph::Home, {0.75f, 0.70f, 1.0f, 1}},
    {"guest", glyph::Users, {0.75f, 0.70f, 1.0f, 1}},
    {"personnel", glyph::Users, {0.75f, 0.70f, 1.0f, 1}},
    {"agricultur", glyph::Leaf, {0.40f, 0.90f, 0.40f, 1}},
    {"drydock", glyph::Anchor, {0.60f, 0.75f, 0.95f, 1}},
    {"industr", glyph::Industry, {0.85f, 0.70f, 0.50f, 1}},
    {"command", glyph::Building, {0.55f, 0.80f, 1.0f, 1}},
    {"control", glyph::Gamepad, {0.60f, 0.85f, 1.0f, 1}},
    {"module", glyph::Cube, {0.65f, 0.80f, 0.95f, 1}},
    {"expedition", glyph::Compass, {0.95f, 0.80f, 0.45f, 1}},
    {"mail", glyph::Envelope, {0.90f, 0.90f, 1.0f, 1}},
    {"email", glyph::Envelope, {0.90f, 0.90f, 1.0f, 1}},
    {"time", glyph::Clock, {0.80f, 0.90f, 1.0f, 1}},
    {"timer", glyph::Clock, {0.80f, 0.90f, 1.0f, 1}},
    {"reward", glyph::Gift, {1.0f, 0.60f, 0.70f, 1}},
    {"gift", glyph::Gift, {1.0f, 0.60f, 0.70f, 1}},
    {"daily", glyph::Gift, {1.0f, 0.60f, 0.70f, 1}},
    {"lock", glyph::Lock, {0.75f, 0.75f, 0.80f, 1}},
    {"perk", glyph::Star, {1.0f, 0.85f, 0.35f, 1}},
    {"research", glyph::Flask, {0.55f, 0.85f, 1.0f, 1}},
    {"tech", glyph::Flask, {0.55f, 0.85f, 1.0f, 1}},
    {"trophy", glyph::Trophy, {1.0f, 0.80f, 0.30f, 1}},
    {"mood", glyph::Heart, {1.0f, 0.45f, 0.55f, 1}},
    {"warning", glyph::Exclamation, {1.0f, 0.75f, 0.25f, 1}},
    {"alert", glyph::Exclamation, {1.0f, 0.55f, 0.25f, 1}},
    {"meteor", glyph::Bomb, {1.0f, 0.55f, 0.30f, 1}},  // the closest to a falling rock
    {"flare", glyph::Sun, {1.0f, 0.60f, 0.25f, 1}},
    {"fire", glyph::Fire, {1.0f, 0.50f, 0.25f, 1}},
    {"info", glyph::Info, {0.60f, 0.85f, 1.0f, 1}},
    {"help", glyph::Info, {0.60f, 0.85f, 1.0f, 1}},
    {"video", glyph::Film, {0.90f, 0.85f, 1.0f, 1}},
    {"advert", glyph::Play, {0.90f, 0.85f, 1.0f, 1}},
    {"pause", glyph::Pause, {0.90f, 0.90f, 0.95f, 1}},
    {"sound", glyph::Volume, {0.90f, 0.90f, 0.95f, 1}},
    {"music", glyph::Music, {0.90f, 0.90f, 0.95f, 1}},
    {"map", glyph::Map, {0.60f, 0.85f, 1.0f, 1}},
    {"system", glyph::Globe, {0.60f, 0.85f, 1.0f, 1}},
    {"planet", glyph::Globe, {0.60f, 0.85f, 1.0f, 1}},
    {"upgrade", glyph::ArrowUp, {0.45f, 0.95f, 0.55f, 1}},
    {"level", glyph::ArrowUp, {0.45f, 0.95f, 0.55f, 1}},
    {"add", glyph::Plus, {0.45f, 0.95f, 0.55f, 1}},
    {"log", glyph::Book, {0.85f, 0.85f, 0.95f, 1}},
    {"shop", glyph::ShoppingBag, {1.0f, 0.75f, 0.45f, 1}},
    {"star", glyph::Star, {1.0f, 0.90f, 0.50f, 1}},
    {"ore", glyph::Cubes, {0.80f, 0.55f, 0.35f, 1}},
    {"drones/", glyph::Rocket, {0.70f, 0.85f, 1.0f, 1}},
};

}  // namespace

// The table has no effect until this has run. Words match anywhere inside a name, so check a new
// row against longer words that contain it: "ore" also sits in "core" and "store", and "lock" in
// "clock". Where two words fit, the upper row decides: "starship" is drawn as a ship because
// "ship" stands above "star", and "miningdrone" takes the orange of "mining". Stems such as
// "agricultur", "industr" and "fabricat" are cut short on purpose to catch several endings, like
// "industry" and "industrial". The folder row "drones/" stands last, so a more specific word is
// tried before it.
void RegisterSpriteLooks() {
    // Starting from an empty list means a second call leaves one copy of the rows instead of two.
    // It also drops keywords registered earlier by other code, so anything that adds its own must
    // do so after this call.
    platform::SpriteLooks::Clear();
    // The array is passed whole, so a new row is picked up without a count to update. It has
    // static storage and lives as long as the program, so its rows stay valid even if they are
    // referred to rather than copied.
    platform::SpriteLooks::AddKeywords(kKeywords);
}

}  // namespace scenes
