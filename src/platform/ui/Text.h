#pragma once

#include <functional>
#include <string>
#include <tuple>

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

    // What a layout of the text takes, in the unit it was measured in, and whether wrapping had to
    // break a word that is wider than the line.
    struct Metrics {
        Vector2 size{0, 0};
        bool splitsWord = false;
    };
    // Measures a text set at `size` and wrapped as set at `maxWidth` (<= 0: no limit); the size and
    // the width share one unit, canvas units or screen pixels. Every measurement goes through it, so a
    // text is measured the way it is drawn once the renderer has installed its font's metrics; until
    // then (and after an empty one) a rough estimate is used: half the size per character,
    // lineSpacing × the size per line. Installing one forgets every best fit found before.
    using MeasureFunction = std::function<Metrics(const Text&, float size, float maxWidth)>;
    static void SetMeasure(MeasureFunction measure);
    Metrics MeasureAt(float size, float maxWidth) const;

    // Size the text takes at its font size, unwrapped or wrapped at maxWidth (<= 0: no limit), in
    // canvas units.
    Vector2 Measure(float maxWidth = 0) const { return MeasureAt(static_cast<float>(fontSize), maxWidth).size; }

    Vector2 preferredSize() const override { return Measure(); }

    // How the text is drawn in a box of `box` screen pixels at `pixelsPerUnit`: its font size in canvas
    // units (fontSize, or with best fit the largest size between the limits that fits the box without
    // breaking a word across lines; when every size breaks one, the largest that fits, the smallest
    // when none does), what it takes at that size in pixels, and whether that fits the box. The
    // renderer draws this, the dump reports it. Kept until the text, its settings, the box or the scale
    // change, so an unchanged label is not searched again.
    struct Fit {
        int fontSize = 0;
        Metrics metrics;
        bool fits = true;
    };
    const Fit& FitIn(Vector2 box, float pixelsPerUnit) const;
    // A block of `size` pixels fits a box when it is at most half a pixel larger, which the drawing's
    // rounding allows for.
    static bool Within(Vector2 size, Vector2 box) { return size.x <= box.x + kSlack && size.y <= box.y + kSlack; }
    static constexpr float kSlack = 0.5f;

    // The fit in the text's own rectangle on the screen, as the renderer draws it.
    const Fit& FitAsPlaced() const;
    int DrawnFontSize() const { return FitAsPlaced().fontSize; }
    // Whether the text at its drawn size breaks a word across lines.
    bool SplitsWord() const;
    // Whether the text, at its drawn size and wrapped as set, fits inside its rectangle.
    bool Fits() const { return text.empty() || FitAsPlaced().fits; }
    // The drawn size in screen pixels, whether it fits and whether it breaks a word, so layout checks
    // can read them off a dump.
    void Describe(Fields& out) const override;

private:
    // What a fit was found for: the settings it reads, the box, the scale and the metrics (told by their
    // generation).
    auto Settings() const {
        return std::tie(text, font, fontSize, fontStyle, lineSpacing, horizontalOverflow, resizeTextForBestFit,
                        resizeTextMinSize, resizeTextMaxSize);
    }
    struct FitKey {
        std::tuple<std::string, std::string, int, FontStyle, float, HorizontalWrapMode, bool, int, int> settings;
        Vector2 box{0, 0};
        float pixelsPerUnit = 0;
        int measureGeneration = -1;
    };
    Fit Search(Vector2 box, float pixelsPerUnit) const;
    mutable FitKey fitKey_;
    mutable Fit fit_;

    static inline MeasureFunction measure_;
    static inline int measureGeneration_ = 0;
};

}  // namespace platform::ui
