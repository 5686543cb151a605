/*
 * Draws the UI's drawables as quads of pixels with y upwards, all through one shader and one glyph
 * atlas. Render walks the drawables in order, and Draw hands each to DrawText or DrawImage, which
 * end in Push adding six vertices a quad. Vertices gather until the clip changes or the walk ends,
 * and Flush then sends them as one draw call. Text is parsed into coloured characters, wrapped and
 * placed by code that MeasureTextWith also lends to Text, so measured and drawn sizes agree. Init
 * has to succeed before Render.
 */
#include "platform/backend/gl/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/render/SpriteLooks.h"
#include "platform/ui/Drawables.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform::gpu {

namespace {

// Maps pixels to clip space with the origin at the bottom left: on a screen 800 wide, x = 200
// becomes 200 / 800 * 2 - 1 = -0.5. The attribute locations must match the FloatAttribute calls in
// Init.
const char* kVertex = R"(
layout(location = 0) in vec4 aPosUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
void main() {
    vUv = aPosUv.zw;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosUv.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shades two kinds of quad, told apart by vShape.w: above 0.5 the atlas holds a distance field
// whose edge lies at 0.5, otherwise RoundBox gives the signed pixel distance to a rounded box,
// negative inside. A border in vFill.w keeps just a band inside the edge: with a border of 2, d =
// -1 stays opaque and d = -3 vanishes. The colour leaves multiplied by its alpha, which the blend
// function in Render relies on.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
float RoundBox(vec2 p, vec2 half_, float r) {
    vec2 q = abs(p) - half_ + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float a;
    if (vShape.w > 0.5) {
        float d = texture(uAtlas, vUv).r;
        float w = max(fwidth(d) * 0.75, 0.01);
        a = smoothstep(0.5 - w, 0.5 + w, d);
    } else {
        float d = RoundBox(vLocal, vShape.xy, vShape.z);
        a = clamp(0.5 - d, 0.0, 1.0);
        if (vFill.w > 0.0) a *= clamp(0.5 + d + vFill.w, 0.0, 1.0);
    }
    if (vFill.x < 0.999) {
        // Radial fill: the start direction turns clockwise or not by the fill fraction.
        float o = vFill.y;
        vec2 s = o < 0.5 ? vec2(0.0, -1.0) : o < 1.5 ? vec2(1.0, 0.0) : o < 2.5 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
        float ang = atan(s.x * vLocal.y - s.y * vLocal.x, dot(s, vLocal));
        if (vFill.z > 0.5) ang = -ang;
        if (ang < 0.0) ang += 6.2831853;
        if (ang / 6.2831853 > vFill.x) discard;
    }
    a *= vColor.a;
    if (a <= 0.002) discard;
    fragColor = vec4(vColor.rgb * a, a);
}
)";

struct RichChar {
    uint32_t cp;
    Vector4 color;
};

// Reads a colour name in lower case, #RRGGBB or #RRGGBBAA, with or without quotes. On false `out`
// is untouched, and Parse then shows the tag as text.
bool ParseColour(std::string_view v, Vector4& out) {
    static const struct {
        const char* name;
        Vector4 c;
    } named[] = {
        {"red", {1, 0.25f, 0.25f, 1}},   {"green", {0.3f, 0.9f, 0.3f, 1}}, {"blue", {0.35f, 0.55f, 1, 1}},
        {"yellow", {1, 0.92f, 0.2f, 1}}, {"white", {1, 1, 1, 1}},          {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.6f, 0.1f, 1}},  {"cyan", {0, 1, 1, 1}},           {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    // An opening quote takes the last character with it, so "red" in quotes becomes red; a lone
    // quote becomes empty and fails the size check below.
    if (!v.empty() && (v.front() == '"' || v.front() == '\''))
        v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
    for (const auto& n : named)
        if (v == n.name) {
            out = n.c;
            return true;
        }
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    auto hex = [&](size_t i) {
        return static_cast<float>(std::strtol(std::string(v.substr(i, 2)).c_str(), nullptr, 16)) / 255.0f;
    };
    // #FF8000 gives 1, 128 / 255 = 0.502, 0 and, with no alpha digits, an alpha of 1.
    out = {hex(1), hex(3), hex(5), v.size() == 9 ? hex(7) : 1.0f};
    return true;
}

// Splits off the few rich-text tags the game's texts may carry; anything else is shown as written.
std::vector<RichChar> Parse(const std::string& s) {
    std::vector<RichChar> out;
    // A stack of the open colour tags. White stays at the bottom, so back() is valid even after a
    // surplus closing tag.
    std::vector<Vector4> colours{{1, 1, 1, 1}};
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string_view tag(s.data() + i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                    tag.rfind("size=", 0) == 0) {
                } else if (tag.rfind("color=", 0) == 0) {
                    Vector4 c;
                    if (ParseColour(tag.substr(6), c))
                        colours.push_back(c);
                    else
                        handled = false;
                } else if (tag == "/color") {
                    if (colours.size() > 1) colours.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also reached by a '<' that opens no known tag: that one character is kept and the scan
        // goes on behind it. NextCodepoint has to move `i` on, as nothing else does here.
        out.push_back({NextCodepoint(s, i), colours.back()});
    }
    return out;
}

// A run of characters from `begin` up to but not including `end`; the space or newline that ended
// it belongs to no line.
struct Line {
    size_t begin, end;  // into the character list
    float width;
    bool splitsWord = false;  // ends inside a word that is wider than the line
};

// The pen's step from character i to the next, kerning included, in pixels. Wrap and LayoutText
// must both use it, or the glyphs would not fill the widths the lines were given.
float Advance(FontAtlas& atlas, FontFace face, const std::vector<RichChar>& cs, size_t i, float k) {
    float a = atlas.Get(face, cs[i].cp).advance;
    if (i + 1 < cs.size()) a += atlas.Kern(face, cs[i].cp, cs[i + 1].cp);
    return a * k;
}

// Breaks greedily: characters are added until one overflows, then the line ends at that space, at
// the last space before it, or inside the word. A maxWidth of 0 or less breaks at newlines alone.
std::vector<Line> Wrap(FontAtlas& atlas, FontFace face, const std::vector<RichChar>& cs, float k,
                       float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    // Runs for start == size too, so an empty text has one empty line and "a\n" has two.
    while (start <= cs.size()) {
        float width = 0;
        size_t i = start, lastSpace = std::string::npos;
        float widthAtSpace = 0;
        bool broke = false;
        for (; i < cs.size(); ++i) {
            if (cs[i].cp == '\n') break;
            float adv = Advance(atlas, face, cs, i, k);
            // The 0.01 absorbs rounding when a box is exactly as wide as its text. Requiring i >
            // start puts at least one character on a line, without which a box narrower than a
            // glyph would loop forever.
            if (maxWidth > 0 && width + adv > maxWidth + 0.01f && i > start) {
                if (cs[i].cp == ' ') {  // the space that overflows ends the line and vanishes
                    lines.push_back({start, i, width});
                    start = i + 1;
                } else if (lastSpace != std::string::npos) {
                    // Goes back to the last space: its characters after that space are measured
                    // again as the start of the next line.
                    lines.push_back({start, lastSpace, widthAtSpace});
                    start = lastSpace + 1;
                } else {  // one word longer than the line: break inside it
                    lines.push_back({start, i, width, true});
                    start = i;
                }
                broke = true;
                break;
            }
            if (cs[i].cp == ' ') {
                lastSpace = i;
                // Taken before the space's own advance is added, so a line broken here does not
                // count the space in its width.
                widthAtSpace = width;
            }
            width += adv;
        }
        if (broke) continue;
        lines.push_back({start, i, width});
        if (i >= cs.size()) break;
        start = i + 1;  // past the newline
    }
    return lines;
}

// A text's lines at one size, which measuring it and laying it out both start from.
struct Block {
    FontFace face;
    std::vector<RichChar> cs;
    float fontPixels, k, spacing, lineH;
    std::vector<Line> lines;

    // The members are initialised in the order they are declared, and later ones use earlier ones:
    // k needs fontPixels, lineH needs face, k and spacing, and lines needs nearly all. Reordering
    // the declarations would read values not yet set. A line spacing of 0 or less counts as 1.
    Block(FontAtlas& atlas, const TextStyle& text, float boxWidth, float pixelsPerUnit)
        : face(text.bold ? FontFace::Bold : FontFace::Regular),
          cs(Parse(text.text)),
          fontPixels(std::max(1.0f, text.fontSize * pixelsPerUnit)),
          k(fontPixels / FontAtlas::kBaseSize),
          spacing(text.lineSpacing > 0 ? text.lineSpacing : 1),
          lineH(atlas.lineHeight(face) * k * spacing),
          lines(Wrap(atlas, face, cs, k, text.wrap ? boxWidth : 0)) {}
    // The widest line by the full height of all lines, the last one's extra spacing included.
    Vector2 size() const {
        float w = 0;
        for (const Line& l : lines) w = std::max(w, l.width);
        return {w, lines.size() * lineH};
    }
    bool splitsWord() const {
        return std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.splitsWord; });
    }
};

}  // namespace

