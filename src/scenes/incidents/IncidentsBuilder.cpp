/*
 * Creates the objects behind the station's incidents and wires each manager to the parts it
 * controls. The managers, the rocks and the flare's light live under the world, while the alert
 * banner is a strip across the top of the interface. Everything that signals an incident starts
 * quiet: the coloured alert images are inactive, the rocks do not play by themselves and the light
 * has no intensity. The managers receive pointers to these parts, which is how an incident can
 * bring them to life later.
 */
#include "scenes/incidents/IncidentsBuilder.h"

#include "incidents/AlertManager.h"
#include "incidents/MeteorStorm.h"
#include "incidents/PulseIntensity.h"
#include "incidents/SizePulse.h"
#include "incidents/SolarFlare.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/UiKit.h"
#include "ui/MainUIManager.h"

namespace scenes {

using platform::GameObject;
using platform::Vector3;
namespace ui = platform::ui;
namespace In = com::Kelmora::Farholm::Scripts::Incidents;

namespace {

constexpr ui::Color kRed = ui::Color::FromBytes(230, 40, 30, 128);
constexpr ui::Color kYellow = ui::Color::FromBytes(250, 200, 30, 128);

// Rocks come from high above and to the camera's side of the station, so they streak across the view
// on their way down past the modules.
constexpr Vector3 kRockSource{30, 110, -20};
constexpr Vector3 kRockTarget{0, -60, 0};
// The flare's light stands between the star and the station, close to the command center, so the
// side that faces the star glows warmer as the light swells and reaches further down the stack.
constexpr Vector3 kFlareLight{5, 14, -32};

// Right of the breathing icon at its largest.
constexpr float kTextLeft = 210;

ui::Text* FittedText(GameObject* o, int size) {
    // The requested size is the upper limit: a long translation or message shrinks from it down to
    // the kit's smallest font. The text is empty until the alert manager's field is filled in.
    ui::Text* text = kit::AddText(o, "", size, ui::TextAnchor::MiddleLeft);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = kit::kMinFont;
    text->resizeTextMaxSize = size;
    return text;
}

In::PulseIntensity* AlertImage(GameObject* banner, const char* name, ui::Color color) {
    GameObject* o = kit::MakeFill(banner, name);
    ui::Image* image = kit::AddImage(o, color, "UI/AlertPanel");
    image->raycastTarget = false;
    auto* pulse = o->AddComponent<In::PulseIntensity>();
    pulse->image = image;
    // Both colours cover the whole banner, so each starts inactive and neither shows until it is
    // switched on. The pulse already holds its image by then.
    o->SetActive(false);
    return pulse;
}

void BuildAlertBanner(MainViewContext& ctx, In::AlertManager* alerts) {
    // Without a hub or an overlay the banner falls back to the canvas, so the alert manager has
    // its widgets in either case.
    GameObject* parent = ctx.hub && ctx.hub->overlay ? ctx.hub->overlay.get() : ctx.canvas;
    GameObject* banner = GameObject::Create("AlertBanner", parent);
    ui::RectTransform* rect = ui::RectTransform::Of(banner);
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -kit::kAlertBannerTop};
    // The anchors span the parent's width, so -40 is a margin: 20 on each side. On a parent 1000
    // wide the banner is 960.
    rect->sizeDelta = {-40, kit::kAlertBannerHeight};
    alerts->redStatusPanel = banner;
    // The coloured images are made before the icon and the texts, because later siblings are drawn
    // on top.
    alerts->redAlertImage = AlertImage(banner, "RedAlert", kRed);
    alerts->yellowAlertImage = AlertImage(banner, "YellowAlert", kYellow);

    GameObject* icon = kit::MakeRect(banner, "AlertIcon", {0, 0.5f}, {30, 0}, {70, 70});
    kit::AddImage(icon, ui::Color::white(), "Icons/AlertIcon")->raycastTarget = false;
    // Twice its size at rest, breathing a quarter either way.
    icon->transform.localScale = Vector3(0.5f, 0.5f, 1);
    icon->AddComponent<In::SizePulse>();

    GameObject* title = GameObject::Create("AlertText", banner);
    ui::RectTransform* t = ui::RectTransform::Of(title);
    // The title takes the upper half of the banner and the description the lower half, both
    // starting at the same left offset.
    t->SetAnchors({0, 0.5f}, {1, 1});
    t->SetOffsetMin({kTextLeft, 0});
    t->SetOffsetMax({-20, -8});
    alerts->alertText = FittedText(title, 48);
    GameObject* description = GameObject::Create("AlertDescription", banner);
    ui::RectTransform* d = ui::RectTransform::Of(description);
    d->SetAnchors({0, 0}, {1, 0.5f});
    d->SetOffsetMin({kTextLeft, 8});
    d->SetOffsetMax({-20, 0});
    alerts->alertDescription = FittedText(description, 34);
}

void BuildMeteorStorm(MainViewContext& ctx) {
    GameObject* o = GameObject::Create("MeteorStorm", ctx.world);
    auto* storm = o->AddComponent<In::MeteorStorm>();
    GameObject* rocks = GameObject::Create("Rocks", o);
    rocks->transform.localPosition = kRockSource;
    // The path runs only about 12 degrees off straight down, so the usual up vector would be
    // almost parallel to it and leave the roll ill-defined. Forward serves as the up vector
    // instead.
    rocks->transform.LookAt(kRockTarget, platform::vec3::forward);
    auto* p = rocks->AddComponent<platform::ParticleSystem>();
    p->playOnAwake = false;
    // At 45 a second and 4.5 seconds of life about 203 rocks exist at once, well under the cap of
    // 400. Raise the cap along with the rate or the lifetime.
    p->emissionRate = 45;
    p->maxParticles = 400;
    // Speed times lifetime is 42 * 4.5 = 189, a little more than the 174 or so from source to
    // target, so a rock fades out past the station and not above it.
    p->startLifetime = 4.5f;
    p->startSpeed = 42;
    p->startSize = 2.2f;
    p->endSizeFactor = 0.6f;
    p->startColor = {1.0f, 0.62f, 0.28f, 1};
    p->endColor = {0.55f, 0.25f, 0.15f, 0};
    p->shape = platform::ParticleShape::Cone;
    p->shapeAngle = 28;
    p->shapeRadius = 30;
    p->randomness = 0.35f;
    storm->particles.emplace_back(p);
}

void BuildSolarFlare(MainViewContext& ctx) {
    GameObject* o = GameObject::Create("SolarFlare", ctx.world);
    auto* flare = o->AddComponent<In::SolarFlare>();
    GameObject* glow = GameObject::Create("FlareLight", ctx.world);
    glow->transform.localPosition = kFlareLight;
    auto* light = glow->AddComponent<platform::Light>();
    light->type = platform::LightType::Point;
    light->color = {1, 0.72f, 0.38f, 1};
    light->intensity = 0;
    // The light is about 35 from the world's origin, so a range of 50 reaches the station's middle
    // and some way beyond.
    light->range = 50;
    flare->star = light;
}

}  // namespace

void BuildIncidents(MainViewContext& ctx) {
    auto* alerts = GameObject::Create("AlertManager", ctx.world)->AddComponent<In::AlertManager>();
    BuildAlertBanner(ctx, alerts);
    BuildMeteorStorm(ctx);
    BuildSolarFlare(ctx);
}

}  // namespace scenes
