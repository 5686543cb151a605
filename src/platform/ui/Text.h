#pragma once

#include <functional>
#include <string>

#include "platform/ui/Graphic.h"

namespace platform::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// The fraction of the free space left of and below content placed with this anchor (UpperLeft is
// (0, 1), MiddleCenter (0.5, 0.5)).
Vector2 AnchorFraction(TextAnchor anchor);

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A label. Sizes are in canvas units. The renderer lays the glyphs out; Text only holds what to show.
class Text : public Graphic {
public:
    std::string text;
    // Font resource name; empty is the game's default font.
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // Wrap breaks lines at the rectangle's width; Overflow lets them run on.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops lines below the rectangle; Overflow draws them anyway.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Shrinks (or grows) the font between the two sizes so the text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text() = default;
    explicit Text(std::string initial) : text(std::move(initial)) {}

    bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    bool italic() const { return fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic; }

    // What a layout of the text takes: its size in canvas units, and whether wrapping had to break a
    // word that is wider than the line.
    struct Metrics {
        Vector2 size{0, 0};
        bool splitsWord = false;
    };
    // Size the text would take, unwrapped or wrapped at maxWidth (<= 0: no limit), in canvas units.
    // The renderer installs its font metrics in `measure`; until then a rough estimate is used
    // (half the font size per character, lineSpacing × font size per line).
    Vector2 Measure(float maxWidth = 0) const { return MeasureLines(maxWidth).size; }
    Metrics MeasureLines(float maxWidth) const;
    static inline std::function<Metrics(const Text&, float maxWidth)> measure;

    Vector2 preferredSize() const override { return Measure(); }

    // The font size drawn: fontSize, or with best fit the largest size between the limits that fits
    // the rectangle without breaking a word across lines; when every size breaks one, the largest that
    // fits (the smallest when none does).
    int DrawnFontSize() const;
    // Whether the text at its drawn size breaks a word across lines.
    bool SplitsWord() const;
    // Whether the text, at its drawn size and wrapped as set, fits inside its rectangle.
    bool Fits() const;
    // The drawn size in screen pixels, whether it fits and whether it breaks a word, so layout checks
    // can read them off a dump.
    void Describe(Fields& out) const override;
};

}  // namespace platform::ui
