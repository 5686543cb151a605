#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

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

// Whether `size` (canvas units) fits the box, with the half unit the renderer allows for rounding.
bool Within(Vector2 size, const Rect& box) {
    return size.x <= box.width + 0.5f && size.y <= box.height + 0.5f;
}

// A detached text with the same settings, to measure at another size.
void CopyStyle(const Text& from, Text& to) {
    to.text = from.text;
    to.font = from.font;
    to.fontSize = from.fontSize;
    to.fontStyle = from.fontStyle;
    to.alignment = from.alignment;
    to.lineSpacing = from.lineSpacing;
    to.horizontalOverflow = from.horizontalOverflow;
    to.verticalOverflow = from.verticalOverflow;
}

Rect OwnRect(const Text& t) {
    const auto* rt = t.gameObject() ? t.gameObject()->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->rect() : Rect{};
}

}  // namespace

int Text::DrawnFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    Rect box = OwnRect(*this);
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    Text probe;
    CopyStyle(*this, probe);
    int largestFit = 0;
    for (int size = hi; size >= lo; --size) {
        probe.fontSize = size;
        Metrics m = probe.MeasureLines(box.width);
        if (!Within(m.size, box)) continue;
        if (!m.splitsWord) return size;
        if (largestFit == 0) largestFit = size;
    }
    return largestFit ? largestFit : lo;
}

namespace {

// The text measured as it is drawn: at its drawn size, wrapped at its rectangle's width.
Text::Metrics DrawnMetrics(const Text& t) {
    Text probe;
    CopyStyle(t, probe);
    probe.fontSize = t.DrawnFontSize();
    return probe.MeasureLines(OwnRect(t).width);
}

}  // namespace

bool Text::Fits() const {
    if (text.empty()) return true;
    return Within(DrawnMetrics(*this).size, OwnRect(*this));
}

bool Text::SplitsWord() const {
    return !text.empty() && horizontalOverflow == HorizontalWrapMode::Wrap && DrawnMetrics(*this).splitsWord;
}

void Text::Describe(Fields& out) const {
    const auto* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
    float pixelsPerUnit = rt ? rt->worldScale().y : 1;
    out.emplace_back("fontPixels", fmt::format("{:.1f}", DrawnFontSize() * pixelsPerUnit));
    out.emplace_back("textFits", Fits() ? "true" : "false");
    out.emplace_back("splitsWord", SplitsWord() ? "true" : "false");
}

Text::Metrics Text::MeasureLines(float maxWidth) const {
    if (measure) return measure(*this, maxWidth);
    float glyph = fontSize * 0.5f;
    float lineHeight = fontSize * lineSpacing;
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
