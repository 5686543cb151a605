#pragma once

#include <string>
#include <vector>

#include "platform/backend/gl/FontAtlas.h"
#include "platform/backend/gl/Gl.h"
#include "platform/backend/gl/Shader.h"
#include "platform/backend/gl/VertexBuffers.h"
#include "platform/core/Math.h"

namespace platform::ui {
struct Drawable;
class Text;
}  // namespace platform::ui

namespace platform::gpu {

// One laid-out character of a text, in pixels relative to the text's rectangle.
struct PlacedGlyph {
    uint32_t codepoint;
    float x, baseline;
    Vector4 color;  // white unless a colour tag changed it
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Vector2 size{0, 0};  // of the whole block
    float fontPixels = 0;
    int lines = 0;
    bool splitsWord = false;  // a word wider than the box runs on into the next line
};

// What LayoutText needs of a Text.
struct TextStyle {
    std::string text;
    float fontSize = 14;  // canvas units
    bool bold = false;
    Vector2 alignment{0, 1};  // ui::AnchorFraction of the text's alignment
    float lineSpacing = 1;
    bool wrap = true;
    bool truncate = true;

    // The text's settings at its own font size; best fit is the text's to work out (Text::FitIn).
    static TextStyle Of(const ui::Text& text);
};

// Lays a text out in a box `boxWidth` × `boxHeight` pixels at `pixelsPerUnit`, following its wrap,
// overflow, line spacing and alignment settings, with the rich-text tags <b>, <i>, <size=…> ignored
// and <color=…> honoured. Glyph positions are relative to the box's bottom-left.
TextLayout LayoutText(FontAtlas& atlas, const TextStyle& text, float boxWidth, float boxHeight,
                      float pixelsPerUnit);

// A Text laid out as it is drawn in a box of `box` pixels at `pixelsPerUnit`: at the size its best fit
// found for that box and scale.
TextLayout LayoutDrawnText(FontAtlas& atlas, const ui::Text& text, Vector2 box, float pixelsPerUnit);

// Makes every Text measure itself with the atlas's font, as LayoutText lays it out.
void MeasureTextWith(FontAtlas& atlas);

// Draws the widget tree over the 3D view in one batch per clip rectangle.
class UiRenderer {
public:
    bool Init(GlslDialect dialect, FontAtlas* atlas, std::string& error);
    ~UiRenderer();
    void Render(int width, int height);
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly;                // position relative to the shape's centre, pixels
        float hw, hh, radius, mode;  // half size, corner radius, how to shade
        float fill, origin, clockwise, border;
    };
    struct Shape {
        float x0, y0, x1, y1;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        Vector4 top, bottom;
        float radius = 0, mode = 0, border = 0;
        float fill = 1, origin = 0, clockwise = 1;
    };
    void Draw(const ui::Drawable& d);
    void DrawText(const ui::Drawable& d, const ui::Text& text);
    void DrawImage(const ui::Drawable& d);
    void Push(const Shape& s);
    void Glyph(FontFace face, uint32_t cp, float cx, float cy, float px, Vector4 color);
    void Flush();

    ShaderProgram shader_;
    FontAtlas* atlas_ = nullptr;
    GLuint vao_ = 0, texture_ = 0;
    StreamBuffer vertexBuffer_;
    std::vector<Vertex> vertices_;
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};
    int width_ = 0, height_ = 0;
    int drawCalls_ = 0;
    // Radial fill of the image being drawn, applied to every piece of it.
    float fill_ = 1, fillOrigin_ = 0, fillClockwise_ = 1;
};

}  // namespace platform::gpu
