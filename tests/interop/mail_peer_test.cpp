#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "Peer.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A fresh install played headless from the welcome scene, with the script's lines before continuing.
class MailPeer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "farholm-mail-peer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // The station record the runtime's own serialiser reads from the file the run left.
    json Play(const std::string& name, const std::string& welcome) {
        const fs::path data = dir / name;
        std::ofstream(dir / (name + ".txt")) << "frames 3\n"
                                             << welcome << "click Canvas/ContinueButton\nframes 10\nquit\n";
        interop::PlayGame(data, "--seed 3 --script " + (dir / (name + ".txt")).string());
        return interop::PeerDump(data / "station.kmv", dir).at("root");
    }

    std::string ReadMail(const std::string& name) {
        std::ifstream in(dir / name / "reademails.kmv", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
};

// The second mail carries 1000 minerals and 300 gas. Opened, claimed and left through the continue
// button, its rewards are in the station file when the runtime reads it back, once, against the same
// run with the mail left alone; the read-mail file holds the one record in its fixed form.
TEST_F(MailPeer, AClaimedMailsRewardsReachTheStationFileAndTheReadMailFileHasItsForm) {
    const json untouched = Play("untouched", "");
    const json claimed = Play("claimed", "click Canvas/MailBox/MailList/Content/Email1\nframes 2\n"
                                         "click Canvas/EmailView/ClaimButton\nframes 1\n"
                                         "click Canvas/EmailView/CloseButton\nframes 1\n");
    const json before = untouched.at("starSystems").at(0).at("spaceStation");
    const json after = claimed.at("starSystems").at(0).at("spaceStation");
    EXPECT_EQ(after.at("mineral").get<double>(), before.at("mineral").get<double>() + 1000);
    EXPECT_EQ(after.at("gas").get<double>(), before.at("gas").get<double>() + 300);
    EXPECT_EQ(claimed.at("money"), untouched.at("money"));
    EXPECT_EQ(ReadMail("claimed"), R"({"ItemData":[{"index":1,"isRead":true,"isClaimed":true}]})");
    EXPECT_FALSE(fs::exists(dir / "untouched" / "reademails.kmv"));
}

}  // namespace