TextStyle TextStyle::Of(const ui::Text& t) {
    TextStyle s;
    s.text = t.text;
    s.fontSize = static_cast<float>(t.fontSize);
    s.bold = t.bold();
    s.alignment = ui::AnchorFraction(t.alignment);
    s.lineSpacing = t.lineSpacing;
    s.wrap = t.horizontalOverflow == ui::HorizontalWrapMode::Wrap;
    s.truncate = t.verticalOverflow == ui::VerticalWrapMode::Truncate;
    return s;
}

TextLayout LayoutText(FontAtlas& atlas, const TextStyle& text, float boxWidth, float boxHeight,
                      float pixelsPerUnit) {
    Block block(atlas, text, boxWidth, pixelsPerUnit);
    const FontFace face = block.face;
    const std::vector<RichChar>& cs = block.cs;
    const float k = block.k, spacing = block.spacing, lineH = block.lineH;
    std::vector<Line>& lines = block.lines;
    // The lines below the box go, with the allowance a fit has, so a text that fits keeps them all.
    if (text.truncate)
        while (lines.size() > 1 && !ui::Text::Within({0, lines.size() * lineH}, {boxWidth, boxHeight}))
            lines.pop_back();
    TextLayout out;
    out.fontPixels = block.fontPixels;
    // Measured after the truncation above, so size, line count and alignment describe the lines
    // that remain.
    out.size = block.size();
    out.lines = static_cast<int>(lines.size());
    out.splitsWord = block.splitsWord();
    const float blockH = out.size.y;

    Vector2 f = text.alignment;
    // A fraction of 1 puts the block at the top and 0 at the bottom: a block of 40 in a box of 100
    // with f.y = 1 has its bottom at 60 and its top at 100.
    float bottom = f.y * (boxHeight - blockH);
    float top = bottom + blockH;
    // Centre the glyphs' visible height in the line, so a one-line label sits in the middle of a button.
    float ascent = atlas.ascent(face) * k, descent = atlas.descent(face) * k;
    // lineH / spacing is the line's height without extra spacing, and half of what the glyphs
    // leave of it goes above them.
    float pad = (lineH / spacing - (ascent - descent)) * 0.5f;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Extra line spacing is split evenly above and below a line. With a natural height of 20,
        // spacing 1.5, ascent 15, descent -4 and top 100, pad is 0.5 and the baselines fall at 100
        // - 0.5 - 15 - 5 = 79.5, then 30 lower at 49.5.
        float baseline = top - li * lineH - pad - ascent - (lineH - lineH / spacing) * 0.5f;
        // Each line is aligned by its own width: a line of 120 centred in 200 starts at 40.
        float x = f.x * (boxWidth - l.width);
        for (size_t i = l.begin; i < l.end; ++i) {
            out.glyphs.push_back({cs[i].cp, x, baseline, cs[i].color});
            x += Advance(atlas, face, cs, i, k);
        }
    }
    return out;
}

