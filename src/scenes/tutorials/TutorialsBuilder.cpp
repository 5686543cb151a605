#include "scenes/tutorials/TutorialsBuilder.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "expeditions/ExpeditionManager.h"
#include "incidents/SentryCamera.h"
#include "platform/core/GameObject.h"
#include "platform/render/Glyphs.h"
#include "platform/render/SpriteLooks.h"
#include "scenes/Localise.h"
#include "scenes/UiKit.h"
#include "ships/DroneUIManager.h"
#include "traffic/TradeUIManager.h"
#include "ui/MainUIManager.h"
#include "ui/Tutorial.h"
#include "ui/TutorialCue.h"
#include "ui/TutorialManager.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector2;
namespace ui = platform::ui;
namespace S = com::Kelmora::Farholm::Scripts;
using S::UIs::SpeakerMoods;
using S::UIs::Tutorial;
using S::UIs::TutorialManager;
using S::UIs::TutorialTypes;

// Where a card sits: in the middle, or clear of the bar it talks about.
enum class Place { Middle, BelowTop, AboveBottom };

struct Page {
    const char* text;  // a key of the localisation table
    SpeakerMoods mood;
    Place place = Place::Middle;
};

constexpr Vector2 kCard{1000, 560};
constexpr float kPortrait = 200;
constexpr float kButtonWidth = 320;
// Clear of the resource bar at the top, and of the bar of panel buttons at the foot, which has two
// rows of touch-sized buttons on a phone held upright.
constexpr float kBarClearance = 260;
constexpr float kPanelBarClearance = 2 * (kit::kMinTouch + 12) + 24;

// Carl's start of surprise, drawn from the icon font beside the faces of the glyph table.
constexpr uint32_t kExclaim = 0xf12a;

void RegisterPortraits() {
    struct Face {
        SpeakerMoods mood;
        uint32_t glyph;
        platform::Vector4 colour;
    };
    const Face faces[] = {
        {SpeakerMoods::Happy, platform::glyph::Smile, {0.55f, 0.9f, 0.45f, 1}},
        {SpeakerMoods::Stern, platform::glyph::Frown, {0.95f, 0.45f, 0.4f, 1}},
        {SpeakerMoods::Cautious, platform::glyph::Meh, {1.0f, 0.78f, 0.3f, 1}},
        {SpeakerMoods::Surprised, kExclaim, {0.45f, 0.75f, 1.0f, 1}},
    };
    for (const Face& f : faces)
        platform::SpriteLooks::Set(TutorialManager::PortraitName(S::UIs::Character::Carl, f.mood),
                                   platform::SpriteLooks::Badge(f.glyph, f.colour));
}

// One card of an overlay: Carl's portrait and name, the text, where it is in the sequence, and the
// skip and next buttons. The text label is returned for whoever drives it.
struct Card {
    GameObject* root = nullptr;
    ui::Text* text = nullptr;
    ui::Image* portrait = nullptr;
};

Card MakeCard(GameObject* overlay, const std::string& name, const Page& page, int number, int count,
              std::function<void()> onSkip, std::function<void()> onNext) {
    Card card;
    Vector2 anchor{0.5f, 0.5f}, position{0, 0};
    if (page.place == Place::BelowTop) anchor = {0.5f, 1}, position = {0, -kBarClearance};
    if (page.place == Place::AboveBottom) anchor = {0.5f, 0}, position = {0, kPanelBarClearance};
    card.root = kit::MakeRect(overlay, name, anchor, position, kCard);
    kit::AddImage(card.root, kit::palette::panel.WithAlpha(1));
    kit::AddImage(kit::MakeRect(card.root, "Edge", {0.5f, 1}, {0, 0}, {kCard.x, 8}), kit::palette::accent)
        ->raycastTarget = false;

    card.portrait = kit::AddImage(kit::MakeRect(card.root, "Portrait", {0, 1}, {32, -40}, {kPortrait, kPortrait}),
                                  ui::Color::white(),
                                  TutorialManager::PortraitName(S::UIs::Character::Carl, page.mood));
    card.portrait->raycastTarget = false;
    ui::Text* speaker = kit::AddText(kit::MakeRect(card.root, "Speaker", {0, 1}, {kPortrait + 64, -40}, {420, 64}),
                                     "Carl", kit::kTitleFont - 12, ui::TextAnchor::MiddleLeft, kit::palette::accent);
    Localise(speaker);
    if (count > 1)
        kit::AddText(kit::MakeRect(card.root, "Page", {1, 1}, {-32, -40}, {160, 64}),
                     fmt::format("{} / {}", number, count), kit::kBodyFont, ui::TextAnchor::MiddleRight,
                     kit::palette::dimText);

    GameObject* body = kit::MakeRect(card.root, "Text", {1, 1}, {-32, -120}, {kCard.x - kPortrait - 96, 250});
    card.text = kit::AddText(body, page.text, kit::kBodyFont + 4, ui::TextAnchor::UpperLeft);
    card.text->resizeTextForBestFit = true;
    card.text->resizeTextMinSize = kit::kMinFont;
    card.text->resizeTextMaxSize = kit::kBodyFont + 4;

    ui::Button* skip = kit::MakeButton(card.root, "SkipButton", "Skip", {0, 0}, {32, 32},
                                       {kButtonWidth, kit::kMinTouch}, std::move(onSkip));
    ui::Button* next = kit::MakeButton(card.root, "NextButton", number == count ? "Done" : "Next", {1, 0},
                                       {-32, 32}, {kButtonWidth, kit::kMinTouch}, std::move(onNext));
    // Built under a hidden panel: the labels are found among inactive objects too.
    Localise(skip->gameObject()->GetComponentInChildren<ui::Text>(true));
    Localise(next->gameObject()->GetComponentInChildren<ui::Text>(true));
    return card;
}

