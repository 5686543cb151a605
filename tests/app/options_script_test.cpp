/*
 * Exercises the two text parsers of the headless runner, one for command-line options and one for
 * scripts of player actions. Both report trouble through an optional error, so a test first
 * asserts whether that error is set and then reads either the parsed values or the message.
 * Refusals are kept as tables that pair bad input with a fragment the message must contain, so
 * another refusal needs only another row. Accepted values at the limits are checked next to them,
 * which pins each range from both sides.
 */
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
    ASSERT_TRUE(o.now);
    // The text becomes a calendar value field by field, and since it names no zone it is taken as
    // local time, which the kind shows.
    EXPECT_EQ(*o.now, platform::DateTime(2026, 3, 1, 8, 30, 0));
    EXPECT_EQ(o.now->Kind(), platform::DateTimeKind::Local);
    EXPECT_FLOAT_EQ(o.dt, 0.05f);
    EXPECT_EQ(o.runSeconds, 60.0);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.dataDir, "/tmp/x");
}

TEST(Options, RefusesBadOptionsNamingThem) {
    struct Case {
        std::vector<std::string> args;
        const char* named;  // what the message must say
    };
    // Many rows sit just past an edge. 18446744073709551616 is 2^64, one more than a 64-bit
    // unsigned seed can hold, and 2023 is no leap year, so its February ends at 28. The row with
    // both --now and --run holds two options that are fine alone: one minute before the end of
    // 9999, a run of 120 seconds passes it.
    const Case cases[] = {
        {{"--frobnicate"}, "'--frobnicate'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "'-3'"},
        {{"--seed", "x"}, "'x'"},
        {{"--seed", "18446744073709551616"}, "'18446744073709551616'"},
        {{"--now", "yesterday"}, "\"yesterday\""},
        {{"--now", "2024-13-45 25:61:99"}, "the month 13 is not 1 to 12"},
        {{"--now", "2023-02-29 08:00:00"}, "the day 29 is not 1 to 28"},
        {{"--now", "2024-04-31 08:00:00"}, "the day 31 is not 1 to 30"},
        {{"--now", "0000-01-01 08:00:00"}, "the year 0"},
        {{"--now", "2024-01-01 24:00:00"}, "the hour 24"},
        {{"--now", "2024-01-01 23:60:00"}, "the minute 60"},
        {{"--now", "2024-01-01 23:59:60"}, "the second 60"},
        {{"--dt", "0"}, "'0'"},
        {{"--dt", "nan"}, "'nan'"},
        {{"--dt", "1e-30"}, "'1e-30'"},
        {{"--dt", "2"}, "'2'"},
        {{"--run", "-1"}, "'-1'"},
        {{"--run", "1e30"}, "'1e30'"},
        {{"--run", "inf"}, "'inf'"},
        {{"--run", "0x10"}, "'0x10'"},
        {{"--run", "40000000"}, "'40000000'"},
        {{"--now", "9999-12-31 23:59:00", "--run", "120"}, "would pass the end of the calendar"},
        {{"--size", "10x10"}, "'10x10'"},
        {{"--size", "1e3x1e3"}, "'1e3x1e3'"},
        {{"--size", "99999999999x720"}, "'99999999999x720'"},
        {{"--script"}, "--script needs a value"},
    };
    for (const auto& c : cases) {
        app::Options o;
        auto err = app::ParseOptions(c.args, o);
        ASSERT_TRUE(err) << c.args.back();
        // Only the fragment is matched, so the rest of a message may be reworded freely.
        EXPECT_NE(err->find(c.named), std::string::npos) << *err;
    }
    // The longest run accepted is 366 days of 86400 seconds, 31622400, here started on a real leap
    // day.
    app::Options edge;
    EXPECT_FALSE(app::ParseOptions({"--now", "2024-02-29 23:59:59", "--run", "31622400", "--dt", "0.001"}, edge));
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
    // Fourteen lines go in; the comment and the blank line give no command, which leaves twelve.
    ASSERT_EQ(cmds.size(), 12u);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].line, 4);
    EXPECT_EQ(cmds[2].args[0], "Canvas/Main Panel/Upgrade Button");
    EXPECT_EQ(cmds[5].args, (std::vector<std::string>{"out", "10"}));
    // Spaces around the text are dropped, while the one inside it stays.
    EXPECT_EQ(cmds[10].args, (std::vector<std::string>{"/my saves/here"})) << "typed as one text";
}

TEST(Script, ReadsEachNumberIntoItsType) {
    std::optional<app::ScriptError> err;
    // The largest values allowed: 1897344000 frames is 60 times the longest wait of 31622400
    // seconds, and 16384 is the last coordinate before the refused 16385.
    auto cmds = app::ParseScript("wait 2.5e1\nframes 1897344000\ntap 0 16384\ndrag 1.5 2 3 4 7\npinch in 2\n", err);
    ASSERT_FALSE(err) << err->message;
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].seconds, 25.0);
    EXPECT_EQ(cmds[1].frames, 1897344000LL);
    EXPECT_EQ(cmds[2].coordinates, (std::vector<float>{0, 16384}));
    EXPECT_EQ(cmds[3].coordinates, (std::vector<float>{1.5f, 2, 3, 4}));
    // The fifth number of a drag is its frame count, so it is kept out of the coordinates.
    EXPECT_EQ(cmds[3].frames, 7);
    EXPECT_EQ(cmds[4].frames, 2);
}

TEST(Script, NamesTheLineThatIsWrongAndTheValue) {
    struct Case {
        const char* text;
        int line;
        const char* named;
    };
    const Case cases[] = {
        {"wait 1\nwiat 2\n", 2, "'wiat'"},
        {"frames -1\n", 1, "'-1'"},
        {"tap 1\n", 1, "tap X Y"},
        {"pinch sideways 3\n", 1, "'sideways'"},
        {"key home\n", 1, "'home'"},
        {"wait 1\n\ndrag 1 2 3 4 0\n", 3, "'0'"},
        {"click\n", 1, "click PATH"},
        {"quit now\n", 1, "quit"},
        {"wait 1e30\n", 1, "'1e30'"},
        {"wait nan\n", 1, "'nan'"},
        {"wait -inf\n", 1, "'-inf'"},
        {"wait 0x10\n", 1, "'0x10'"},
        {"wait 31622401\n", 1, "from 0 to 31622400"},
        {"frames 99999999999999999999\n", 1, "'99999999999999999999'"},
        {"frames 1897344001\n", 1, "'1897344001'"},
        {"frames 2.5\n", 1, "'2.5'"},
        {"tap 1e300 1\n", 1, "'1e300'"},
        {"tap 5 -1\n", 1, "'-1'"},
        {"tap 5 16385\n", 1, "'16385'"},
        {"drag 1 2 3 nan 4\n", 1, "'nan'"},
        {"drag 1 2 3 4 99999999999\n", 1, "'99999999999'"},
        {"pinch out 4294967297\n", 1, "'4294967297'"},
    };
    for (const auto& c : cases) {
        std::optional<app::ScriptError> err;
        auto cmds = app::ParseScript(c.text, err);
        ASSERT_TRUE(err) << c.text;
        EXPECT_EQ(err->line, c.line) << c.text;
        EXPECT_NE(err->message.find(c.named), std::string::npos) << err->message;
        // One bad line discards the whole script: in the first row the valid `wait 1` is not
        // returned either.
        EXPECT_TRUE(cmds.empty());
    }
}

}  // namespace