// The fitted size has to replace the style's before the layout, because wrapping depends on it.
TextLayout LayoutDrawnText(FontAtlas& atlas, const ui::Text& text, Vector2 box, float pixelsPerUnit) {
    TextStyle style = TextStyle::Of(text);
    if (text.resizeTextForBestFit) style.fontSize = static_cast<float>(text.FitIn(box, pixelsPerUnit).fontSize);
    return LayoutText(atlas, style, box.x, box.y, pixelsPerUnit);
}

// The callback keeps a reference to the atlas, so the atlas must live until SetMeasure is given
// something else, as the destructor of UiRenderer does.
void MeasureTextWith(FontAtlas& atlas) {
    // Layouts and best fits ask the real font how large a text is, so they size to what is drawn.
    ui::Text::SetMeasure([&atlas](const ui::Text& t, float size, float maxWidth) {
        TextStyle probe = TextStyle::Of(t);
        probe.fontSize = size;
        probe.wrap = probe.wrap && maxWidth > 0;
        // At one pixel a unit, the result is in the same units as `size` and `maxWidth`.
        Block block(atlas, probe, maxWidth, 1);
        return ui::Text::Metrics{block.size(), block.splitsWord()};
    });
}

// Needs a current GL context. If the shader fails to build it returns before making any buffer or
// texture and before text measuring is installed.
bool UiRenderer::Init(GlslDialect dialect, FontAtlas* atlas, std::string& error) {
    atlas_ = atlas;
    if (!shader_.Build(dialect, kVertex, kFragment, error)) return false;
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    vertexBuffer_.Create();
    // The attribute calls below record the array buffer bound at that moment, so it has to be
    // bound first.
    vertexBuffer_.Bind();
    // The offsets follow the fields of Vertex: 16 bytes of position and texture coordinates, 16 of
    // colour, 8 of local position, 16 of shape and 16 of fill, 72 in all. A change to Vertex must
    // be repeated here and in the vertex shader.
    const int stride = sizeof(Vertex);
    FloatAttribute(0, 4, stride, 0);
    FloatAttribute(1, 4, stride, 16);
    FloatAttribute(2, 2, stride, 32);
    FloatAttribute(3, 4, stride, 40);
    FloatAttribute(4, 4, stride, 56);
    gl::BindVertexArray(0);

    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed single bytes; the default alignment of 4 would expect padding
    // whenever a row is not a multiple of 4.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                   GL_UNSIGNED_BYTE, atlas_->pixels().data());
    // The whole atlas has just been uploaded, so the first Flush need not send it again.
    atlas_->ClearDirty();

    MeasureTextWith(*atlas);
    return true;
}

