/*
 * Runs the game in an SDL window with OpenGL: it turns SDL events into Input calls, draws the
 * scene and then the UI over it, keeps the sound in step and paces the frames. CreateSdlBackend
 * gives out a backend only once Init has a window, a context, the GL functions, the font and both
 * renderers. From then on the game alternates PollEvents, whose first call also starts the audio,
 * with Present. Drawing starts by refreshing the screen size, which the render target, the
 * renderers and the pointer conversion share.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/backend/gl/FontAtlas.h"
#include "platform/backend/gl/Gl.h"
#include "platform/backend/sdl/Mixer.h"
#include "platform/backend/gl/SceneRenderer.h"
#include "platform/backend/gl/UiRenderer.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/Debug.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace platform {

namespace {

// Rewritten by every Draw, the one for a screenshot included.
SdlFrameStats gStats;

// Gives None for keys with no case here, letters among them; typed characters come in as
// SDL_TEXTINPUT instead.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            break;
    }
    // Relies on F1 to F12 being consecutive in both enums: F3 is SDLK_F1 + 2 and becomes
    // KeyCode::F1 + 2.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    return KeyCode::None;
}

class SdlBackend : public Backend {
public:
    // Also cleans up after an Init that stopped halfway, hence the checks. The fence and the UI
    // renderer belong to the context and have to go before it.
    ~SdlBackend() override {
        if (drawing_) gl::DeleteSync(drawing_);
        ui_.reset();
        mixer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool Init(const SdlOptions& o, std::string& error) {
        options_ = o;
        // Touches arrive as touches; Input makes the first finger the pointer itself.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // The Android back button then arrives as SDLK_AC_BACK, which MapKey turns into
        // KeyCode::Back, instead of closing the app.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        // Held for the rest of the run: the GL driver is not unloaded and reloaded with every window,
        // and its own allocations stay attributable when a leak checker looks at the end.
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("no OpenGL library: ") + SDL_GetError();
            return false;
        }
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;

        // Tried in order until one gives a context: desktop 3.3 core, then ES 3.0, or the reverse
        // with preferGles. The shader dialect goes with the context that worked.
        struct Attempt {
            int major, minor, profile;
            gpu::GlslDialect dialect;
        } attempts[] = {{3, 3, SDL_GL_CONTEXT_PROFILE_CORE, gpu::GlslDialect::Core330},
                        {3, 0, SDL_GL_CONTEXT_PROFILE_ES, gpu::GlslDialect::Es300}};
        if (o.preferGles) std::swap(attempts[0], attempts[1]);
        for (const Attempt& a : attempts) {
            // SDL reads these attributes when the window and context are created, so they are set
            // before both, and each attempt gets a window of its own.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       o.width, o.height, flags);
            if (!window_) continue;
            context_ = SDL_GL_CreateContext(window_);
            if (context_) {
                dialect_ = a.dialect;
                break;
            }
            SDL_DestroyWindow(window_);
            // Cleared so that neither the check below nor the destructor sees a destroyed window.
            window_ = nullptr;
        }
        if (!window_ || !context_) {
            error = std::string("no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        offscreen_ = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
        // The offscreen driver accepts any swap interval and waits for nothing.
        vsync_ = o.vsync && !offscreen_ && SDL_GL_SetSwapInterval(1) == 0;
        // Without vsync the swap must not block, since Pace then does the waiting.
        if (!vsync_) SDL_GL_SetSwapInterval(0);
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window_);
        // 60 Hz gives 16,666,666 ns. A display that reports no rate leaves the default of a
        // sixtieth of a second.
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            framePeriod_ = std::chrono::nanoseconds(1'000'000'000 / mode.refresh_rate);
        std::string missing;
        // Needs the context made current above, and comes before the renderers because they call
        // through these pointers.
        if (!gl::Load(&SDL_GL_GetProcAddress, missing)) {
            error = "OpenGL entry point missing: " + missing;
            return false;
        }
        std::string fontNote;
        // The note is the reason when loading fails and a mere warning when it succeeds.
        if (!atlas_.Load(fontNote)) {
            error = fontNote;
            return false;
        }
        if (!fontNote.empty()) Debug::LogWarning(fontNote);
        if (!scene_.Init(dialect_, error)) return false;
        ui_ = std::make_unique<gpu::UiRenderer>();
        // The UI renderer is handed the address of atlas_, so the backend must stay where it is;
        // being held by unique_ptr, it does.
        if (!ui_->Init(dialect_, &atlas_, error)) return false;
        // With no display the window's surface keeps its first size whatever the window does, so the
        // picture is drawn into a target of our own (BindTarget) that follows the window.
        UpdateScreen();
        // Read while the context is at hand, but logged only by StartAudio.
        rendererName_ = std::string(reinterpret_cast<const char*>(gl::GetString(GL_RENDERER))) + ", " +
                        reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
        Input::simulateTouchWithMouse = true;
        return true;
    }

    // Sound and the log wait for the first frame: by then the app has set the data folder the log
    // lives in.
    void StartAudio() {
        // Set before anything can fail, so a machine without sound is not tried again every frame.
        started_ = true;
        Debug::Log("Renderer: " + rendererName_);
        if (options_.audio) {
            mixer_ = std::make_unique<sdl::Mixer>();
            std::string why;
            if (!mixer_->Open(why)) {
                Debug::LogWarning("No audio device (" + why + "); the game runs silent");
                // A null mixer_ is what tells Present there is nothing to sync.
                mixer_.reset();
            }
        }
        Audio::deviceOpen = mixer_ != nullptr;
    }

    bool PollEvents() override {
        if (!started_) StartAudio();
        // Comes before the loop so that all the events injected below belong to the frame just
        // begun.
        Input::BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    // Never reset: the rest of the queue is still handled, and this call and all
                    // later ones return false.
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESIZED)
                        UpdateScreen();
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        Input::InjectPointerMove(FromWindow(e.motion.x, e.motion.y));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    // A mouse event SDL made up from a finger is dropped, or one touch would count
                    // both as touch and as pointer.
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;
                    // Input's order is left 0, right 1, middle 2, whereas SDL numbers the middle
                    // button before the right. Extra buttons give -1 and are ignored.
                    int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                                 : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                 : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                        : -1;
                    if (button >= 0)
                        Input::InjectPointer(FromWindow(e.button.x, e.button.y),
                                             e.type == SDL_MOUSEBUTTONDOWN, button);
                    break;
                }
                case SDL_MOUSEWHEEL: {
                    // Takes the fractional amount where there is one, else whole notches.
                    float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
                    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
                    Input::InjectScroll({e.wheel.preciseX, y});
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // SDL gives finger positions as fractions from the top-left. On a 1080 × 1920
                    // screen (0.5, 0.25) becomes (540, 1440), counted from the bottom.
                    Vector2 p{e.tfinger.x * Screen::width, (1 - e.tfinger.y) * Screen::height};
                    TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                       : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                : TouchPhase::Moved;
                    Input::InjectTouch(FingerId(e.tfinger.fingerId, phase), p, phase);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    // A held key thus gives one press and one release, however long it is down.
                    if (e.key.repeat) break;
                    KeyCode k = MapKey(e.key.keysym.sym);
                    if (k != KeyCode::None) Input::InjectKey(k, e.type == SDL_KEYDOWN);
                    break;
                }
                case SDL_TEXTINPUT:
                    Input::InjectText(e.text.text);
                    break;
                default:
                    break;
            }
        }
        return !quit_;
    }

    // The sources are synced after drawing and before the swap, which may block on the display, so
    // sound changes do not wait for it. Pacing comes last, with the whole frame submitted.
    void Present() override {
        Draw();
        if (mixer_) mixer_->Sync();
        SDL_GL_SwapWindow(window_);
        if (options_.finishEachFrame) gl::Finish();
        if (options_.paced) Pace();
    }

    bool Screenshot(const std::string& path, std::string& error) override {
        // Drawing the same state again gives the frame last presented, without reading back every frame.
        Draw();
        // Taken after Draw, which may have changed the size.
        int w = drawW_, h = drawH_;
        std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        // Reads the target Draw has just bound. No swap comes in between, after which the back
        // buffer's content would be undefined.
        gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::vector<unsigned char> flipped(pixels.size());
        // GL delivers the bottom row first and PNG wants the top one: with h = 3, row 0 comes from
        // row 2.
        for (int y = 0; y < h; ++y)
            std::memcpy(&flipped[static_cast<size_t>(y) * w * 4],
                        &pixels[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4);
        // Blending leaves arbitrary alpha in the target, which would make parts of the picture
        // see-through.
        for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
        if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), w * 4)) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }

private:
    // At most one frame is still being drawn when the next one starts: a software renderer on a few
    // threads draws slower than the game submits, and every frame it has not drawn yet holds its
    // commands and buffers.
    void Pace() {
        if (drawing_) {
            // A second is far beyond any frame; a driver that never signals must not hang the game.
            gl::ClientWaitSync(drawing_, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
            gl::DeleteSync(drawing_);
        }
        // Marks the end of the frame just submitted; the next call waits for it.
        drawing_ = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (vsync_) return;  // the swap itself waited for the display
        // Frames nobody sees only burn the battery: one a display refresh. A frame that came late
        // starts the count again instead of hurrying the next ones.
        auto now = std::chrono::steady_clock::now();
        // With a 16.7 ms period and a last slot at 100 ms, the next is 116.7: at 105 this sleeps
        // 11.7 ms, while at 130 the slot moves to 130 and there is no sleep.
        nextFrame_ += framePeriod_;
        if (nextFrame_ <= now)
            nextFrame_ = now;
        else
            std::this_thread::sleep_until(nextFrame_);
    }

    // The size comes first because the target is built from it, and the scene before the UI so
    // that the widgets lie on top.
    void Draw() {
        UpdateScreen();
        BindTarget();
        scene_.Render(drawW_, drawH_, pixelScale_);
        ui_->Render(drawW_, drawH_);
        const auto& s = scene_.lastStats();
        // The first figure counts scene and UI draw calls together, the last the UI's alone.
        gStats = {s.drawCalls + ui_->lastDrawCalls(), s.meshes, s.particles, ui_->lastDrawCalls()};
    }

    // Leaves the framebuffer to draw into bound: the window's, or under the offscreen driver our
    // own, rebuilt whenever the drawable size has changed.
    void BindTarget() {
        if (!offscreen_) {
            gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        if (fbo_ && (targetW_ != drawW_ || targetH_ != drawH_)) {
            gl::DeleteFramebuffers(1, &fbo_);
            gl::DeleteRenderbuffers(2, renderbuffers_);
            // Zero makes the next block build a new target.
            fbo_ = 0;
        }
        if (!fbo_) {
            gl::GenFramebuffers(1, &fbo_);
            gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
            gl::GenRenderbuffers(2, renderbuffers_);
            gl::BindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
            gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, drawW_, drawH_);
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                        renderbuffers_[0]);
            gl::BindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
            gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, drawW_, drawH_);
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                        renderbuffers_[1]);
            targetW_ = drawW_;
            targetH_ = drawH_;
            if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Debug::LogWarning("Offscreen target incomplete; drawing to the window surface");
                // From now on the first branch is taken, so the failure is reported once and not
                // every frame.
                offscreen_ = false;
                gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
            }
            return;
        }
        gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }

    // Called on resize events and again before each drawing. On a high-density display an
    // 800-point window may have 1600 pixels, giving a scale of 2 and a dpi of 192.
    void UpdateScreen() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
        // Some states report an empty drawable. Falling back to the window size, and at least 1,
        // keeps the renderers and the offscreen target from getting a zero size.
        if (drawW_ <= 0 || drawH_ <= 0) {
            drawW_ = std::max(1, ww);
            drawH_ = std::max(1, wh);
        }
        pixelScale_ = ww > 0 ? static_cast<float>(drawW_) / ww : 1.0f;
        Screen::width = drawW_;
        Screen::height = drawH_;
        Screen::dpi = 96 * pixelScale_;
    }

    // Window points (y down) to drawable pixels (y up).
    Vector2 FromWindow(int x, int y) const { return {x * pixelScale_, Screen::height - y * pixelScale_}; }

    // Maps SDL's arbitrary finger ids to small numbers that stay the same until the finger lifts.
    // With fingers 0 and 1 down, lifting 0 frees it for the next finger while the other stays 1.
    int FingerId(SDL_FingerID id, TouchPhase phase) {
        auto it = fingers_.find(id);
        if (it == fingers_.end()) {
            int next = 0;
            // The smallest free number, as phones hand out finger ids.
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [&](const auto& kv) { return kv.second == next; }))
                ++next;
            it = fingers_.emplace(id, next).first;
        }
        // Copied first, because erasing the entry invalidates the iterator.
        int out = it->second;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) fingers_.erase(it);
        return out;
    }

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    gpu::GlslDialect dialect_ = gpu::GlslDialect::Core330;
    gpu::FontAtlas atlas_;
    gpu::SceneRenderer scene_;
    std::unique_ptr<gpu::UiRenderer> ui_;
    std::unique_ptr<sdl::Mixer> mixer_;
    // Drawable size in pixels, kept at 1 or more by UpdateScreen.
    int drawW_ = 1, drawH_ = 1;
    // Drawable pixels per window point.
    float pixelScale_ = 1;
    bool quit_ = false;
    bool started_ = false;
    // True while frames go to our own target; cleared if that target cannot be built.
    bool offscreen_ = false;
    bool vsync_ = false;
    GLsync drawing_ = nullptr;  // the fence after the last frame presented
    std::chrono::nanoseconds framePeriod_{1'000'000'000 / 60};
    // The time before which Pace does not let the following frame start when there is no vsync.
    std::chrono::steady_clock::time_point nextFrame_ = std::chrono::steady_clock::now();
    // The colour buffer is at index 0, depth at 1. A zero fbo_ means there is no target yet.
    GLuint fbo_ = 0, renderbuffers_[2] = {0, 0};
    // The size the target was built with, compared with the drawable's to notice a resize.
    int targetW_ = 0, targetH_ = 0;
    std::string rendererName_;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace

// Returns null on failure, with the reason in `error` unless that is null. The half-built backend
// is destroyed on the way out, which releases what Init had already created.
std::unique_ptr<Backend> CreateSdlBackend(const SdlOptions& options, std::string* error) {
    auto backend = std::make_unique<SdlBackend>();
    std::string why;
    if (!backend->Init(options, why)) {
        if (error) *error = why;
        return nullptr;
    }
    return backend;
}

// A copy of the figures from the latest Draw; it stays available after the backend is gone.
SdlFrameStats LastSdlFrameStats() { return gStats; }

}  // namespace platform
