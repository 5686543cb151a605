#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// Relies on TextAnchor being listed in rows of three, top to bottom. LowerRight is 8, so column 2
// and row 2 give (1, 0).
Vector2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {(i % 3) * 0.5f, 1 - (i / 3) * 0.5f};
}

namespace {

// Code points, not bytes, so accented names are not measured twice as wide.
int Glyphs(const std::string& s, size_t begin, size_t end) {
    int n = 0;
    for (size_t i = begin; i < end; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

const RectTransform* OwnRectTransform(const Text& t) {
    return t.gameObject() ? t.gameObject()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Text::SetMeasure(MeasureFunction measure) {
    measure_ = std::move(measure);
    ++measureGeneration_;
}

const Text::Fit& Text::FitIn(Vector2 box, float pixelsPerUnit) const {
    if (fitKey_.measureGeneration != measureGeneration_ || fitKey_.box != box ||
        fitKey_.pixelsPerUnit != pixelsPerUnit || fitKey_.settings != Settings()) {
        fit_ = Search(box, pixelsPerUnit);
        fitKey_ = {Settings(), box, pixelsPerUnit, measureGeneration_};
    }
    return fit_;
}

Text::Fit Text::Search(Vector2 box, float pixelsPerUnit) const {
    auto at = [&](int size) {
        Fit f{size, MeasureAt(static_cast<float>(size) * pixelsPerUnit, box.x)};
        f.fits = Within(f.metrics.size, box);
        return f;
    };
    if (!resizeTextForBestFit) return at(fontSize);
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    // Fitting with every word whole holds at every size below one where it holds: a word too wide for
    // the line at one size is too wide at every larger one, and wrapping whole words line by line never
    // takes more lines where the line is wider for the text. So the size is bisected.
    Fit whole;
    for (int a = lo, b = hi; a <= b;) {
        int mid = a + (b - a) / 2;
        Fit f = at(mid);
        if (f.fits && !f.metrics.splitsWord) {
            whole = f;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    if (whole.fontSize) return whole;
    // Every size breaks a word. Where a break falls inside a word depends on the size in no orderly way,
    // so the largest size that fits, broken, is looked for from the top.
    for (int size = hi; size >= lo; --size)
        if (Fit f = at(size); f.fits) return f;
    return at(lo);
}

const Text::Fit& Text::FitAsPlaced() const {
    const RectTransform* rt = OwnRectTransform(*this);
    if (!rt) return FitIn({0, 0}, 1);
    RectTransform::Frame frame = rt->ComputeFrame();
    return FitIn({frame.world.width, frame.world.height}, frame.scale.x);
}

bool Text::SplitsWord() const {
    return !text.empty() && horizontalOverflow == HorizontalWrapMode::Wrap && FitAsPlaced().metrics.splitsWord;
}

void Text::Describe(Fields& out) const {
    const RectTransform* rt = OwnRectTransform(*this);
    float pixelsPerUnit = rt ? rt->worldScale().x : 1;
    out.emplace_back("fontPixels", fmt::format("{:.1f}", DrawnFontSize() * pixelsPerUnit));
    out.emplace_back("textFits", Fits() ? "true" : "false");
    out.emplace_back("splitsWord", SplitsWord() ? "true" : "false");
}

Text::Metrics Text::MeasureAt(float size, float maxWidth) const {
    if (measure_) return measure_(*this, size, maxWidth);
    float glyph = size * 0.5f;
    float lineHeight = size * lineSpacing;
    bool wrap = maxWidth > 0 && horizontalOverflow == HorizontalWrapMode::Wrap;
    float widest = 0;
    int lines = 0;
    bool split = false;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        float width = Glyphs(text, start, end) * glyph;
        if (wrap && width > maxWidth) {
            lines += static_cast<int>(std::ceil(width / maxWidth));
            widest = maxWidth;
            for (size_t w = start; w < end;) {
                size_t space = std::min(text.find(' ', w), end);
                split = split || Glyphs(text, w, space) * glyph > maxWidth;
                w = space + 1;
            }
        } else {
            lines += 1;
            widest = std::max(widest, width);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    if (text.empty()) return {};
    return {{widest, lines * lineHeight}, split};
}

}  // namespace platform::ui
