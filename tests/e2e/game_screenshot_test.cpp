#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DumpLookup.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // screen pixels, origin bottom left
};

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    int Luma(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    }
    double LitShare(Box b, int threshold) const {
        int lit = 0, all = 0;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x, ++all) lit += Luma(x, y) > threshold;
        return all ? static_cast<double>(lit) / all : 0;
    }
    // Dark-to-bright steps along the rows: text makes many, a flat block or an empty box none.
    int Edges(Box b, int threshold) const {
        int edges = 0;
        for (int y = b.y; y < b.y + b.h; ++y) {
            bool prev = false;
            for (int x = b.x; x < b.x + b.w; ++x) {
                bool lit = Luma(x, y) > threshold;
                edges += lit && !prev;
                prev = lit;
            }
        }
        return edges;
    }
};

// Plays the real game in a window without a display and looks at what it drew.
class GameScreens : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::MakeTempDir("farholm-game-screens");
    }

    void Play(const std::string& script) {
        fs::path file = dir / "script.txt";
        // Files the script names land in the test's folder.
        std::string text = script;
        for (size_t at = 0; (at = text.find("@/", at)) != std::string::npos;)
            text.replace(at, 2, dir.string() + "/");
        std::ofstream(file) << text;
        const testsupport::CommandRun run =
            testsupport::RunGame("--seed 3 --data-dir " + (dir / "data").string() + " --script " + file.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    Shot Load(const std::string& name) {
        Shot s;
        int n = 0;
        unsigned char* data = stbi_load((dir / name).c_str(), &s.width, &s.height, &n, 3);
        EXPECT_NE(data, nullptr) << name;
        if (data) {
            s.rgb.assign(data, data + static_cast<size_t>(s.width) * s.height * 3);
            stbi_image_free(data);
        }
        return s;
    }

    nlohmann::json Dump(const std::string& name) { return testsupport::ReadDump(dir / name); }

    static Box RectOf(const nlohmann::json& dump, const std::string& path) {
        const nlohmann::json* o = testsupport::DumpedObject(dump, path);
        if (!o || !o->contains("rect")) return {};
        const auto& r = (*o)["rect"];
        return {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
    }

    fs::path dir;
};

TEST_F(GameScreens, NewStationResourceBarAndAClickedPanel) {
    Play(
        "frames 5\n"
        "screenshot @/welcome.png\n"
        "dump @/welcome.json\n"
        "click Canvas/ContinueButton\n"
        "frames 20\n"
        // The first-time help a new station opens with, put away.
        "click Canvas/MainOverlay/MainTutorial/Dialogue/SkipButton\nframes 2\n"
        "click Canvas/MainOverlay/ExpeditionButtonTutorial/Panel1/SkipButton\nframes 2\n"
        "screenshot @/station.png\n"
        "dump @/station.json\n"
        "click Canvas/MainOverlay/ResourceBar/Mineral\n"
        "frames 2\n"
        "screenshot @/detail.png\n"
        "dump @/detail.json\n"
        "quit\n");
    Shot welcome = Load("welcome.png"), station = Load("station.png"), detail = Load("detail.png");
    ASSERT_EQ(station.width, 1280);
    ASSERT_EQ(station.height, 720);
    nlohmann::json dump = Dump("station.json");

    // The welcome scene's continue button carries a readable label.
    Box button = RectOf(Dump("welcome.json"), "Canvas/ContinueButton/Text");
    ASSERT_GT(button.w, 0);
    EXPECT_GT(welcome.Edges(button, 140), 20);

    // The station stands in the middle of a dark sky.
    EXPECT_GT(station.LitShare({560, 200, 160, 320}, 40), 0.25);
    EXPECT_LT(station.LitShare({0, 0, 200, 200}, 90), 0.05);

    // A new game's figures are in the bar, each drawn as glyphs where its text sits.
    const std::pair<const char*, std::string> figures[] = {
        {"Money", "100"}, {"Crystal", "10"}, {"Mineral", "1.5K"}, {"Gas", "500"}};
    for (const auto& [cell, value] : figures) {
        std::string path = std::string("Canvas/MainOverlay/ResourceBar/") + cell + "/Text";
        const nlohmann::json* text = testsupport::DumpedObject(dump, path);
        ASSERT_NE(text, nullptr) << path;
        EXPECT_EQ((*text)["text"], value) << path;
        Box box = RectOf(dump, path);
        // Two small glyphs in a 1280 x 720 window still cross the row a score of times.
        EXPECT_GT(station.Edges(box, 140), 8 * static_cast<int>(value.size())) << cell;
        EXPECT_LT(station.LitShare(box, 140), 0.5) << cell << ": a solid block is not text";
    }

    // The tapped pop-up is drawn only after the tap, with its figures in it.
    nlohmann::json after = Dump("detail.json");
    const std::string popup = "Canvas/MainOverlay/ResourceBar/Mineral/Detail/Text";
    ASSERT_NE(testsupport::DumpedObject(after, popup), nullptr);
    EXPECT_EQ((*testsupport::DumpedObject(after, popup))["text"], "1,500 / 10000");
    Box box = RectOf(after, popup);
    EXPECT_EQ(testsupport::DumpedObject(dump, popup), nullptr);
    EXPECT_GT(detail.Edges(box, 140), 40);
    EXPECT_LT(station.Edges(box, 140), detail.Edges(box, 140) / 4);
}

}  // namespace
