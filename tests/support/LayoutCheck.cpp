#include "LayoutCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

namespace {

// The messages in LayoutViolations spell out 48 and 12 as text, so a changed limit needs its
// message changed too.
constexpr double kMinTouchPoints = 48;
constexpr double kMinTextPoints = 12;
// Dumps round rectangles to whole pixels.
constexpr double kSlack = 1;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double top() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
};

// Boxes that do not meet give a negative width or height, which empty() reports as empty: spans 0
// to 10 and 20 to 30 give x = 20 and w = 10 - 20 = -10.
Box Intersect(const Box& a, const Box& b) {
    double x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.right(), b.right()) - x, std::min(a.top(), b.top()) - y};
}

struct Widget {
    std::string path;
    Box rect;     // the whole rectangle
    Box visible;  // what the masks above it leave
    bool interactive = false;
    bool opaque = false;  // an image drawn at (nearly) full opacity: what lies under it does not show
    std::optional<std::string> text;
    std::optional<double> fontPixels;
    bool textFits = true;
    bool splitsWord = false;
    size_t order = 0;  // place in the dump, which is the drawing order within one canvas
    // The root canvas it is drawn on: root canvases draw by sorting order, then in the dump's order.
    int canvasSorting = 0;
    size_t canvasOrder = 0;
};

// A layer that takes every tap over its rectangle while it is up (a first-time overlay): what it covers,
// drawn before it on the same canvas, cannot be touched meanwhile, so its own widgets may lie over those.
struct Modal {
    // Points into the vector that Widgets returns, which must outlive the modals and must not
    // grow.
    const Widget* layer = nullptr;
};

// Strictly below, so a path is not inside itself. The slash test keeps siblings with a common
// prefix apart: "A/List2" is not inside "A/List", but "A/List/Row" is.
bool Inside(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}

std::string Describe(const Box& b) { return fmt::format("({}, {}, {} x {})", b.x, b.y, b.w, b.h); }

bool AtOrInside(const std::string& path, const std::string& ancestor) {
    return path == ancestor || Inside(path, ancestor);
}

bool DrawnBefore(const Widget& a, const Widget& b) {
    return a.canvasOrder == b.canvasOrder
               ? a.order < b.order
               : std::pair(a.canvasSorting, a.canvasOrder) < std::pair(b.canvasSorting, b.canvasOrder);
}

// Whether `over` lies on a modal layer drawn above `under`.
bool CoveredByModal(const Widget& under, const Widget& over, const std::vector<Modal>& modals) {
    for (const Modal& m : modals) {
        const Widget& layer = *m.layer;
        if (!AtOrInside(over.path, layer.path) || AtOrInside(under.path, layer.path)) continue;
        if (DrawnBefore(under, *m.layer)) return true;
    }
    return false;
}

// The dump's colours are "#RRGGBBAA".
bool OpaqueColour(const std::string& colour) {
    constexpr int kLeastAlpha = 230;  // the panels' 92 %: nothing behind them reads through
    return colour.size() == 9 && colour[0] == '#' && std::stoi(colour.substr(7, 2), nullptr, 16) >= kLeastAlpha;
}

std::vector<Widget> Widgets(const nlohmann::json& dump, std::vector<Modal>& modals) {
    std::vector<Widget> out;
    std::vector<std::pair<std::string, Box>> masks;
    struct RootCanvas {
        std::string path;
        int sorting = 0;
        size_t order = 0;
    };
    std::vector<RootCanvas> canvases;
    for (const auto& o : dump.at("objects")) {
        if (!o.contains("rect")) continue;
        const auto& r = o["rect"];
        Widget w;
        w.path = o.value("path", "");
        w.rect = {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
        w.interactive = o.contains("button") || o.contains("slider") || o.contains("toggle") ||
                        o.contains("dropdown") || o.contains("inputField");
        if (o.contains("text")) w.text = o["text"].get<std::string>();
        w.opaque = o.contains("sprite") && OpaqueColour(o.value("color", ""));
        if (o.contains("fields")) {
            const auto& f = o["fields"];
            if (f.contains("fontPixels")) w.fontPixels = std::stod(f["fontPixels"].get<std::string>());
            if (f.contains("textFits")) w.textFits = f["textFits"] == "true";
            if (f.contains("splitsWord")) w.splitsWord = f["splitsWord"] == "true";
        }
        w.visible = w.rect;
        w.order = out.size();
        const auto& components = o.value("components", nlohmann::json::array());
        const RootCanvas* root = nullptr;
        for (const RootCanvas& c : canvases)
            if (AtOrInside(w.path, c.path)) root = &c;
        if (!root && std::find(components.begin(), components.end(), "Canvas") != components.end()) {
            const auto& f = o.value("fields", nlohmann::json::object());
            canvases.push_back({w.path, std::stoi(f.value("sortingOrder", std::string("0"))), w.order});
            root = &canvases.back();
        }
        if (root) {
            w.canvasSorting = root->sorting;
            w.canvasOrder = root->order;
        }
        // The dump lists parents before their children, so every mask above is known by now.
        for (const auto& [maskPath, maskRect] : masks)
            if (Inside(w.path, maskPath)) w.visible = Intersect(w.visible, maskRect);
        if (std::find(components.begin(), components.end(), "RectMask2D") != components.end())
            masks.emplace_back(w.path, w.visible);
        out.push_back(std::move(w));
    }
    // Marked last: `out` no longer moves.
    size_t i = 0;
    for (const auto& o : dump.at("objects")) {
        if (!o.contains("rect")) continue;
        if (o.contains("fields") && o["fields"].value("modal", "") == "true") modals.push_back({&out[i]});
        ++i;
    }
    return out;
}

}  // namespace

