/*
 * Plays the main scene in this process behind a hidden window, drives the sentry view by calling
 * its objects directly, and judges the result both by object state and by the pixels of saved
 * pictures. The one test runs as a single sequence for each screen size, and every stage starts
 * from what the stage before it left behind. The fixture's two helpers are joined by a PNG path:
 * one writes the picture, the other reads it back and measures a live widget's rectangle in it.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "OffscreenClient.h"
#include "incidents/JumpgateIcon.h"
#include "incidents/Reticle.h"
#include "incidents/SentryCamera.h"
#include "incidents/SentryItem.h"
#include "incidents/SentryUIManager.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "ships/Sentry.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"
#include "app/StateDump.h"
#include "support/LayoutCheck.h"
#include "support/SaveFixture.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
namespace In = S::Incidents;

// The sentry view drawn by the real client in a window without a display: the station from above with
// three gates' icons on the edge, then a sentry being placed with its markers, then the reticle over a
// damaged module.
class SentryScreens : public testsupport::SaveFixture,
                      public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Runs and presents three frames first, so that what the test has just changed is in the
    // picture. The size is part of the file name ("sentry_gates_1080x1920.png"), which keeps the
    // two parameter runs apart when both are copied to one folder.
    std::string Shot(platform::Backend& backend, const std::string& name) {
        for (int i = 0; i < 3; ++i) {
            backend.PollEvents();
            platform::Engine::RunFrame(1 / 30.0f);
            backend.Present();
        }
        const auto [w, h] = GetParam();
        const std::string path =
            (dataDir / (name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string();
        std::string error;
        EXPECT_TRUE(backend.Screenshot(path, error)) << error;
        // The folder named by the variable has to exist already: copy_file does not create it and
        // throws on failure.
        if (const char* keep = std::getenv("FARHOLM_SCREENSHOTS"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / std::filesystem::path(path).filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // The share of pixels in a widget's rectangle that are clearly red.
    static double Reddish(const std::string& path, platform::GameObject* widget) {
        int width = 0, height = 0, n = 0;
        // Asking for 3 channels gives packed RGB whatever the file holds, which the index
        // arithmetic below relies on; n only receives the file's own channel count.
        unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &n, 3);
        // An unreadable picture gives -1, which fails a "greater than" check and stays distinct
        // from the 0 of an empty rectangle.
        if (!rgb) return -1;
        const platform::ui::Rect r = platform::ui::RectTransform::Of(widget)->GetWorldRect();
        int red = 0, all = 0;
        // Clamped to the picture, so a widget partly off the screen is measured by its visible
        // part, and one wholly outside counts no pixels and gives 0.
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(height, static_cast<int>(r.yMax())); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(width, static_cast<int>(r.xMax())); ++x, ++all) {
                // The rectangle counts y from the bottom and the image stores its top row first:
                // at height 720, y = 0 reads row 719.
                const unsigned char* p = &rgb[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
                // Red has to beat both other channels by more than 30: (200, 160, 100) counts,
                // while (200, 180, 100) and white do not.
                red += p[0] > p[1] + 30 && p[0] > p[2] + 30;
            }
        stbi_image_free(rgb);
        return all ? static_cast<double>(red) / all : 0;
    }
};

TEST_P(SentryScreens, GateIconsAPlacedSentryAndTheReticleShow) {
    const auto [w, h] = GetParam();
    std::string error;
    std::unique_ptr<platform::Backend> backend = e2e::OffscreenClient(w, h, error);
    ASSERT_TRUE(backend) << error;

    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    for (int i = 0; i < 3; ++i) platform::Engine::RunFrame(1 / 30.0f);
    ASSERT_NE(In::SentryUIManager::instance, nullptr);
    In::SentryCamera* view = In::SentryUIManager::instance->sentryCamera.get();
    // Three gates, whatever this station drew.
    view->gatePositions = [] {
        // Roughly 4210 to 4380 units from the origin, in three different directions.
        return std::vector<platform::Vector3>{{4200, 0, 300}, {-2500, 0, 3600}, {-1800, 0, -3900}};
    };
    S::SpaceStation* station = S::SpaceStation::instance;
    station->SetMineral(5000);
    station->SetGas(5000);
    station->SetRadioactive(5000);
    In::SentryUIManager::instance->Open();
    Shot(*backend, "sentry_gates");
    ASSERT_EQ(view->jumpgateIcons.size(), 3u);
    for (const auto& icon : view->jumpgateIcons) EXPECT_TRUE(icon->gameObject()->activeInHierarchy());
    // On a phone held upright the icons stand out by the edges of the view, not in a ring round the
    // station: each is more than a third of the screen's width from the middle of their square.
    if (h > w) {
        const platform::ui::Rect square = platform::ui::RectTransform::Of(view->jumpgateCollection.get())->GetWorldRect();
        for (const auto& icon : view->jumpgateIcons) {
            const platform::ui::Rect r = platform::ui::RectTransform::Of(icon->gameObject())->GetWorldRect();
            // The larger of the two axis offsets decides: at 1080 wide, an icon 400 px across and
            // 50 up passes the 360 limit, while one 300 px off on both axes fails.
            const float off = std::max(std::abs(r.center().x - square.center().x), std::abs(r.center().y - square.center().y));
            EXPECT_GT(off, w / 3.0f) << "gate " << icon->index;
        }
    }

    view->BuildSentry();
    platform::Engine::RunFrame(1 / 30.0f);
    auto rows = view->sentryList->GetComponentsInChildren<In::SentryItem>();
    ASSERT_EQ(rows.size(), 1u);
    // MoveSentry is given only a position, so the sentry it moves has to be picked through its row
    // beforehand.
    rows[0]->Click();
    rows[0]->SetMovable();
    view->MoveSentry({60, 0, 90});
    Shot(*backend, "sentry_placing");
    EXPECT_TRUE(In::SentryCamera::FindSentry(rows[0]->index)->weaponRange->activeInHierarchy());
    std::string problems;
    // The check covers the whole scene, but only problems that name the sentry panel count here.
    for (const std::string& p : testsupport::LayoutViolations(nlohmann::json::parse(app::DumpActiveScene()), w, h))
        if (p.find("SentryPanel") != std::string::npos) problems += p + "\n";
    EXPECT_EQ(problems, "");

    view->UnsetMoving();
    S::StationModule* command = nullptr;
    for (S::StationModule* m : platform::GameObject::Find("World")->GetComponentsInChildren<S::StationModule>())
        if (m->moduleType == StationModuleTypes::CommandCenter) command = m;
    ASSERT_NE(command, nullptr);
    station->GetModuleData(StationModuleTypes::CommandCenter)->structuralIntegrity = 25;
    auto* reticle = view->gameObject()->GetComponentInChildren<In::Reticle>(true);
    ASSERT_NE(reticle, nullptr);
    reticle->SetTarget(command);
    const std::string path = Shot(*backend, "sentry_reticle");
    EXPECT_TRUE(reticle->repairButton->gameObject()->activeInHierarchy());
    // No frame runs between the shot and this measurement, so the live rectangle still matches the
    // picture.
    EXPECT_GT(Reddish(path, reticle->statusImage->gameObject()), 0.3) << path;
}

// Only the upright size reaches the check of the icons' distance from the middle; the landscape
// one skips it.
INSTANTIATE_TEST_SUITE_P(Sizes, SentryScreens, ::testing::Values(std::pair{1080, 1920}, std::pair{1280, 720}));

}  // namespace
