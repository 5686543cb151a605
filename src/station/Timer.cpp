/*
 * Counts seconds down with the frame time and keeps a matching wall-clock completion time. Every
 * change of the duration goes through TimerDuration, which sets both together, while Update only
 * lowers the seconds. InitTimer starts a fresh run by clearing the complete and paused flags.
 */
#include "station/Timer.h"

#include <fmt/format.h>

#include "platform/clock/Clock.h"
#include "platform/core/Time.h"

namespace com::Kelmora::Farholm::Scripts {

platform::DateTime Timer::SecondsFromNow(double seconds) {
    const platform::DateTime now = platform::Clock::Now();
    // A level read from a damaged save can ask for centuries; the calendar's end is as far as it goes.
    const double maxSeconds =
        static_cast<double>(platform::DateTime::MaxTicks - now.Ticks()) / platform::TimeSpan::TicksPerSecond;
    const double minSeconds = -static_cast<double>(now.Ticks()) / platform::TimeSpan::TicksPerSecond;
    // The negated comparison also catches NaN, which fails every comparison and so ends at the
    // calendar's last moment instead of reaching AddSeconds.
    if (!(seconds < maxSeconds)) return platform::DateTime(platform::DateTime::MaxTicks, now.Kind());
    if (!(seconds > minSeconds)) return platform::DateTime(0, now.Kind());
    return now.AddSeconds(seconds);
}

void Timer::TimerDuration(double seconds) {
    timerDuration = seconds;
    CompletionTime = SecondsFromNow(seconds);
    isChanged = true;
}

void Timer::InitTimer(double seconds) {
    TimerDuration(seconds);
    isComplete = false;
    isPaused = false;
}

void Timer::Pause() { isPaused = true; }

void Timer::Resume() {
    // Resuming a timer that is not paused leaves its completion time alone.
    if (!isPaused) return;
    isPaused = false;
    CompletionTime = SecondsFromNow(timerDuration);
}

void Timer::SubtractTime(float seconds) { TimerDuration(timerDuration - seconds); }

void Timer::Update() {
    if (isComplete || isPaused) return;
    timerDuration -= platform::Time::deltaTime;
    // Completion needs a value below zero, so a timer at exactly 0 finishes on the next frame with
    // a positive frame time.
    if (timerDuration < 0) isComplete = true;
}

void Timer::Describe(Fields& out) const {
    out.emplace_back("timerDuration", fmt::format("{:.1f}", timerDuration));
    out.emplace_back("isComplete", isComplete ? "true" : "false");
}

}  // namespace com::Kelmora::Farholm::Scripts
