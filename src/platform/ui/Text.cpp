#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

Vector2 Text::Measure(float maxWidth) const {
    if (measure) return measure(*this, maxWidth);
    float glyph = fontSize * 0.5f;
    float lineHeight = fontSize * lineSpacing;
    bool wrap = maxWidth > 0 && horizontalOverflow == HorizontalWrapMode::Wrap;
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        float width = Glyphs(text, start, end) * glyph;
        if (wrap && width > maxWidth) {
            lines += static_cast<int>(std::ceil(width / maxWidth));
            widest = maxWidth;
        } else {
            lines += 1;
            widest = std::max(widest, width);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    if (text.empty()) return {0, 0};
    return {widest, lines * lineHeight};
}

}  // namespace platform::ui
