/*
 * Drives the real SDL backend with a hidden window and judges the result from screenshots, input
 * state and recorded sound. A picture test opens a window, builds a small scene, runs a few frames
 * and reads the saved PNG back, then measures brightness in boxes that the camera and the canvas
 * layout supply. Shares and edge counts are compared with loose limits, so small drawing
 * differences between machines do not matter. The sound test works in the same way on a file
 * written by SDL's disk audio driver.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

using namespace platform;
using namespace platform::ui;

namespace {

// A screenshot as three bytes per pixel, with the top row first. The boxes passed to it must lie
// inside the picture, as pixels are read without a range check.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // (x, y) with y up, as screen points are.
    const unsigned char* At(int x, int y) const {
        // The file's rows run downwards, so y is turned over: in a picture 720 high, y = 0 reads
        // row 719.
        return &rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
    }
    // Green weighs most, as it does to the eye, and the weights add up to 10, so the result stays
    // within 0 to 255. Pure green gives 255 * 6 / 10 = 153.
    static int Luma(const unsigned char* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }

    // Share of pixels in the box brighter than `threshold`.
    double LitShare(Rect r, int threshold) const {
        // Box edges are cut to whole pixels and the far edges are left out, so a box from 5 to 85
        // covers 80 columns.
        int lit = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x, ++all)
                if (Luma(At(x, y)) > threshold) ++lit;
        // A box without pixels gives 0 instead of dividing by zero.
        return all ? static_cast<double>(lit) / all : 0;
    }
    // Dark-to-bright changes along the rows of the box: glyphs make many, a flat block or nothing none.
    int Edges(Rect r, int threshold) const {
        int edges = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
            // Each row starts as dark, so a row already lit at its first pixel counts one change.
            // The row dark, lit, lit, dark, lit counts two.
            bool prev = false;
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                bool lit = Luma(At(x, y)) > threshold;
                if (lit && !prev) ++edges;
                prev = lit;
            }
        }
        return edges;
    }
};

// Holds the backend, the scene and a temporary folder for one test. Open has to come first, since
// Shoot uses the backend and the layout depends on the screen size that Open sets.
class ClientFrame : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        out_ = testsupport::MakeTempDir("farholm-e2e");
    }
    void TearDown() override {
        // The error code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(out_, ignored);
        // The engine is torn down while the backend still exists; the backend goes after it. Input
        // is reset last, so that keys from one test are not seen by the next.
        EngineFixture::TearDown();
        backend_.reset();
        Input::Reset();
    }

    void Open(int w, int h, bool gles = false) {
        SdlOptions o;
        o.preferGles = gles;
        o.width = w;
        o.height = h;
        // Nothing appears on the desktop, and without vsync the frames do not wait for a monitor.
        o.hidden = true;
        o.audio = false;
        o.vsync = false;
        std::string error;
        backend_ = CreateSdlBackend(o, &error);
        ASSERT_TRUE(backend_) << error;
        // The tests compute pixel positions from the size they asked for, so a window of another
        // size has to stop them here.
        ASSERT_EQ(Screen::width, w);
        ASSERT_EQ(Screen::height, h);
    }

    // A station-like block lit by a star, a canvas with a title and a button.
    void BuildScene() {
        auto* camObj = GameObject::Create("Main Camera");
        // Looking straight at the origin puts that point in the middle of the screen at every
        // window size; the tests measure the hull there.
        camObj->transform.SetPosition({0, 4, -14});
        camObj->transform.LookAt(Vector3(0, 0, 0));
        camera_ = camObj->AddComponent<Camera>();

        auto* sun = GameObject::Create("Star");
        // The star stands on the camera's side of the hull, so the faces in view are the lit ones.
        // It is about 49 units from the origin, well inside its range of 200.
        sun->transform.SetPosition({-30, 25, -30});
        auto* light = sun->AddComponent<Light>();
        light->type = LightType::Point;
        light->intensity = 1.4f;
        light->range = 200;
        auto* fill = GameObject::Create("Fill")->AddComponent<Light>();
        fill->type = LightType::Directional;
        // For a directional light only the direction counts, and as the object stands at the
        // origin, the point looked at is that direction.
        fill->gameObject()->transform.LookAt(Vector3(1, -0.5f, 1));
        fill->intensity = 0.35f;

        auto* hull = GameObject::Create("Hull");
        hull->transform.localScale = {4, 4, 4};
        hull->AddComponent<MeshRenderer>(PrimitiveType::Box, Vector4(0.75f, 0.78f, 0.85f, 1));
        auto* ring = GameObject::Create("Ring");
        ring->transform.SetPosition({0, -3, 0});
        ring->transform.localScale = {9, 9, 9};
        ring->AddComponent<MeshRenderer>(PrimitiveType::Torus, Vector4(0.4f, 0.6f, 0.9f, 1));
        auto* flame = GameObject::Create("Flame");
        flame->transform.SetPosition({3, 2.5f, -2});
        auto* ps = flame->AddComponent<ParticleSystem>();
        ps->startColor = {1, 0.6f, 0.2f, 1};
        ps->emissionRate = 60;

        canvas_ = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas_->referenceResolution = {1280, 720};
        canvas_->matchWidthOrHeight = 0.5f;

        GameObject* bar = GameObject::Create("Bar", canvas_->gameObject());
        // Anchored along the whole top edge with its pivot there: a size delta of 0 by 90 means
        // exactly as wide as the canvas and 90 units high, whatever the shape of the screen.
        RectTransform::Of(bar)->SetAnchors({0, 1}, {1, 1});
        RectTransform::Of(bar)->pivot = {0.5f, 1};
        RectTransform::Of(bar)->sizeDelta = {0, 90};
        bar->AddComponent<Image>(Sprite("UI/Panel"))->color = Color(0.05f, 0.08f, 0.14f, 0.9f);
        GameObject* title = GameObject::Create("Title", bar);
        // The title fills the bar inside its margins, so its box is much wider than its words.
        RectTransform::Of(title)->Stretch(20, 10, 20, 10);
        title_ = title->AddComponent<Text>("Minerals 12,500   Gas 3,000");
        title_->fontSize = 40;
        title_->alignment = TextAnchor::MiddleLeft;

        GameObject* gas = GameObject::Create("GasIcon", bar);
        // Anchored to the right end of the bar, far from the left-aligned title.
        RectTransform::Of(gas)->Place({1, 0.5f}, {-60, 0}, {70, 70});
        gas->AddComponent<Image>(Sprite("Icons/GasIcon"));

        GameObject* button = GameObject::Create("Continue", canvas_->gameObject());
        // Anchored to the middle of the bottom edge, so the button stays on screen in landscape
        // and portrait alike.
        RectTransform::Of(button)->Place({0.5f, 0}, {0, 80}, {320, 90});
        button->AddComponent<Image>(Sprite("UI/Button"))->color = Color(0.2f, 0.55f, 0.3f, 1);
        button->AddComponent<Button>();
        GameObject* label = GameObject::Create("Label", button);
        RectTransform::Of(label)->Stretch();
        auto* t = label->AddComponent<Text>("Continue");
        t->fontSize = 36;
        t->alignment = TextAnchor::MiddleCenter;
        t->fontStyle = FontStyle::Bold;
    }

    // Runs three frames, saves the screen as a PNG and loads it back. Events are polled before
    // each frame, so a window resize still waiting in the queue is taken in before the frame is
    // drawn.
    Picture Shoot(const std::string& name) {
        for (int i = 0; i < 3; ++i) {
            backend_->PollEvents();
            Engine::RunFrame(1 / 30.0f);
            backend_->Present();
        }
        std::string path = (out_ / name).string(), error;
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this method
        // returns a picture. If loading fails, `rgb` stays empty.
        EXPECT_TRUE(backend_->Screenshot(path, error)) << error;
        Picture p;
        int n = 0;
        // The last argument asks for three channels whatever the file holds; `n` receives the
        // file's own count and is not needed.
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 3);
        EXPECT_NE(data, nullptr) << path;
        if (data) {
            p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
            stbi_image_free(data);
        }
        return p;
    }

    // Gives the box in screen points with y up, the same coordinates that Picture uses, so it can
    // be measured directly.
    static Rect WorldRect(const Component* c) { return RectTransform::Of(c->gameObject())->GetWorldRect(); }

    std::unique_ptr<Backend> backend_;
    std::filesystem::path out_;
    // Set by BuildScene and null until then; the fixture does not delete them.
    Camera* camera_ = nullptr;
    Canvas* canvas_ = nullptr;
    Text* title_ = nullptr;
};

TEST_F(ClientFrame, LandscapeFrameShowsTheLitStationAndLegibleInterface) {
    Open(1280, 720);
    BuildScene();
    Picture p = Shoot("landscape.png");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    // The hull stands where the camera says it does, and it is lit.
    Vector3 c = camera_->WorldToScreenPoint({0, 0, 0});
    // A box of 60 by 60 about the origin's place on screen, small enough to lie on the hull.
    Rect centre{c.x - 30, c.y - 30, 60, 60};
    EXPECT_GT(p.LitShare(centre, 60), 0.9) << "the station is drawn in the middle";
    EXPECT_LT(p.LitShare({5, 200, 80, 80}, 60), 0.2) << "the sky around it stays dark";

    Rect text = WorldRect(title_);
    text.width = 500;  // the words, not the empty end of the bar
    double share = p.LitShare(text, 150);
    // Both limits are needed: missing text falls below the lower one, and glyphs drawn as solid
    // squares would pass the upper one.
    EXPECT_GT(share, 0.04) << "the title is drawn";
    EXPECT_LT(share, 0.5) << "the title is glyphs, not a block";
    EXPECT_GT(p.Edges(text, 150), 150) << "glyph strokes, not smears";

    Rect icon = WorldRect(GameObject::Find("Canvas/Bar/GasIcon")->GetComponent<Image>());
    const unsigned char* mid = p.At(static_cast<int>(icon.center().x), static_cast<int>(icon.center().y));
    EXPECT_GT(p.LitShare(icon, 80), 0.1) << "an icon, never an empty box";
    (void)mid;

    Rect button = WorldRect(GameObject::Find("Canvas/Continue")->GetComponent<Image>());
    // Taken 12 pixels in from the left edge, clear of the centred label. The tint alone gives
    // green 0.55 * 255 = 140 against red 0.2 * 255 = 51, so a margin of 40 leaves room for the
    // sprite's own shading.
    const unsigned char* face = p.At(static_cast<int>(button.x + 12), static_cast<int>(button.center().y));
    EXPECT_GT(face[1], face[0] + 40) << "the button face keeps its colour";
    // The tint of the face has a brightness of about 107, so at a threshold of 200 only the light
    // label makes edges.
    EXPECT_GT(p.Edges(button, 200), 40) << "its label is drawn on it";
}

TEST_F(ClientFrame, PortraitFrameScalesTheCanvasAndKeepsTheStationCentred) {
    Open(540, 960);
    BuildScene();
    Picture p = Shoot("portrait.png");
    ASSERT_EQ(p.width, 540);
    Vector3 c = camera_->WorldToScreenPoint({0, 0, 0});
    // Half of the 540 pixel width: the camera has to use the new aspect without shifting the view.
    EXPECT_NEAR(c.x, 270, 1);
    EXPECT_GT(p.LitShare({c.x - 20, c.y - 20, 40, 40}, 60), 0.9);

    Rect bar = WorldRect(GameObject::Find("Canvas/Bar")->GetComponent<Image>());
    EXPECT_NEAR(bar.width, 540, 1) << "the bar spans the narrow screen";
    EXPECT_NEAR(bar.yMax(), 960, 1);
    Rect button = WorldRect(GameObject::Find("Canvas/Continue")->GetComponent<Image>());
    // The limit is lower than in landscape because the button and its label are drawn smaller
    // here.
    EXPECT_GT(p.Edges(button, 200), 20);
}

TEST_F(ClientFrame, TheSameShadersDrawTheSameFrameOnOpenGlEs) {
    // The third argument asks for OpenGL ES; the rest of the scene is the same as on the desktop
    // context.
    Open(640, 360, true);
    BuildScene();
    Picture p = Shoot("gles.png");
    // The kind of context is read from the log, since the picture alone could not tell whether ES
    // was really used.
    auto lines = Debug::RecentLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("OpenGL ES 3") != std::string::npos;
    })) << "an ES context was made";
    Vector3 c = camera_->WorldToScreenPoint({0, 0, 0});
    EXPECT_GT(p.LitShare({c.x - 20, c.y - 20, 40, 40}, 60), 0.9);
    EXPECT_GT(p.Edges(WorldRect(title_), 150), 60);
}

TEST_F(ClientFrame, TurningThePhoneResizesTheScreenAndTheNextFrameFollows) {
    Open(960, 540);
    BuildScene();
    // Frames are drawn at the old size first, so the turn happens to a running game and not to a
    // fresh window.
    Shoot("before_turn.png");
    // This changes only the window. Screen follows when the backend handles the resulting events
    // inside the next Shoot.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 540, 960);
    Picture p = Shoot("after_turn.png");
    EXPECT_EQ(Screen::width, 540);
    EXPECT_EQ(Screen::height, 960);
    ASSERT_EQ(p.width, 540);
    ASSERT_EQ(p.height, 960);
    Rect bar = WorldRect(GameObject::Find("Canvas/Bar")->GetComponent<Image>());
    // At the old size the bar's top was at 540, so a canvas that kept its layout would fail here.
    EXPECT_NEAR(bar.yMax(), 960, 1) << "the canvas follows the new screen";
    EXPECT_GT(p.Edges(WorldRect(title_), 150), 80) << "and its top is drawn, not left black";
    Vector3 c = camera_->WorldToScreenPoint({0, 0, 0});
    EXPECT_GT(p.LitShare({c.x - 20, c.y - 20, 40, 40}, 60), 0.9) << "and so does the 3D view";
}

TEST_F(ClientFrame, WheelEscapeBackKeyAndTheCloseButtonReachTheGame) {
    Open(640, 360);
    // Starts from a zeroed event, so no modifier or repeat flag is set by accident.
    auto key = [](SDL_Keycode code, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        return e;
    };
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1;
    // The event carries +1 in both wheel fields, and the flipped direction turns the expected
    // scroll into -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: the wheel reads the other way
    SDL_PushEvent(&wheel);
    SDL_Event escape = key(SDLK_ESCAPE, SDL_KEYDOWN), back = key(SDLK_AC_BACK, SDL_KEYDOWN);
    SDL_PushEvent(&escape);
    SDL_PushEvent(&back);
    // One poll has to take in all three queued events, as each of them is checked right after it.
    ASSERT_TRUE(backend_->PollEvents());
    EXPECT_EQ(Input::mouseScrollDelta().y, -1);
    EXPECT_EQ(Input::touchCount(), 0) << "the wheel is read as a wheel, not as pretend fingers";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back)) << "the phone's back key is a key of its own";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A false result is how the main loop learns that it should end.
    EXPECT_FALSE(backend_->PollEvents()) << "the window's close button ends the run";
}

TEST_F(ClientFrame, HiddenCanvasAndInactiveMeshesLeaveNothingBehind) {
    Open(640, 360);
    BuildScene();
    // Switching off the canvas object must hide its bar, title and button too, without touching
    // each of them.
    canvas_->gameObject()->SetActive(false);
    GameObject::Find("Hull")->SetActive(false);
    GameObject::Find("Ring")->SetActive(false);
    GameObject::Find("Flame")->SetActive(false);
    Picture p = Shoot("empty.png");
    // One percent of 640 by 360 is 2304 pixels, enough for stars but not for a leftover panel or
    // mesh.
    EXPECT_LT(p.LitShare({0, 0, 640, 360}, 90), 0.01) << "only stars remain";
}

}  // namespace

namespace {

// The mixer through SDL's file-writing audio driver: what the speakers would get lands in a file.
TEST(ClientSound, APlayedClipReachesTheDeviceOnceAndStops) {
    // This test has no fixture, so it clears the engine itself, both here and before the backend
    // goes.
    Engine::Reset();
    std::filesystem::path raw = testsupport::MakeTempDir("farholm-sound") / "sound.raw";
    // Both variables must be set before the backend is made, because SDL reads them when it opens
    // the audio device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        SdlOptions o;
        o.width = 320;
        o.height = 200;
        o.hidden = true;
        o.vsync = false;
        std::string error;
        auto backend = CreateSdlBackend(o, &error);
        ASSERT_TRUE(backend) << error;
        backend->PollEvents();
        ASSERT_TRUE(Audio::deviceOpen);
        // A clip of the test's own: the game's sounds are registered by its scenes, not the backend.
        std::vector<float> tone(4410);
        // An 880 Hz sine with a peak of 0.6; 4410 samples at 44100 a second last a tenth of a
        // second.
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.6f * std::sin(6.2831853f * 880 * i / 44100.0f);
        Audio::RegisterClip({"Blip", std::make_shared<const std::vector<float>>(std::move(tone)), 44100, nullptr});
        auto* source = GameObject::Create("Channel")->AddComponent<AudioSource>();
        source->clip = Audio::Clip("Blip");
        source->Play();
        // Thirty turns of at least 16 ms give about half a second of real time, several times the
        // clip's length, so a looping clip would be heard again.
        for (int i = 0; i < 30; ++i) {
            backend->PollEvents();
            Engine::RunFrame(1 / 60.0f);
            backend->Present();
            SDL_Delay(16);
        }
        // Clears the scene while the backend is alive. The end of this block then destroys the
        // backend, which closes the device before the file is read.
        Engine::Reset();
    }
    // Backends made later in this process must not write to the sound file.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> samples;
    // The file is bare sample data without a header, so it is read as floats from its first byte.
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    ASSERT_GT(samples.size(), 44100u / 4) << "a quarter second of output";
    size_t loud = 0;
    // Counts values in both channels. The sine stays under 0.02 only for a moment at each zero
    // crossing, so nearly the whole clip counts and silence does not.
    for (float x : samples) loud += std::fabs(x) > 0.02f;
    float clipFrames = Audio::Clip("Blip").length() * 44100;
    // Two channels a frame; most of the blip is above the threshold, and it is heard once, not looped.
    EXPECT_GT(loud, clipFrames * 2 * 0.5);
    // The clip has 4410 frames, 8820 values in two channels, so the count must lie between 4410
    // and 10584. Playing it twice would give nearly 17640.
    EXPECT_LT(loud, clipFrames * 2 * 1.2);
}

}  // namespace