// The installed measure function refers to the atlas, so it is removed before the atlas can go.
UiRenderer::~UiRenderer() { ui::Text::SetMeasure(nullptr); }

// Sets the GL state it needs itself, since the scene drawn before may have left another. With the
// depth test off, later drawables cover earlier ones.
void UiRenderer::Render(int width, int height) {
    width_ = width;
    height_ = height;
    drawCalls_ = 0;
    vertices_.clear();
    clipped_ = false;
    gl::Viewport(0, 0, width, height);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // The fragment shader has already multiplied the colour by its alpha, so the source factor is
    // one.
    gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui::ForEachDrawable([this](const ui::Drawable& d) { Draw(d); });
    // The last batch has no clip change after it to flush it.
    Flush();
    // A scissor left on would also cut whatever is cleared or drawn next.
    gl::Disable(GL_SCISSOR_TEST);
}

void UiRenderer::Draw(const ui::Drawable& d) {
    bool wantClip = d.clipped;
    int box[4] = {0, 0, 0, 0};
    if (wantClip) {
        // Rounds outwards so that partly covered pixels stay: a clip from 10.4 to 20.2 starts at
        // 10 and is 21 - 10 = 11 wide.
        box[0] = static_cast<int>(std::floor(d.clip.x));
        box[1] = static_cast<int>(std::floor(d.clip.y));
        box[2] = std::max(0, static_cast<int>(std::ceil(d.clip.xMax())) - box[0]);
        box[3] = std::max(0, static_cast<int>(std::ceil(d.clip.yMax())) - box[1]);
    }
    if (wantClip != clipped_ || (wantClip && !std::equal(box, box + 4, clip_))) {
        // The vertices gathered so far belong to the old clip, so they must be drawn before clip_
        // changes.
        Flush();
        clipped_ = wantClip;
        std::copy(box, box + 4, clip_);
    }
    if (auto* text = dynamic_cast<const ui::Text*>(d.graphic))
        DrawText(d, *text);
    else
        DrawImage(d);
}

