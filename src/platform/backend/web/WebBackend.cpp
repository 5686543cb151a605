/*
 * Runs the game in a browser canvas with a WebGL 2 context. The page's event callbacks only append
 * to a queue; PollEvents opens Input's frame and then injects the queue in order of arrival.
 * Present draws the scene, then the widgets, brings the sound up to date and flushes the saves if
 * a file below the saves folder has changed. CreateWebBackend hands out a backend only after its
 * Init has succeeded.
 */
#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/backend/gl/FontAtlas.h"
#include "platform/backend/gl/Gl.h"
#include "platform/backend/gl/SceneRenderer.h"
#include "platform/backend/gl/UiRenderer.h"
#include "platform/backend/web/WebAudio.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/io/FileExchange.h"

namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";

// What the page's handlers saw since the last frame; they run between frames, and Input only takes
// events inside a frame (after BeginFrame).
struct TouchEvent {
    // The small number from FingerId, not the browser's own identifier.
    int id;
    Vector2 position;
    TouchPhase phase;
};
struct PointerEvent {
    Vector2 position;
    // Has no meaning when `button` is -1.
    bool down;
    int button;  // -1: motion only
};
struct ScrollEvent {
    // In wheel notches, positive when scrolling up.
    float y;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};
using Event = std::variant<TouchEvent, PointerEvent, ScrollEvent, KeyEvent>;

// A flag and not a queue, so several back presses before one PollEvents count as one.
bool gBackPressed = false;
// Set by the File::afterChange hook and cleared in Present, so many writes in one frame cause a
// single flush.
bool gSavesChanged = false;

// The page keeps the saves folder in IndexedDB; boot.js mounted it before the game started.
constexpr const char* kSaves = "/saves/";

EM_JS(void, farholm_flush_saves, (), {
    if (window.farholmFlushSaves) window.farholmFlushSaves();
});

// Lets the page's own timings tell when the game first showed something.
EM_JS(void, farholm_mark_first_frame, (), { performance.mark("farholm-first-frame"); });

EM_JS(int, farholm_storage_refused, (), { return Module.storageRefused ? 1 : 0; });

EM_JS(void, farholm_show_storage_warning, (), {
    if (window.farholmStorageWarning) window.farholmStorageWarning();
});

