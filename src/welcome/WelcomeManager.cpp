#include "welcome/WelcomeManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdint>

#include "persistence/JsonHelper.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/Debug.h"
#include "platform/io/File.h"
#include "platform/io/Resources.h"
#include "platform/util/Random.h"
#include "ui/LocalizationSystem.h"

namespace com::Kelmora::Farholm::Scripts::Welcome {

namespace {

constexpr int kDaysShown = 7;
constexpr int kClaimsForNextWeek = 6;
// More weeks than anyone could log in for; a larger count is a damaged save, and capping it keeps
// the day numbers and the amounts (100 per week) far inside an int.
constexpr int kMaxWeek = 100000;

std::vector<DailyReward> WeekList(int week) {
    return {
        DailyReward(0, 100 * week),
        DailyReward(1, 100 * week),
        DailyReward(2, 100 * week),
        DailyReward(3, 100 * week),
        DailyReward(platform::Random::Range(0, 5), 100 * week),
        DailyReward(4, 50 * week),
        DailyReward(5, 50 * week),
        DailyReward(6, 50 * week),
    };
}

bool IsRewardKind(int index) { return index >= 0 && index <= static_cast<int>(DailyRewardIcon::Crystal); }

AttributeType CreditedAs(int index) {
    switch (static_cast<DailyRewardIcon>(index)) {
        case DailyRewardIcon::Gas: return AttributeType::Gas;
        case DailyRewardIcon::Organic: return AttributeType::Organic;
        case DailyRewardIcon::Radioactive: return AttributeType::Radioactive;
        case DailyRewardIcon::Coin: return AttributeType::Money;
        case DailyRewardIcon::Crystal: return AttributeType::Crystal;
        case DailyRewardIcon::Mineral: break;
    }
    return AttributeType::Mineral;
}

// The local calendar date as a count of days; a UTC stamp is read as the local time it was.
int64_t DayNumber(platform::DateTime t) {
    if (t.Kind() == platform::DateTimeKind::Utc) t = t.ToLocalTime();
    return t.Ticks() / platform::TimeSpan::TicksPerDay;
}

// The login on the day after the last counted one: the next day of the week, or the next week once
// enough of this one was claimed.
void ContinueStreak(Saves::SaveData& data) {
    if (data.dayOfWeek < INT_MAX) ++data.dayOfWeek;
    if (data.loggedDays >= kClaimsForNextWeek) {
        data.dayOfWeek = 0;
        data.loggedDays = 0;
        data.weekCount = std::min(data.weekCount + 1, kMaxWeek);
        data.weeklyRewards = WeekList(data.weekCount);
    }
}

// What a damaged or hand-edited save can hold, brought back to a week the calendar can show: counts
// that cannot be negative are not, the week list has its eight places, and every shown day pays a
// resource that exists in an amount that is not negative (a day that did not keeps its claimed mark
// and gets that day's usual reward).
void RepairWeek(Saves::SaveData& data) {
    data.weekCount = std::clamp(data.weekCount, 1, kMaxWeek);
    data.dayOfWeek = std::max(data.dayOfWeek, 0);
    data.loggedDays = std::max(data.loggedDays, 0);
    if (!data.weeklyRewards || data.weeklyRewards->empty()) return;
    std::vector<DailyReward>& rewards = *data.weeklyRewards;
    const std::vector<DailyReward> usual = WeekList(data.weekCount);
    if (rewards.size() > usual.size()) rewards.resize(usual.size());
    for (size_t i = rewards.size(); i < usual.size(); ++i) rewards.push_back(usual[i]);
    for (int i = 0; i < kDaysShown; ++i) {
        DailyReward& reward = rewards[i];
        if (!IsRewardKind(reward.index) || reward.amount < 0) {
            const bool awarded = reward.awarded;
            reward = usual[i];
            reward.awarded = awarded;
        }
        reward.icon = static_cast<DailyRewardIcon>(reward.index);
    }
}

}  // namespace

void WelcomeManager::Awake() {
    if (instance) return;
    instance = this;
    // The station's start-up credits the rewards claimed here, after this scene has been unloaded.
    platform::Engine::DontDestroyOnLoad(gameObject());
}

void WelcomeManager::Start() {
    LoadData();
    LoadEmails();
}

void WelcomeManager::Update() {
    // The back key closes the open mail.
    if (emailView && emailView->gameObject()->activeSelf() &&
        platform::Input::GetKeyDown(platform::KeyCode::Escape))
        CloseEmailPanel();
    if (revision_ == Localizations::LocalizationSystem::revision) return;
    ShowTitle();
    for (platform::Ref<DayButton>& day : days_)
        if (day && day->dayText)
            day->dayText->text = Localizations::LocalizationSystem::Format("Day {0}", std::to_string(day->dayIndex));
    for (platform::Ref<Emails::EmailEntry>& entry : entries_)
        if (entry && entry->subjectText)
            entry->subjectText->text = Localizations::LocalizationSystem::GetLocalisedValue(entry->email.subjectText);
}

void WelcomeManager::ShowTitle() {
    revision_ = Localizations::LocalizationSystem::revision;
    if (dailyRewardText && SaveSystem::data)
        dailyRewardText->text = Localizations::LocalizationSystem::Format("Continuous Daily Login Bonus (Week {0})",
                                                                          std::to_string(SaveSystem::data->weekCount));
}

void WelcomeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void WelcomeManager::LoadData() {
    Saves::SaveData* data = SaveSystem::LoadStation();
    if (!data) return;
    RepairWeek(*data);

    const platform::DateTime today = platform::Clock::Now().Date();
    const int64_t days = DayNumber(today) - DayNumber(data->lastLoggedDate);
    if (days > 0) {
        if (days >= 2) {
            data->dayOfWeek = 0;
            data->loggedDays = 0;
            data->weekCount = 1;
            BuildDailyAwardList(1);
        } else {
            ContinueStreak(*data);
        }
        data->lastLoggedDate = today;
        // Kept at once: a player who looks at the calendar and closes the game has still logged in
        // today, and tomorrow must continue the streak from here.
        SaveSystem::SaveStation();
    }

    ShowTitle();
    if (!data->weeklyRewards || data->weeklyRewards->empty()) BuildDailyAwardList(1);
    DisplayRewards();
}

void WelcomeManager::CountDayOfLeaving(Saves::SaveData& data, platform::DateTime now) {
    // Only a session whose login was counted: a week count of 0 or the minimum date mean none was.
    if (data.weekCount < 1 || data.lastLoggedDate.Year() < 2) return;
    if (DayNumber(now) <= DayNumber(data.lastLoggedDate)) return;
    RepairWeek(data);
    ContinueStreak(data);
}

void WelcomeManager::BuildDailyAwardList(int week) {
    if (!SaveSystem::data) return;
    SaveSystem::data->weeklyRewards = WeekList(week);
}

void WelcomeManager::DisplayRewards() {
    for (platform::Ref<DayButton>& day : days_)
        if (day) platform::Destroy(day->gameObject());
    days_.clear();
    if (!SaveSystem::data || !SaveSystem::data->weeklyRewards || !calendarPanel || !dayButton) return;
    const Saves::SaveData& data = *SaveSystem::data;
    const std::vector<DailyReward>& rewards = *data.weeklyRewards;
    const int shown = std::min(kDaysShown, static_cast<int>(rewards.size()));
    for (int i = 0; i < shown; ++i) {
        DayButton* day = platform::Instantiate(dayButton, calendarPanel.get());
        if (!day) continue;
        day->gameObject()->name = fmt::format("Day{}", i + 1);
        day->InitButton(kDaysShown * (data.weekCount - 1) + i + 1, rewards[i], false);
        if (i > data.dayOfWeek)
            day->ShowFuture();
        else if (rewards[i].awarded)
            day->ShowClaimed();
        days_.emplace_back(day);
    }
}

void WelcomeManager::AwardButtonClicked(int index) {
    if (!SaveSystem::data || !SaveSystem::data->weeklyRewards) return;
    Saves::SaveData& data = *SaveSystem::data;
    const int position = ((index - 1) % kDaysShown + kDaysShown) % kDaysShown;
    if (position >= static_cast<int>(data.weeklyRewards->size())) return;
    DailyReward& reward = (*data.weeklyRewards)[position];
    // Only a day the streak has reached, and only once.
    if (reward.awarded || position > data.dayOfWeek) return;
    reward.awarded = true;
    ++data.loggedDays;
    if (IsRewardKind(reward.index))
        pendingAwards.emplace_back(CreditedAs(reward.index), static_cast<float>(reward.amount));
    if (position < static_cast<int>(days_.size()) && days_[position]) days_[position]->ShowClaimed();
    // Not saved here: the claim reaches the file together with the continue button's save, so a game
    // closed before the station has credited the reward forgets the claim instead of losing the reward.
}

void WelcomeManager::ContinueClick() {
    SaveSystem::SaveStation();
    unsettledClaims_.clear();
    if (readEmails) SaveReadEmails();
    platform::Engine::LoadScene("MainView");
}

}  // namespace com::Kelmora::Farholm::Scripts::Welcome