// Adds a shape as two triangles, with the current radial fill copied into each vertex.
void UiRenderer::Push(const Shape& s) {
    float hw = (s.x1 - s.x0) * 0.5f, hh = (s.y1 - s.y0) * 0.5f;
    // A pixel of margin around round shapes keeps their antialiased edge inside the quad.
    float m = s.mode > 0.5f ? 0 : 1;
    // The half sizes stay those of the shape itself: a box of 100 by 20 gets a quad of 102 by 22
    // with local x from -51 to 51, while hw remains 50.
    float xs[2] = {s.x0 - m, s.x1 + m}, ys[2] = {s.y0 - m, s.y1 + m};
    auto vert = [&](int ix, int iy) {
        Vector4 c = iy ? s.top : s.bottom;
        // v0 belongs to the top edge and v1 to the bottom, as v runs against the upward y here.
        float u = ix ? s.u1 : s.u0, v = iy ? s.v0 : s.v1;
        return Vertex{xs[ix],
                      ys[iy],
                      u,
                      v,
                      c.x,
                      c.y,
                      c.z,
                      c.w,
                      xs[ix] - (s.x0 + hw),
                      ys[iy] - (s.y0 + hh),
                      hw,
                      hh,
                      s.radius,
                      s.mode,
                      fill_,
                      fillOrigin_,
                      fillClockwise_,
                      s.border};
    };
    Vertex a = vert(0, 0), b = vert(1, 0), c = vert(1, 1), d = vert(0, 1);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

// Draws one character with its pen position and baseline in screen pixels. The atlas gives its box
// at kBaseSize, so k scales it to `px`.
void UiRenderer::Glyph(FontFace face, uint32_t cp, float penX, float baseline, float px, Vector4 color) {
    const FontAtlas::Glyph& g = atlas_->Get(face, cp);
    if (!g.visible) return;
    float k = px / FontAtlas::kBaseSize;
    Shape s;
    s.x0 = penX + g.x0 * k;
    s.x1 = penX + g.x1 * k;
    s.y0 = baseline + g.y0 * k;
    s.y1 = baseline + g.y1 * k;
    s.u0 = g.u0;
    s.u1 = g.u1;
    s.v0 = g.v0;
    s.v1 = g.v1;
    s.top = s.bottom = color;
    // Selects the distance field branch of the fragment shader.
    s.mode = 1;
    Push(s);
}

void UiRenderer::DrawText(const ui::Drawable& d, const ui::Text& text) {
    if (text.text.empty()) return;
    TextLayout layout = LayoutDrawnText(*atlas_, text, {d.rect.width, d.rect.height}, d.scale);
    // Must be the face the layout measured with, which Block picks by the same test.
    FontFace face = text.bold() ? FontFace::Bold : FontFace::Regular;
    Vector4 base = d.color;
    float saveFill = fill_;
    // The last image may have left a partial radial fill, which would cut wedges out of the
    // letters.
    fill_ = 1;
    for (const PlacedGlyph& g : layout.glyphs) {
        // The tag's colour multiplies the text's own, so untagged white changes nothing and a
        // faded text fades its coloured words too.
        Vector4 c{base.x * g.color.x, base.y * g.color.y, base.z * g.color.z, base.w * g.color.w};
        Glyph(face, g.codepoint, d.rect.x + g.x, d.rect.y + g.baseline, layout.fontPixels, c);
    }
    fill_ = saveFill;
}

// Draws an image, or any other graphic that is not a Text as a plain rectangle. The sprite's look
// decides which shapes are pushed, and they paint over each other in that order.
void UiRenderer::DrawImage(const ui::Drawable& d) {
    const auto* image = dynamic_cast<const ui::Image*>(d.graphic);
    ui::Rect r = image ? image->DrawRect() : d.rect;
    if (r.width <= 0 || r.height <= 0) return;
    Vector4 tint = d.color;
    // Reset for every image, because the members keep the values of the one before.
    fill_ = 1;
    fillOrigin_ = 0;
    fillClockwise_ = 1;
    if (image && image->type == ui::Image::Type::Filled &&
        (image->fillMethod == ui::Image::FillMethod::Radial360 ||
         image->fillMethod == ui::Image::FillMethod::Radial180 ||
         image->fillMethod == ui::Image::FillMethod::Radial90)) {
        fill_ = image->clampedFillAmount();
        fillOrigin_ = static_cast<float>(image->fillOrigin);
        fillClockwise_ = image->fillClockwise ? 1.0f : 0.0f;
        // Nothing would be visible, and a fraction of 0 could still leave a sliver where the angle
        // is exactly 0.
        if (fill_ <= 0) return;
    }
    auto mul = [](Vector4 a, Vector4 b) { return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w); };
    Shape s;
    s.x0 = r.x;
    s.y0 = r.y;
    s.x1 = r.xMax();
    s.y1 = r.yMax();
    s.top = s.bottom = tint;
    float shorter = std::min(r.width, r.height);

    if (!image || !image->sprite) {
        Push(s);
        return;
    }
    SpriteLook look = SpriteLooks::LookOf(image->sprite.name);
    auto glyphCentered = [&](uint32_t cp, float cx, float cy, float size, Vector4 colour) {
        FontFace face = FontFace::Icons;
        const FontAtlas::Glyph* g = &atlas_->Get(face, cp);
        // The part after the last slash: "Icons/GasIcon" gives "GasIcon" and the initial G.
        // Without a slash rfind returns npos, and npos + 1 wraps to 0, which keeps the whole name.
        std::string leaf = image->sprite.name.substr(image->sprite.name.rfind('/') + 1);
        uint32_t fallback =
            leaf.empty() ? '?' : static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(leaf[0])));
        if (!g->visible) {  // no icon font: the name's initial still tells icons apart
            face = FontFace::Bold;
            cp = fallback;
            g = &atlas_->Get(face, cp);
        }
        float k = size / FontAtlas::kBaseSize;
        float w = (g->x1 - g->x0) * k, h = (g->y1 - g->y0) * k;
        // Glyph adds x0 * k to the pen, so it is taken off here. With x0 = 2, x1 = 10, k = 1 and
        // cx = 50 the pen is 50 - 4 - 2 = 44, and the glyph covers 46 to 54.
        Glyph(face, cp, cx - w * 0.5f - g->x0 * k, cy - h * 0.5f - g->y0 * k, size, colour);
    };
    Vector2 c = r.center();
    switch (look.kind) {
        case SpriteLook::Kind::Frame:
            // The cap keeps large panels from getting huge corners: 0.2 of a shorter side of 200
            // is 40, cut to 16 at scale 1.
            s.radius = std::min(look.radius * shorter, 16.0f * d.scale);
            Push(s);
            // The same box again as a faint white outline at least one pixel wide, fading with the
            // tint's alpha.
            s.top = s.bottom = Vector4(1, 1, 1, 0.10f * tint.w);
            s.border = std::max(1.0f, d.scale);
            Push(s);
            break;
        case SpriteLook::Kind::Circle:
            // A centred square whose radius is half its side makes the rounded box a circle, even
            // in an oblong rectangle.
            s.x0 = c.x - shorter / 2;
            s.x1 = c.x + shorter / 2;
            s.y0 = c.y - shorter / 2;
            s.y1 = c.y + shorter / 2;
            s.radius = shorter / 2;
            Push(s);
            break;
        case SpriteLook::Kind::Glyph:
            glyphCentered(look.glyph, c.x, c.y, shorter * 0.8f, tint);
            break;
        // Plate, ring and symbol share one centre, so a radial fill cuts the same wedge from all
        // three.
        case SpriteLook::Kind::Badge: {
            s.x0 = c.x - shorter / 2;
            s.x1 = c.x + shorter / 2;
            s.y0 = c.y - shorter / 2;
            s.y1 = c.y + shorter / 2;
            s.radius = shorter / 2;
            s.top = s.bottom = mul(look.plate, tint);
            Push(s);
            Vector4 ring = look.color;
            ring.w = 0.55f;
            s.top = s.bottom = mul(ring, tint);
            s.border = std::max(1.0f, shorter * 0.05f);
            Push(s);
            glyphCentered(look.glyph, c.x, c.y, shorter * 0.56f, mul(look.color, tint));
            break;
        }
        case SpriteLook::Kind::Backdrop:
            s.radius = std::min(look.radius * shorter, 12.0f * d.scale);
            // The differing corner colours are interpolated across the quad, which makes the
            // gradient.
            s.top = mul(look.plate, tint);
            s.bottom = mul(look.plateLow, tint);
            Push(s);
            glyphCentered(look.glyph, c.x, c.y, shorter * 0.6f, mul(look.color, tint));
            break;
    }
}