const std::vector<ScreenSize>& LayoutSizes() {
    static const std::vector<ScreenSize> sizes = {{720, 1280},  {1080, 1920}, {1080, 2340}, {1440, 3200},
                                                  {1280, 720},  {1920, 1080}, {2560, 1440}};
    return sizes;
}

// At 1080 x 2340 a point is 1080 / 411 = 2.63 px, so 48 points are about 126 px. A square screen
// counts as landscape.
double PixelsPerPoint(int width, int height) { return height > width ? width / 411.0 : 1.0; }

std::vector<std::string> LayoutViolations(const nlohmann::json& dump, int width, int height) {
    std::vector<std::string> problems;
    const double point = PixelsPerPoint(width, height);
    const Box screen{0, 0, static_cast<double>(width), static_cast<double>(height)};
    auto offScreen = [&](const Box& b) {
        return b.x < -kSlack || b.y < -kSlack || b.right() > screen.w + kSlack || b.top() > screen.h + kSlack;
    };

    std::vector<Modal> modals;
    std::vector<Widget> widgets = Widgets(dump, modals);
    std::vector<const Widget*> targets, texts, covers;
    for (const Widget& w : widgets) {
        if (w.visible.empty()) continue;
        if (w.interactive || w.opaque) covers.push_back(&w);
        if (w.interactive) {
            targets.push_back(&w);
            if (offScreen(w.visible))
                problems.push_back(w.path + " is partly off the screen at " + Describe(w.visible));
            double least = kMinTouchPoints * point - kSlack;
            if (w.rect.w < least || w.rect.h < least)
                problems.push_back(fmt::format("{} is {} x {} px, under 48 points ({:.0f} px)", w.path, w.rect.w,
                                               w.rect.h, kMinTouchPoints * point));
        }
        if (w.text && !w.text->empty()) {
            const std::string quoted = w.path + " (\"" + *w.text + "\")";
            if (!w.textFits) problems.push_back(quoted + " does not fit its " + Describe(w.rect));
            if (w.splitsWord) problems.push_back(quoted + " breaks a word across lines");
            if (w.fontPixels && *w.fontPixels < kMinTextPoints * point - 0.05)
                problems.push_back(fmt::format("{} is drawn at {:.1f} px, under 12 points ({:.1f} px)", quoted,
                                               *w.fontPixels, kMinTextPoints * point));
            if (offScreen(w.visible)) problems.push_back(quoted + " runs off the screen at " + Describe(w.visible));
            texts.push_back(&w);
        }
    }
    // A text under another branch's button or opaque image: a button anywhere over it takes its taps or
    // reads as its label, an image drawn after it cuts it off. A text wholly under an image is a panel
    // drawn over what was open before, which is not a fault.
    for (const Widget* t : texts) {
        // The widget a text labels is its own branch, with whatever else that widget holds.
        const Widget* owner = nullptr;
        for (const Widget* c : targets)
            if (Inside(t->path, c->path) && (!owner || c->path.size() > owner->path.size())) owner = c;
        for (const Widget* c : covers) {
            if (Inside(t->path, c->path) || Inside(c->path, t->path) || (owner && AtOrInside(c->path, owner->path)))
                continue;
            if (CoveredByModal(*t, *c, modals) || CoveredByModal(*c, *t, modals)) continue;
            const Box both = Intersect(t->visible, c->visible);
            if (both.w <= kSlack || both.h <= kSlack) continue;
            const bool whole = both.w >= t->visible.w - kSlack && both.h >= t->visible.h - kSlack;
            if (c->interactive || (DrawnBefore(*t, *c) && !whole))
                problems.push_back(fmt::format("{} (\"{}\") is covered by {} at {}", t->path, *t->text, c->path,
                                               Describe(both)));
        }
    }
    for (size_t i = 0; i < targets.size(); ++i)
        for (size_t j = i + 1; j < targets.size(); ++j) {
            const Widget& a = *targets[i];
            const Widget& b = *targets[j];
            if (Inside(a.path, b.path) || Inside(b.path, a.path)) continue;
            if (CoveredByModal(a, b, modals) || CoveredByModal(b, a, modals)) continue;
            Box both = Intersect(a.visible, b.visible);
            if (both.w > kSlack && both.h > kSlack)
                problems.push_back(a.path + " and " + b.path + " overlap at " + Describe(both));
        }
    return problems;
}

}  // namespace testsupport