// Takes the DOM's KeyboardEvent.key text. Keys not listed give None, which the key callback leaves
// to the browser.
KeyCode MapKey(const char* key) {
    const std::string k = key;
    if (k == "Escape") return KeyCode::Escape;
    if (k == "Enter") return KeyCode::Return;
    if (k == " ") return KeyCode::Space;
    if (k == "Backspace") return KeyCode::Backspace;
    if (k == "Tab") return KeyCode::Tab;
    if (k == "Delete") return KeyCode::Delete;
    if (k == "ArrowLeft") return KeyCode::LeftArrow;
    if (k == "ArrowRight") return KeyCode::RightArrow;
    if (k == "ArrowUp") return KeyCode::UpArrow;
    if (k == "ArrowDown") return KeyCode::DownArrow;
    // "F5" parses to 5 and becomes F1 + 4, which needs F1 to F12 to be consecutive in KeyCode. The
    // length check keeps the plain letter F out, and other text starting with F parses to 0 and is
    // rejected.
    if (k.size() >= 2 && k[0] == 'F') {
        int n = std::atoi(k.c_str() + 1);
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    return KeyCode::None;
}

class WebBackend : public Backend {
public:
    // The order matters: the context must be current before the GL functions are loaded, and those
    // before the renderers create their objects. Listen comes after every step that can fail, so a
    // backend that is thrown away has never registered itself with the page.
    bool Init(std::string& error) {
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.majorVersion = 2;
        attrs.minorVersion = 0;
        attrs.alpha = false;
        attrs.depth = true;
        attrs.antialias = true;
        context_ = emscripten_webgl_create_context(kCanvas, &attrs);
        // Emscripten reports failure as zero or a negative number, not as a null pointer.
        if (context_ <= 0) {
            error = "this browser has no WebGL 2";
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        std::string missing;
        if (!gl::Load(&emscripten_webgl_get_proc_address, missing)) {
            error = "WebGL entry point missing: " + missing;
            return false;
        }
        std::string fontNote;
        if (!atlas_.Load(fontNote)) {
            error = fontNote;
            return false;
        }
        if (!scene_.Init(gpu::GlslDialect::Es300, error)) return false;
        ui_ = std::make_unique<gpu::UiRenderer>();
        if (!ui_->Init(gpu::GlslDialect::Es300, &atlas_, error)) return false;
        UpdateScreen();
        Listen();
        Input::simulateTouchWithMouse = true;
        // Everything written into the saves folder goes to the browser's storage once the frame is drawn.
        File::afterChange = [](const std::string& path) {
            if (path.rfind(kSaves, 0) == 0) gSavesChanged = true;
        };
        return true;
    }

    bool PollEvents() override {
        if (!started_) {
            started_ = true;
            Debug::Log(std::string("Renderer: ") + reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
            audio_.Open();
            // A page without audio does not stop the game; the flag just stays false.
            Audio::deviceOpen = audio_.open();
            if (farholm_storage_refused()) {
                Debug::LogWarning("The browser refuses to keep the saves; progress is lost when the page closes");
                farholm_show_storage_warning();
            }
        }
        Input::BeginFrame();
        UpdateScreen();
        // std::visit picks the Inject overload for each event's type. A press and release between
        // two frames are both injected, in that order.
        for (const Event& e : events_) std::visit([this](const auto& x) { Inject(x); }, e);
        events_.clear();
        FileExchange::DeliverPicked();
        // A back press has no release of its own, so one is made a frame later: a press seen by
        // poll 10 sends Escape down there and up in poll 11. The release goes first, so a second
        // press waiting in poll 11 still registers as a new one.
        if (backPending_) {
            Input::InjectKey(KeyCode::Escape, false);
            backPending_ = false;
        }
        if (gBackPressed) {
            gBackPressed = false;
            Input::InjectKey(KeyCode::Escape, true);
            backPending_ = true;
        }
        return true;
    }

    void Present() override {
        UpdateScreen();
        // Framebuffer 0 is the canvas itself.
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        scene_.Render(width_, height_, ratio_);
        // Drawn after the scene so that the widgets lie on top of it.
        ui_->Render(width_, height_);
        if (!drawn_) {
            drawn_ = true;
            farholm_mark_first_frame();
        }
        audio_.Sync();
        if (gSavesChanged) {
            // Cleared before the flush, so a change noted while it runs leads to another flush
            // next frame.
            gSavesChanged = false;
            farholm_flush_saves();
        }
    }

    bool Screenshot(const std::string&, std::string& error) override {
        error = "the browser takes its own screenshots";
        return false;
    }

private:
    void Inject(const TouchEvent& t) { Input::InjectTouch(t.id, t.position, t.phase); }
    void Inject(const PointerEvent& p) {
        if (p.button < 0)
            Input::InjectPointerMove(p.position);
        else
            Input::InjectPointer(p.position, p.down, p.button);
    }
    void Inject(const ScrollEvent& s) { Input::InjectScroll({0, s.y}); }
    void Inject(const KeyEvent& k) { Input::InjectKey(k.key, k.down); }

    // The canvas follows the window: its drawing buffer is its CSS size times the device pixel ratio.
    void UpdateScreen() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        ratio_ = static_cast<float>(emscripten_get_device_pixel_ratio());
        if (ratio_ <= 0) ratio_ = 1;
        // The floor of 1 keeps the size positive when the canvas measures nothing. With a ratio of
        // 1.5, 800.5 CSS pixels make 1200.75, rounded to 1201.
        int w = std::max(1, static_cast<int>(std::lround(cssW * ratio_)));
        int h = std::max(1, static_cast<int>(std::lround(cssH * ratio_)));
        // Setting a canvas's size clears its drawing buffer, even when the size is the same, so it
        // is done only on a change.
        if (w != width_ || h != height_) {
            emscripten_set_canvas_element_size(kCanvas, w, h);
            width_ = w;
            height_ = h;
        }
        Screen::width = width_;
        Screen::height = height_;
        // CSS defines 96 pixels to the inch, so a ratio of 2 reports 192.
        Screen::dpi = 96 * ratio_;
    }

    // Page coordinates (CSS pixels from the canvas's top left) to drawing pixels from the bottom left.
    Vector2 FromPage(long x, long y) const {
        // With a ratio of 2 and a height of 1200, page point (100, 50) becomes (200, 1100). It
        // needs the current ratio_ and height_, which is why Init calls UpdateScreen before
        // Listen.
        return {static_cast<float>(x) * ratio_, static_cast<float>(height_) - static_cast<float>(y) * ratio_};
    }

    // Maps the browser's touch identifiers, which may be any number, to small ones. With fingers 0
    // and 1 down, lifting 0 frees that number and the next touch gets it again.
    int FingerId(long identifier, TouchPhase phase) {
        auto it = fingers_.find(identifier);
        if (it == fingers_.end()) {
            int next = 0;
            // The smallest free number, as phones hand out finger ids.
            while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == next; }))
                ++next;
            it = fingers_.emplace(identifier, next).first;
        }
        // Copied out first, since erasing the entry invalidates the iterator.
        int out = it->second;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) fingers_.erase(it);
        return out;
    }

    // The callbacks are lambdas without captures, so that they convert to C function pointers, and
    // they receive the backend as a raw `self` pointer. The object must therefore stay at its
    // address while they are registered.
    void Listen() {
        auto touch = [](int type, const EmscriptenTouchEvent* e, void* self) -> EM_BOOL {
            auto* b = static_cast<WebBackend*>(self);
            TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? TouchPhase::Began
                               : type == EMSCRIPTEN_EVENT_TOUCHEND ? TouchPhase::Ended
                               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                                                                    : TouchPhase::Canceled;
            for (int i = 0; i < e->numTouches; ++i) {
                const EmscriptenTouchPoint& t = e->touches[i];
                // The browser lists every finger on the screen in each event; without this check a
                // resting finger would take on another finger's phase.
                if (!t.isChanged) continue;
                b->events_.push_back(
                    TouchEvent{b->FingerId(t.identifier, phase), b->FromPage(t.targetX, t.targetY), phase});
            }
            // The end of a touch counts as a user gesture, which the browser requires before it
            // lets the audio context run.
            if (type == EMSCRIPTEN_EVENT_TOUCHEND) b->audio_.Resume();
            return EM_TRUE;  // no pretend mouse events after the touch
        };
        emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, touch);
        emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, touch);
        emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, touch);
        emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, touch);

        auto mouse = [](int type, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
            auto* b = static_cast<WebBackend*>(self);
            Vector2 p = b->FromPage(e->targetX, e->targetY);
            if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
                b->events_.push_back(PointerEvent{p, false, -1});
                return EM_TRUE;
            }
            // The page numbers the buttons left, middle, right; the game left, right, middle.
            int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
            // Further buttons map to -1 and are dropped here, because -1 in the queue would be
            // read as motion.
            if (button >= 0) b->events_.push_back(PointerEvent{p, type == EMSCRIPTEN_EVENT_MOUSEDOWN, button});
            if (type == EMSCRIPTEN_EVENT_MOUSEUP) b->audio_.Resume();
            return EM_TRUE;
        };
        emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, mouse);
        // Listens on the window, so a button released outside the canvas is still seen and does
        // not stay held.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
        emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, mouse);

        auto wheel = [](int, const EmscriptenWheelEvent* e, void* self) -> EM_BOOL {
            auto* b = static_cast<WebBackend*>(self);
            // Lines or pages count as notches; pixels come in steps of about 100 a notch.
            double notches = e->deltaMode == DOM_DELTA_PIXEL ? e->deltaY / 100.0 : e->deltaY;
            // The page counts downward scrolling as positive, hence the sign: a deltaY of 200
            // pixels becomes -2 notches.
            b->events_.push_back(ScrollEvent{static_cast<float>(-notches)});
            return EM_TRUE;
        };
        emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, wheel);

        auto key = [](int type, const EmscriptenKeyboardEvent* e, void* self) -> EM_BOOL {
            auto* b = static_cast<WebBackend*>(self);
            // The browser repeats keydown while a key is held; dropping the repeats leaves one
            // press per hold.
            if (e->repeat) return EM_FALSE;
            KeyCode k = MapKey(e->key);
            // Returning false keeps the browser's own handling for keys the game does not use.
            if (k == KeyCode::None) return EM_FALSE;
            b->events_.push_back(KeyEvent{k, type == EMSCRIPTEN_EVENT_KEYDOWN});
            if (type == EMSCRIPTEN_EVENT_KEYUP) b->audio_.Resume();
            return EM_TRUE;
        };
        // On the window, because a canvas gets key events only while it has the focus.
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    gpu::FontAtlas atlas_;
    gpu::SceneRenderer scene_;
    // Was given a pointer to atlas_. Members are destroyed in reverse order, so the atlas,
    // declared earlier, outlives it.
    std::unique_ptr<gpu::UiRenderer> ui_;
    web::WebAudio audio_;
    std::vector<Event> events_;
    // Browser identifier to finger number, held only while the finger is down.
    std::map<long, int> fingers_;
    int width_ = 0, height_ = 0;
    float ratio_ = 1;
    bool started_ = false;
    bool drawn_ = false;
    bool backPending_ = false;
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend(std::string* error) {
    auto backend = std::make_unique<WebBackend>();
    std::string why;
    if (!backend->Init(why)) {
        // `error` may be null, so the reason is collected in a local string first.
        if (error) *error = why;
        return nullptr;
    }
    return backend;
}

// Only raises the flag, since Input takes keys inside a frame; the next PollEvents injects the
// Escape.
void WebBackKey() { gBackPressed = true; }

void WebStorageFailed(const std::string& why) {
    Debug::LogWarning("The browser could not keep the saves: " + why);
}

}  // namespace platform
