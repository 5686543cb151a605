/*
 * Plays a whole run, from reading the script to the exit code. Run parses the script before it
 * touches the engine, then sets the data folder, random numbers, clock and screen, loads the
 * welcome scene and hands over to a Session. The Session turns the timed span and script commands
 * into frames, and a frame passes through the backend, the injected input, the engine and the
 * picture in that order. A command that cannot be carried out throws, and Run turns that into a
 * message, an engine reset and exit code 2.
 */
#include "app/Runner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Script.h"
#include "app/StateDump.h"
#include "persistence/SaveTransfer.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/Debug.h"
#include "platform/ui/EventSystem.h"
#include "platform/util/Random.h"
#include "scenes/Scenes.h"

namespace app {

namespace {

using platform::Vector2;

// Thrown when a script line cannot be carried out; caught in Run and turned into exit code 2.
struct ScriptFailure {
    // 0 when the failure belongs to no script line, as in Continue; Run then prints the message
    // without the script's path and line number.
    int line;
    std::string message;
};

// Steps the game and carries out script commands. It keeps references to the options and the
// backend, so both must outlive it and any copy of it.
class Session {
public:
    Session(const Options& o, platform::Backend& b) : options_(o), backend_(b) {}

    // One frame: the platform's events (the backend starts the input frame), then the script's, the
    // game, the simulated clock, the picture.
    template <class Inject>
    void Frame(Inject&& inject) {
        // A closed window only asks for the end: this frame still runs to its picture, and the
        // loops that check quit() stop before the next one.
        if (!backend_.PollEvents()) platform::Engine::Quit();
        inject();
        // In double all the way to the clock: a float sixtieth is 0.4 us long, 1.4 ms a game hour.
        double dt = options_.dt;
        // Outside headless runs the step is the time measured since the previous frame, and
        // options_.dt is not used for it.
        if (!options_.headless) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last_).count();
            last_ = now;
            // After a two-second stall the game moves on by 0.1 s, and the other 1.9 s are dropped
            // because last_ has already been set to now.
            dt = std::min(std::max(dt, 0.0), 0.1);  // a stall must not fast-forward the game
        }
        platform::Engine::RunFrame(dt);
        // The simulated clock moves after the engine's frame, so the first frame runs at the start
        // time Run has set, and the second one dt later.
        if (options_.headless) platform::Clock::Advance(dt);
        backend_.Present();
    }
    void Frame() {
        Frame([] {});
    }

    bool quit() const { return platform::Engine::quitRequested(); }

    void PlaySeconds(double seconds) {
        // Rounded to the nearest frame, so a quotient that lands just under a whole number loses
        // none: half a second at 1/60 gives 30 frames. A span shorter than half a frame plays
        // nothing.
        long long frames = std::llround(seconds / options_.dt);
        for (long long i = 0; i < frames && !quit(); ++i) Frame();
    }

    void Continue() {
        platform::GameObject* button = platform::GameObject::Find(scenes::kWelcomeContinuePath);
        std::string why;
        if (!button || !platform::ui::EventSystem::Click(button, &why))
            throw ScriptFailure{
                0, "the welcome scene cannot continue: " + (button ? why : "no continue button")};
        // One frame after the click, so the game has run once before PlaySeconds starts to count.
        Frame();
    }

