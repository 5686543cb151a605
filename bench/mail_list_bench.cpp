#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "persistence/SaveSystem.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "scenes/Scenes.h"
#include "welcome/WelcomeManager.h"

namespace {

namespace fs = std::filesystem;
namespace S = com::Kelmora::Farholm::Scripts;

constexpr int kMails = 200;

// The shipped tables with a mail table of 200 mails (each with two rewards, subjects and bodies from
// the localisation table so every row is looked up), half of them opened and a quarter claimed.
struct MailBox {
    fs::path root = fs::temp_directory_path() / "farholm-mail-list-bench";
    std::string oldRoot = platform::Resources::Root();

    MailBox() {
        fs::remove_all(root);
        fs::create_directories(root / "content");
        fs::create_directories(root / "data");
        fs::copy(fs::path(oldRoot) / "Data", root / "content" / "Data", fs::copy_options::recursive);
        const nlohmann::json shipped = nlohmann::json::parse(std::ifstream(root / "content/Data/emails.json"));
        nlohmann::json mails = nlohmann::json::array();
        nlohmann::json read = nlohmann::json::array();
        for (int i = 0; i < kMails; ++i) {
            nlohmann::json mail = shipped.at(static_cast<size_t>(i) % shipped.size());
            mail["index"] = i;
            mail["rewards"] = {0, 4};
            mail["rewardCounts"] = {500, 3};
            mails.push_back(mail);
            if (i % 2 == 0) read.push_back({{"index", i}, {"isRead", true}, {"isClaimed", i % 4 == 0}});
        }
        std::ofstream(root / "content/Data/emails.json") << mails.dump();
        std::ofstream(root / "data/reademails.kmv") << nlohmann::json{{"ItemData", read}}.dump();
        platform::Resources::SetRoot((root / "content").string());
        platform::Application::SetPersistentDataPath((root / "data").string());
        platform::Clock::UseSimulated(platform::DateTime(2026, 3, 1, 9, 0, 0, platform::DateTimeKind::Local));
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kWelcomeScene);
        platform::Engine::RunFrame(1.0f / 60);
    }
    ~MailBox() {
        platform::Engine::Reset();
        S::SaveSystem::data.reset();
        platform::Clock::UseReal();
        platform::Resources::SetRoot(oldRoot);
        fs::remove_all(root);
    }
};

// Filling the mail list: the table and the read-mail file read, the 200 rows made and laid out in the
// frame that follows.
void BM_WelcomeMailListLoad200(benchmark::State& state) {
    MailBox box;
    for (auto _ : state) {
        S::Welcome::WelcomeManager::instance->LoadEmails();
        platform::Engine::RunFrame(1.0f / 60);
        benchmark::DoNotOptimize(S::Welcome::WelcomeManager::instance->entries().size());
    }
}
BENCHMARK(BM_WelcomeMailListLoad200)->Unit(benchmark::kMicrosecond);

// A frame of the welcome scene with the 200 rows on it.
void BM_WelcomeMailListFrame200(benchmark::State& state) {
    MailBox box;
    for (auto _ : state) platform::Engine::RunFrame(1.0f / 60);
    state.counters["rows"] = static_cast<double>(S::Welcome::WelcomeManager::instance->entries().size());
}
BENCHMARK(BM_WelcomeMailListFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
