#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Script.h"

namespace {

TEST(Options, ReadsTheHeadlessRunnerOptions) {
    app::Options o;
    auto err = app::ParseOptions({"--headless", "--seed", "7", "--now", "2026-03-01 08:30:00", "--dt", "0.05",
                                  "--run", "60", "--script", "s.txt", "--data-dir", "/tmp/x"},
                                 o);
    ASSERT_FALSE(err) << *err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.now, "2026-03-01 08:30:00");
    EXPECT_FLOAT_EQ(o.dt, 0.05f);
    EXPECT_EQ(o.runSeconds, 60.0);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.dataDir, "/tmp/x");
}

TEST(Options, RefusesBadOptions) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--seed"},      {"--seed", "-3"}, {"--seed", "x"},     {"--now", "yesterday"},
        {"--dt", "0"},    {"--dt", "nan"}, {"--run", "-1"},  {"--size", "10x10"}, {"--script"},
    };
    for (const auto& args : bad) {
        app::Options o;
        EXPECT_TRUE(app::ParseOptions(args, o)) << args[0];
    }
}

TEST(Script, ParsesEveryCommand) {
    std::optional<app::ScriptError> err;
    auto cmds = app::ParseScript(
        "# comment\n"
        "wait 1.5\n"
        "\n"
        "frames 3\r\n"
        "click Canvas/Main Panel/Upgrade Button\n"
        "tap 10 20\n"
        "drag 1 2 3 4 5\n"
        "pinch out 10\n"
        "key back\n"
        "key escape\n"
        "dump out/state.json\n"
        "screenshot shot.png\n"
        "type  /my saves/here \n"
        "quit\n",
        err);
    ASSERT_FALSE(err) << err->message;
    ASSERT_EQ(cmds.size(), 12u);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].line, 4);
    EXPECT_EQ(cmds[2].args[0], "Canvas/Main Panel/Upgrade Button");
    EXPECT_EQ(cmds[5].args, (std::vector<std::string>{"out", "10"}));
    EXPECT_EQ(cmds[10].args, (std::vector<std::string>{"/my saves/here"})) << "typed as one text";
}

TEST(Script, NamesTheLineThatIsWrong) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"wait 1\nwiat 2\n", 2}, {"frames -1\n", 1},
        {"tap 1\n", 1},          {"pinch sideways 3\n", 1},
        {"key home\n", 1},       {"wait 1\n\ndrag 1 2 3 4 0\n", 3},
        {"click\n", 1},          {"quit now\n", 1},
    };
    for (const auto& c : cases) {
        std::optional<app::ScriptError> err;
        auto cmds = app::ParseScript(c.text, err);
        ASSERT_TRUE(err) << c.text;
        EXPECT_EQ(err->line, c.line) << c.text;
        EXPECT_TRUE(cmds.empty());
    }
}

}  // namespace