    // Carries out one command. It indexes the arguments and coordinates without checking, relying
    // on ParseScript for their number and ranges, so commands must come from there. A verb with no
    // branch here does nothing.
    void Execute(const ScriptCommand& c) {
        const auto& a = c.args;
        const auto& xy = c.coordinates;
        if (c.verb == "wait") {
            PlaySeconds(c.seconds);
        } else if (c.verb == "frames") {
            for (long long i = 0; i < c.frames && !quit(); ++i) Frame();
        } else if (c.verb == "click") {
            platform::GameObject* o = platform::GameObject::Find(a[0]);
            if (!o) throw ScriptFailure{c.line, "no object at '" + a[0] + "'"};
            std::string why;
            // The click goes straight to the object, not through a touch on the screen; the frame
            // after it lets the game respond before the next command.
            if (!platform::ui::EventSystem::Click(o, &why))
                throw ScriptFailure{c.line, "cannot click '" + a[0] + "': " + why};
            Frame();
        } else if (c.verb == "tap") {
            Vector2 p(xy[0], xy[1]);
            // Press and release go into separate frames, so the game sees the finger down for one
            // frame. The injection runs inside Frame because PollEvents starts the input frame,
            // and the touch has to come after that.
            Frame([&] { platform::Input::InjectTouch(0, p, platform::TouchPhase::Began); });
            Frame([&] { platform::Input::InjectTouch(0, p, platform::TouchPhase::Ended); });
        } else if (c.verb == "drag") {
            Vector2 from(xy[0], xy[1]), to(xy[2], xy[3]);
            Frame([&] { platform::Input::InjectTouch(0, from, platform::TouchPhase::Began); });
            // Counting from 1 to c.frames makes the last move land on the target. From x 100 to
            // 200 in 4 frames the finger passes 125, 150, 175 and 200, six frames in all with the
            // press and the release. The parser demands at least 1 frame, so the division never
            // meets zero.
            for (long long i = 1; i <= c.frames; ++i) {
                Vector2 p = from + (to - from) * static_cast<float>(static_cast<double>(i) / c.frames);
                Frame([&] { platform::Input::InjectTouch(0, p, platform::TouchPhase::Moved); });
            }
            Frame([&] { platform::Input::InjectTouch(0, to, platform::TouchPhase::Ended); });
        } else if (c.verb == "pinch") {
            Pinch(a[0] == "out", c.frames);
        } else if (c.verb == "key") {
            // "back" is the phone's back key, "escape" the desktop's Escape.
            platform::KeyCode key = a[0] == "back" ? platform::KeyCode::Back : platform::KeyCode::Escape;
            // Down in one frame and up in the next, as with a tap.
            Frame([key] { platform::Input::InjectKey(key, true); });
            Frame([key] { platform::Input::InjectKey(key, false); });
        } else if (c.verb == "dump") {
            // Plays no frame, so the dump shows the state the previous command left behind.
            std::ofstream out(a[0], std::ios::binary | std::ios::trunc);
            out << DumpActiveScene();
            // One check after the write also covers a file that did not open, since the stream is
            // then already in its failed state.
            if (!out) throw ScriptFailure{c.line, "cannot write '" + a[0] + "'"};
        } else if (c.verb == "screenshot") {
            std::string why;
            if (!backend_.Screenshot(a[0], why)) throw ScriptFailure{c.line, why};
        } else if (c.verb == "export") {
            auto result = com::Kelmora::Farholm::Scripts::SaveTransfer::Export(a[0]);
            if (!result.ok) throw ScriptFailure{c.line, result.message};
        } else if (c.verb == "import") {
            auto result = com::Kelmora::Farholm::Scripts::SaveTransfer::Import(a[0]);
            if (!result.ok) throw ScriptFailure{c.line, result.message};
            // As after the pause menu's import: the game starts again from the welcome scene.
            platform::Engine::LoadScene(scenes::kWelcomeScene);
            Frame();
        } else if (c.verb == "type") {
            // As typed on a keyboard, into whichever text field has it.
            Frame([&] { platform::Input::InjectText(a[0]); });
        } else if (c.verb == "quit") {
            // Run's loop checks quit() before each command, so script lines after this one are not
            // carried out.
            platform::Engine::Quit();
        }
    }