namespace com::Kelmora::Farholm::Scripts::Welcome {

namespace {

// "2026-03-01" as that local midnight; anything else leaves the mail undated.
platform::DateTime ReceivedDate(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3) return {};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > platform::DateTime::DaysInMonth(year, month))
        return {};
    return platform::DateTime(year, month, day, 0, 0, 0, platform::DateTimeKind::Local);
}

}  // namespace

void WelcomeManager::LoadEmails() {
    for (platform::Ref<Emails::EmailEntry>& entry : entries_)
        if (entry) platform::Destroy(entry->gameObject());
    entries_.clear();
    readEmails = LoadReadEmails();
    emailList = LoadEmailList();
    int unread = 0;
    if (emailList) {
        for (const Emails::Email& mail : *emailList) {
            const Emails::ReadEmail* record = FindReadEmail(mail.index);
            if (!record) ++unread;
            if (!emailListDisplay || !emailEntryTemplate) continue;
            Emails::EmailEntry* entry = platform::Instantiate(emailEntryTemplate, emailListDisplay.get());
            if (!entry) continue;
            entry->gameObject()->name = fmt::format("Email{}", mail.index);
            entry->InitEmail(mail, record);
            entries_.emplace_back(entry);
        }
    }
    if (emailButton) emailButton->SetView(unread);
}