// Draws the gathered vertices under the current clip and empties the list. An empty list costs no
// draw call.
void UiRenderer::Flush() {
    if (vertices_.empty()) return;
    // An empty clip hides everything, so the batch is dropped without touching GL.
    if (clipped_ && (clip_[2] <= 0 || clip_[3] <= 0)) {
        vertices_.clear();
        return;
    }
    shader_.Use();
    gl::Uniform2f(shader_.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
    gl::Uniform1i(shader_.Uniform("uAtlas"), 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    // Has to precede the draw, so the batch samples the atlas as it stood when its glyphs were
    // looked up.
    if (atlas_->dirty()) {
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, GL_RED,
                          GL_UNSIGNED_BYTE, atlas_->pixels().data());
        atlas_->ClearDirty();
    }
    if (clipped_) {
        gl::Enable(GL_SCISSOR_TEST);
        // Scissor boxes count from the bottom left, like the vertices, so no flip is needed.
        gl::Scissor(clip_[0], clip_[1], clip_[2], clip_[3]);
    } else {
        gl::Disable(GL_SCISSOR_TEST);
    }
    gl::BindVertexArray(vao_);
    vertexBuffer_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl::BindVertexArray(0);
    drawCalls_++;
    vertices_.clear();
}

}  // namespace platform::gpu