    // Two fingers either side of the screen's centre, moving apart (out) or together (in).
    void Pinch(bool out, long long frames) {
        // Distances follow the screen's height. At 1280 by 720 the centre is (640, 360), near is
        // 72 and far is 252, so pinching out moves the fingers from x 568 and 712 to x 388 and
        // 892.
        Vector2 centre(platform::Screen::width / 2.0f, platform::Screen::height / 2.0f);
        float near = platform::Screen::height * 0.1f, far = platform::Screen::height * 0.35f;
        float from = out ? near : far, to = out ? far : near;
        // Both fingers are placed within one frame under the ids 0 and 1, so they begin, move and
        // end together.
        auto place = [&](float half, platform::TouchPhase phase) {
            platform::Input::InjectTouch(0, centre - Vector2(half, 0), phase);
            platform::Input::InjectTouch(1, centre + Vector2(half, 0), phase);
        };
        Frame([&] { place(from, platform::TouchPhase::Began); });
        for (long long i = 1; i <= frames; ++i) {
            float half = from + (to - from) * static_cast<float>(static_cast<double>(i) / frames);
            Frame([&] { place(half, platform::TouchPhase::Moved); });
        }
        Frame([&] { place(to, platform::TouchPhase::Ended); });
    }

private:
    const Options& options_;
    platform::Backend& backend_;
    // Starts when the session is made, so the first windowed frame measures from there and not
    // from the start of the program.
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

int Run(const Options& options, platform::Backend& backend) {
    std::vector<ScriptCommand> script;
    if (!options.scriptPath.empty()) {
        // Binary mode keeps the bytes as they are, so Windows line ends arrive with their '\r',
        // which ParseScript takes off.
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in) {
            std::cerr << "farholm: cannot read the script '" << options.scriptPath << "'\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::optional<ScriptError> error;
        script = ParseScript(text.str(), error);
        if (error) {
            std::cerr << "farholm: " << options.scriptPath << ":" << error->line << ": " << error->message
                      << "\n";
            return 2;
        }
    }

    // The data folder, random numbers and clock are set before the welcome scene loads, so its
    // objects start with them in place.
    if (!options.dataDir.empty()) platform::Application::SetPersistentDataPath(options.dataDir);
    platform::Application::isHeadless = options.headless;
    // Without a seed the system time is used, so two such runs draw different numbers; a fixed
    // seed makes the starting state repeatable.
    platform::Random::InitState(
        options.seed
            ? *options.seed
            : static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count()));
    if (options.headless) {
        // With no time given, the simulated clock starts from the current one and from then on
        // moves only by the session's steps.
        platform::Clock::UseSimulated(options.now.value_or(platform::Clock::Now()));
        // A headless run has no window to set the size, so the screen takes it from the options
        // here; Pinch measures from these figures.
        platform::Screen::width = options.width;
        platform::Screen::height = options.height;
    } else {
        platform::Clock::UseReal();
    }
    platform::Debug::Log("Farholm " + platform::Application::version() + " starting" +
                         (options.headless ? " headless" : ""));

    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kWelcomeScene);

    Session session(options, backend);
    // The command being carried out, for exceptions that bring no line of their own. It stays 0
    // until the script starts, and the message then has no line prefix.
    int line = 0;
    try {
        session.Frame();
        if (options.runSeconds) {
            session.Continue();
            session.PlaySeconds(*options.runSeconds);
        }
        for (const auto& command : script) {
            if (session.quit()) break;
            line = command.line;
            session.Execute(command);
        }
        // A scripted or timed run ends with its script; a player's window stays until they close it.
        if (!options.headless && script.empty() && !options.runSeconds) {
#ifdef __EMSCRIPTEN__
            // The browser runs the frames, one an animation frame, after this returns; the session
            // stays for as long as the page.
            emscripten_set_main_loop_arg([](void* live) { static_cast<Session*>(live)->Frame(); },
                                         new Session(session), 0, false);
            // Returns without Quit or Reset, because the browser's loop goes on using the engine
            // and the copied session.
            return 0;
#else
            while (!session.quit()) session.Frame();
#endif
        }
    } catch (const ScriptFailure& f) {
        std::cerr << "farholm: " << (f.line ? options.scriptPath + ":" + std::to_string(f.line) + ": " : "")
                  << f.message << "\n";
        platform::Engine::Reset();
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "farholm: " << (line ? options.scriptPath + ":" + std::to_string(line) + ": " : "")
                  << e.what() << "\n";
        platform::Engine::Reset();
        return 2;
    }
    // A script or timed span that simply ran out has not asked to quit, so the request is made
    // here and a normal end passes through Quit before Reset.
    if (!platform::Engine::quitRequested()) platform::Engine::Quit();
    platform::Engine::Reset();
    return 0;
}

}  // namespace app