// The shade over `parent` that keeps taps off what is under it, with the overlay on it. Active or not
// as asked; it shows itself (or goes) when it first becomes visible.
Tutorial* MakeShade(GameObject* parent, const std::string& name, TutorialTypes type, bool active) {
    GameObject* root = kit::MakeFill(parent, name);
    kit::AddImage(root, ui::Color{0, 0, 0, 0.55f});
    auto* tutorial = root->AddComponent<Tutorial>();
    tutorial->tutorialType = type;
    // The back key goes past it to the panel beneath, which closes and takes the overlay with it
    // unseen, to come back at the next opening.
    root->SetActive(active);
    return tutorial;
}

// Pages `first` onwards of an overlay of `count`, each stepped by next.
void AddPages(Tutorial* tutorial, const std::vector<Page>& pages, int first, int count) {
    const Ref<Tutorial> ref = tutorial;
    for (size_t i = 0; i < pages.size(); ++i) {
        const int number = first + static_cast<int>(i);
        Card card = MakeCard(
            tutorial->gameObject(), fmt::format("Panel{}", number), pages[i], number, count,
            [ref] {
                if (ref) ref->Skip();
            },
            [ref] {
                if (ref) ref->NextPanel();
            });
        Localise(card.text);
        card.root->SetActive(tutorial->panels.empty());
        tutorial->panels.emplace_back(card.root);
    }
}

Tutorial* MakeOverlay(GameObject* parent, const std::string& name, TutorialTypes type, const std::vector<Page>& pages,
                      bool active) {
    Tutorial* tutorial = MakeShade(parent, name, type, active);
    AddPages(tutorial, pages, 1, static_cast<int>(pages.size()));
    return tutorial;
}

// The main introduction: Carl speaks his lines first, then the overlay's other pages show the
// station's controls. Skipping anywhere skips the whole introduction.
Tutorial* MakeMainIntroduction(GameObject* parent) {
    static const std::vector<std::string> lines = {
        "Welcome aboard, Commander! I am Carl, your chief of operations.",
        "This station is yours now: its modules, its drones and every crystal in the vault.",
        "Let me show you around before the first visitors arrive.",
    };
    static const std::vector<Page> pages = {
        {"Your stocks run along the top: money, crystals, minerals, gas, organics and radioactives. Tap one for "
         "its details.",
         SpeakerMoods::Cautious, Place::BelowTop},
        {"The bar below opens every panel: building, storage, drones, research and the rest.", SpeakerMoods::Happy,
         Place::AboveBottom},
        {"Drag to turn round the station and pinch to zoom. The Modules button opens each module's panel.",
         SpeakerMoods::Happy},
    };
    const int count = static_cast<int>(pages.size()) + 1;
    Tutorial* tutorial = MakeShade(parent, "MainTutorial", TutorialTypes::Main, false);
    const Ref<Tutorial> ref = tutorial;
    auto talk = std::make_shared<Ref<TutorialManager>>();
    // After Carl's last line the dialogue has closed itself, and the overlay moves on.
    Card dialogue = MakeCard(
        tutorial->gameObject(), "Dialogue", {lines.front().c_str(), SpeakerMoods::Happy}, 1, count,
        [ref, talk] {
            if (*talk) (*talk)->QuitTutorial();
            if (ref) ref->Skip();
        },
        [ref, talk] {
            TutorialManager* manager = talk->get();
            if (!manager) return;
            manager->Next();
            if (ref && manager->tutorialPanel && !manager->tutorialPanel->activeSelf()) ref->NextPanel();
        });
    auto* manager = dialogue.root->AddComponent<TutorialManager>();
    *talk = manager;
    manager->tutorialPanel = dialogue.root;
    manager->tutorialText = dialogue.text;
    manager->characterImage = dialogue.portrait;
    manager->tutorialTexts = lines;
    tutorial->panels.emplace_back(dialogue.root);
    AddPages(tutorial, pages, 2, count);
    return tutorial;
}

}  // namespace

