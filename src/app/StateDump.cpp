/*
 * Turns the active scene into indented JSON text. DumpActiveScene has the canvases laid out first,
 * writes the scene's name, frame and clock, then walks the objects and lets DescribeObject append
 * one entry for each to a shared array. TypeName and Hex supply the component names and colours.
 * The JSON type keeps keys in insertion order, so the order of the assignments here is the order a
 * reader of the dump sees.
 */
#include "app/StateDump.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace app {

namespace {

using nlohmann::ordered_json;

// The typeid of a reference gives the object's real class, not Component. The demangler allocates
// its result with malloc, hence the std::free deleter.
std::string TypeName(const platform::Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw name is still usable as a label.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Cutting after the last "::" turns platform::ui::Text into Text.
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string Hex(float r, float g, float b, float a) {
    // Clamping keeps each channel within two hex digits, and adding 0.5 makes the cast round
    // instead of truncate: 0.5 gives 127.5 + 0.5 = 128, printed as 80.
    auto byte = [](float v) { return static_cast<int>(platform::Clamp01(v) * 255.0f + 0.5f); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

void DescribeObject(const platform::GameObject& o, ordered_json& out) {
    ordered_json entry;
    entry["path"] = o.path();
    if (auto* rt = o.GetComponent<platform::ui::RectTransform>()) {
        // Screen pixels, origin bottom left, so a screenshot can be checked where the widget is.
        platform::ui::Rect r = rt->GetWorldRect();
        entry["rect"] = {std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)};
    } else {
        // World objects carry where they are, rounded so dumps stay comparable across runs.
        platform::Vector3 p = o.transform.position();
        // Two decimals: 1.237 becomes 123.7, rounds to 124 and is written as 1.24.
        auto r = [](float v) { return std::round(v * 100.0f) / 100.0f; };
        entry["position"] = {r(p.x), r(p.y), r(p.z)};
    }
    ordered_json components = ordered_json::array();
    ordered_json fields = ordered_json::object();
    for (const auto& c : o.components()) {
        // A disabled component leaves neither its name nor its fields, though the object itself is
        // still listed.
        if (!c->enabled()) continue;
        components.push_back(TypeName(*c));
        namespace ui = platform::ui;
        // Only the first matching branch runs for a component. The keys belong to the whole
        // object, so a later component of the same kind overwrites an earlier one, and Image and
        // MeshRenderer share "color".
        if (auto* t = dynamic_cast<const ui::Text*>(c.get())) {
            entry["text"] = t->text;
            entry["textColor"] = Hex(t->color.r, t->color.g, t->color.b, t->color.a);
        } else if (auto* img = dynamic_cast<const ui::Image*>(c.get())) {
            entry["sprite"] = img->sprite.name;
            entry["color"] = Hex(img->color.r, img->color.g, img->color.b, img->color.a);
            if (img->type == ui::Image::Type::Filled) entry["fill"] = img->fillAmount;
        } else if (auto* b = dynamic_cast<const ui::Button*>(c.get())) {
            entry["button"] = {{"visible", o.activeInHierarchy()}, {"interactable", b->interactable}};
        } else if (auto* s = dynamic_cast<const ui::Slider*>(c.get())) {
            entry["slider"] = {{"value", s->value()}, {"interactable", s->interactable}};
        } else if (auto* tg = dynamic_cast<const ui::Toggle*>(c.get())) {
            entry["toggle"] = {{"isOn", tg->isOn()}, {"interactable", tg->interactable}};
        } else if (auto* d = dynamic_cast<const ui::Dropdown*>(c.get())) {
            entry["dropdown"] = {{"value", d->value()}, {"interactable", d->interactable}};
        } else if (auto* f = dynamic_cast<const ui::InputField*>(c.get())) {
            entry["inputField"] = {{"text", f->text}, {"focused", f->isFocused()}, {"interactable", f->interactable}};
        } else if (auto* m = dynamic_cast<const platform::MeshRenderer*>(c.get())) {
            entry["mesh"] = static_cast<int>(m->primitive);
            entry["color"] = Hex(m->color.x, m->color.y, m->color.z, m->color.w);
        }
        platform::Component::Fields described;
        c->Describe(described);
        // Fields from all the object's enabled components land in one map; on a repeated key the
        // later component wins.
        for (auto& [k, v] : described) fields[k] = v;
    }
    entry["components"] = std::move(components);
    // The key is left out when nothing was described, so readers must allow for its absence.
    if (!fields.empty()) entry["fields"] = std::move(fields);
    out.push_back(std::move(entry));
}

}  // namespace

std::string DumpActiveScene() {
    // A frame that nobody drew or tapped laid nothing out: the widgets are placed as they stand now.
    platform::ui::Canvas::ForceUpdateCanvases();
    ordered_json root;
    platform::Scene* scene = platform::Engine::activeScene();
    root["scene"] = scene->name();
    root["frame"] = platform::Time::frameCount;
    root["now"] = platform::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss");
    root["nowTicks"] = platform::Clock::Now().Ticks();
    ordered_json objects = ordered_json::array();
    scene->ForEachObject([&](platform::GameObject* o) { DescribeObject(*o, objects); }, true);
    root["objects"] = std::move(objects);
    return root.dump(2) + "\n";
}

}  // namespace app