std::optional<std::vector<Emails::Email>> WelcomeManager::LoadEmailList() {
    std::optional<std::string> text = platform::Resources::LoadText(emailPath);
    if (!text) return std::nullopt;
    std::optional<std::vector<Emails::Email>> list;
    try {
        list = JsonHelper::FromJson<Emails::Email>(JsonHelper::fixJson(*text));
    } catch (const std::exception& e) {
        platform::Debug::LogError("The mail table does not read: " + std::string(e.what()));
        return std::nullopt;
    }
    if (!list || list->empty()) return std::nullopt;
    for (Emails::Email& mail : *list) mail.receivedDate = ReceivedDate(mail.receivedOn);
    return list;
}

std::optional<std::vector<Emails::ReadEmail>> WelcomeManager::LoadReadEmails() {
    const std::string path = platform::Application::persistentDataPath() + readEmailPath;
    if (!platform::File::Exists(path)) return std::nullopt;
    std::optional<std::vector<Emails::ReadEmail>> records;
    try {
        const std::string text = platform::File::ReadAllText(path);
        if (text.empty()) return std::nullopt;
        records = JsonHelper::FromJson<Emails::ReadEmail>(text);
    } catch (const std::exception& e) {
        platform::Debug::LogError("The read-mail file does not read, so every mail counts as unread: " +
                                  std::string(e.what()));
        return std::nullopt;
    }
    if (!records) return std::nullopt;
    // A mail recorded twice is one mail: opened if either record says so, and claimed if either does,
    // so its rewards can never be taken a second time.
    std::vector<Emails::ReadEmail> merged;
    for (const Emails::ReadEmail& record : *records) {
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const Emails::ReadEmail& r) { return r.index == record.index; });
        if (same == merged.end()) {
            merged.push_back(record);
        } else {
            same->isRead = same->isRead || record.isRead;
            same->isClaimed = same->isClaimed || record.isClaimed;
        }
    }
    return merged;
}

void WelcomeManager::SaveReadEmails() {
    std::vector<Emails::ReadEmail> records = readEmails.value_or(std::vector<Emails::ReadEmail>());
    for (Emails::ReadEmail& record : records)
        if (unsettledClaims_.count(record.index)) record.isClaimed = false;
    const std::string path = platform::Application::persistentDataPath() + readEmailPath;
    try {
        platform::File::WriteAllTextAtomic(path, JsonHelper::ToJson(records));
    } catch (const std::exception& e) {
        platform::Debug::LogError("The read-mail file could not be written: " + std::string(e.what()));
    }
}

Emails::ReadEmail* WelcomeManager::FindReadEmail(int index) {
    if (!readEmails) return nullptr;
    for (Emails::ReadEmail& record : *readEmails)
        if (record.index == index) return &record;
    return nullptr;
}

void WelcomeManager::ShowEmail(int index) {
    if (!readEmails) readEmails.emplace();
    if (!FindReadEmail(index)) readEmails->push_back({index, true, false});
    if (!emailList || emailList->empty()) return;
    // By the mail's own index, so a table whose indexes skip one still opens the mail that was tapped.
    auto mail = std::find_if(emailList->begin(), emailList->end(),
                             [&](const Emails::Email& m) { return m.index == index; });
    if (mail == emailList->end()) return;
    for (platform::Ref<Emails::EmailEntry>& entry : entries_)
        if (entry && entry->index == index) entry->ReadEmail();
    if (emailView) {
        OpenEmailPanel();
        emailView->ShowEmail(*mail, *FindReadEmail(index));
    }
}

void WelcomeManager::AddReadEmail(int index) {
    if (!readEmails) readEmails.emplace();
    if (Emails::ReadEmail* record = FindReadEmail(index))
        record->isRead = true;
    else
        readEmails->push_back({index, true, false});
    SaveReadEmails();
}

void WelcomeManager::ClaimRewards(int index) {
    Emails::ReadEmail* record = FindReadEmail(index);
    if (!record || record->isClaimed) return;
    record->isClaimed = true;
    unsettledClaims_.insert(index);
    for (platform::Ref<Emails::EmailEntry>& entry : entries_)
        if (entry && entry->index == index) entry->ShowClaimed();
    SaveReadEmails();
}

void WelcomeManager::OpenEmailPanel() {
    if (emailView) emailView->gameObject()->SetActive(true);
}

void WelcomeManager::CloseEmailPanel() {
    if (emailView) emailView->gameObject()->SetActive(false);
}

}  // namespace com::Kelmora::Farholm::Scripts::Welcome