void BuildTutorials(MainViewContext& ctx) {
    RegisterPortraits();
    S::UIs::MainUIManager* hub = ctx.hub;
    if (!hub) return;
    using P = Place;
    using M = SpeakerMoods;

    // Over the overlay, drawn above it; the main introduction last, so it is on top should another come
    // up with it.
    if (GameObject* overlay = hub->overlay.get()) {
        S::UIs::TutorialCue* expeditionCue = nullptr;
        if (ui::Button* button = hub->expeditionButton.get()) {
            Tutorial* t = MakeOverlay(
                overlay, "ExpeditionButtonTutorial", TutorialTypes::ExpeditionButton,
                {{"Your communications now reach far enough: the Expeditions button sends idle drones on missions "
                  "for rewards.",
                  M::Surprised, P::AboveBottom}},
                false);
            expeditionCue = button->gameObject()->AddComponent<S::UIs::TutorialCue>();
            expeditionCue->tutorial = t->gameObject();
        }
        hub->tradeTutorial = MakeOverlay(
                                 overlay, "TradeStartTutorial", TutorialTypes::TradeStart,
                                 {{"A visitor has come through a jump gate! Its entry waits at the right edge of the "
                                   "screen.",
                                   M::Surprised},
                                  {"Tap it to trade before it leaves: visitors stay only two minutes.", M::Cautious}},
                                 false)
                                 ->gameObject();
        hub->mainTutorial = MakeMainIntroduction(overlay)->gameObject();
        if (expeditionCue) expeditionCue->waitFor = hub->mainTutorial;
    }

    if (GameObject* drones = hub->droneUI.get()) {
        Tutorial* t = MakeOverlay(
            drones, "DroneTutorial", TutorialTypes::Drones,
            {{"Your drones dock on the arms of the drone control module. Turn the arms with the arrows.", M::Happy},
             {"Add Drone buys a drone for resources, crystals or money. Upgrades raises a drone kind and its parts.",
              M::Cautious}},
            true);
        if (auto* panel = drones->GetComponent<S::UIs::DroneUIManager>()) panel->tutorialPanel = t->gameObject();
    }

    // The build panel is a strip over the overlay, too small for a card: its overlay covers the screen
    // and comes up when the panel first opens.
    if (GameObject* build = hub->buildUI.get()) {
        Tutorial* t = MakeOverlay(
            ctx.canvas, "CraftingTutorial", TutorialTypes::Crafting,
            {{"Unlock an item with blueprints, then tap its card to make one.", M::Happy},
             {"The queue runs down the left edge. Tap an entry to finish it at once for crystals.", M::Cautious},
             {"Ten blueprints merge into a goldprint, which builds modules and pays for research.", M::Surprised}},
            false);
        build->AddComponent<S::UIs::TutorialCue>()->tutorial = t->gameObject();
    }

    // The construction panel shows the module view, which lies outside it and is drawn over it: its
    // overlay covers the screen above both and comes up with the panel.
    if (GameObject* research = hub->researchUI.get()) {
        Tutorial* t = MakeOverlay(
            ctx.canvas, "ConstructionTutorial", TutorialTypes::Construction,
            {{"Here you upgrade the station's modules and your drone kinds.", M::Happy},
             {"Technologies cost a goldprint and take an hour or more; they open new modules and weapons.",
              M::Cautious}},
            false);
        research->AddComponent<S::UIs::TutorialCue>()->tutorial = t->gameObject();
    }

    if (GameObject* expeditions = hub->expeditionUI.get()) {
        Tutorial* t = MakeOverlay(
            expeditions, "ExpeditionTutorial", TutorialTypes::ExpeditionPanel,
            {{"Pick an expedition on offer, then its difficulty.", M::Happy},
             {"Choose idle drones with enough power of the kind it asks for, and press Go.", M::Cautious},
             {"Follow it under Current, finish it early for crystals, and claim its rewards under Completed.",
              M::Happy}},
            true);
        if (auto* manager = ctx.world->GetComponentInChildren<S::Expeditions::ExpeditionManager>(true))
            manager->expeditionTutorial = t->gameObject();
    }

    if (GameObject* map = hub->mapUI.get())
        MakeOverlay(map, "MapTutorial", TutorialTypes::Map,
                    {{"The map shows your station, the belt, the comets, the gates and every ship from above.", M::Happy},
                     {"The buttons along the edge switch each kind of icon on and off.", M::Cautious}},
                    true);

    if (auto* trade = ctx.canvas->GetComponentInChildren<S::UIs::TradeUIManager>(true))
        trade->tradeTutorial =
            MakeOverlay(trade->gameObject(), "TradeTutorial", TutorialTypes::TradePanel,
                        {{"Buy a trader's goods, or sell it what it asks for at 15 % over the catalog price.", M::Happy},
                         {"Haulers sell raw resources, and liners bring guests who stay on board and pay.", M::Cautious}},
                        true)
                ->gameObject();

    if (auto* sentries = ctx.canvas->GetComponentInChildren<S::Incidents::SentryCamera>(true))
        MakeOverlay(sentries->gameObject(), "SentryTutorial", TutorialTypes::SentryPanel,
                    {{"From up here you place the sentries that guard the station.", M::Stern},
                     {"Build one, tap its row, then Move and tap a point in space, or Weapon to arm it.", M::Cautious}},
                    true);
}

}  // namespace scenes
