#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenClient.h"
#include "app/StateDump.h"
#include "incidents/AlertManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Random.h"
#include "scenes/Scenes.h"
#include "support/LayoutCheck.h"
#include "support/SaveFixture.h"

namespace {

namespace In = com::Kelmora::Farholm::Scripts::Incidents;

// A new station in the red middle of a meteor storm, drawn by the real client in a window without a
// display: the banner pulses red across the top with its title and the rocks fall past the modules.
class StormScreens : public testsupport::SaveFixture,
                     public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StormScreens, TheRedAlertBannerAndTheRocksShow) {
    const auto [w, h] = GetParam();
    std::string error;
    std::unique_ptr<platform::Backend> backend = e2e::OffscreenClient(w, h, error);
    ASSERT_TRUE(backend) << error;

    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    for (int i = 0; i < 3; ++i) platform::Engine::RunFrame(1 / 30.0f);
    // A new station opens with its first-time help, which the player puts away first.
    for (const char* skip : {"Canvas/MainOverlay/MainTutorial/Dialogue/SkipButton",
                             "Canvas/MainOverlay/ExpeditionButtonTutorial/Panel1/SkipButton"}) {
        ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find(skip))) << skip;
        for (int i = 0; i < 2; ++i) platform::Engine::RunFrame(1 / 30.0f);
    }
    In::AlertManager* alerts = In::AlertManager::instance;
    ASSERT_NE(alerts, nullptr);
    // Started the way the game starts one, from a draw that comes out a storm.
    uint64_t seed = 1;
    for (platform::Random::InitState(seed); platform::Random::Range(0, 2) != 0; platform::Random::InitState(++seed)) {
    }
    platform::Random::InitState(seed);
    alerts->CreateIncident();
    ASSERT_EQ(alerts->alertText->text, "Meteor Storm");
    for (int i = 0; i < 12 * 30; ++i) platform::Engine::RunFrame(1 / 30.0f);
    for (int i = 0; i < 2; ++i) {
        backend->PollEvents();
        platform::Engine::RunFrame(1 / 30.0f);
        backend->Present();
    }
    ASSERT_TRUE(alerts->redAlertImage->gameObject()->activeInHierarchy());
    const std::string path =
        (dataDir / ("storm_" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string();
    ASSERT_TRUE(backend->Screenshot(path, error)) << error;
    if (const char* keep = std::getenv("FARHOLM_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / std::filesystem::path(path).filename(),
                                   std::filesystem::copy_options::overwrite_existing);

    int width = 0, height = 0, n = 0;
    unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &n, 3);
    ASSERT_NE(rgb, nullptr);
    auto reddish = [&](const platform::ui::Rect& r) {
        int red = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x, ++all) {
                const unsigned char* p = &rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
                red += p[0] > p[1] + 20 && p[0] > p[2] + 20;
            }
        return all ? static_cast<double>(red) / all : 0;
    };
    platform::ui::Rect banner =
        platform::ui::RectTransform::Of(alerts->redStatusPanel.get())->GetWorldRect();
    ASSERT_GT(banner.width, 0);
    EXPECT_GT(reddish(banner), 0.3) << path;
    // The rocks are out.
    const auto rocks = platform::GameObject::Find("World/MeteorStorm/Rocks")->GetComponent<platform::ParticleSystem>();
    EXPECT_GT(rocks->particleCount(), 50);
    stbi_image_free(rgb);

    // The banner's texts fit and are large enough to read, over whatever the overlay shows.
    std::string problems;
    for (const std::string& p : testsupport::LayoutViolations(nlohmann::json::parse(app::DumpActiveScene()), w, h))
        if (p.find("AlertBanner") != std::string::npos) problems += p + "\n";
    EXPECT_EQ(problems, "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, StormScreens,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1080, 2340}));

}  // namespace
