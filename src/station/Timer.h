#pragma once

#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts {

// A countdown on a panel object. The seconds left run down with the frame time; the completion time
// is the wall-clock moment at which they would reach zero, which is what gets stored in records.
class Timer : public platform::Component {
public:
    static constexpr int OneMinute = 60;
    static constexpr int OneHour = 3600;
    static constexpr int OneDay = 86400;

    double timerDuration = 0;
    bool isComplete = false;
    bool isPaused = false;
    bool isChanged = false;
    platform::DateTime CompletionTime;

    double TimerDuration() const { return timerDuration; }
    // Stores the seconds left and moves the completion time to now plus them.
    void TimerDuration(double seconds);
    bool IsComplete() const { return isComplete; }
    bool IsChanged() const { return isChanged; }
    void IsChanged(bool changed) { isChanged = changed; }

    void InitTimer(double seconds);
    void Pause();
    // Holding the countdown does not hold the clock, so the completion time is set again from now.
    void Resume();
    void SubtractTime(float seconds);

    // Now plus `seconds`, held inside the calendar.
    static platform::DateTime SecondsFromNow(double seconds);

    void Update() override;
    void Describe(Fields& out) const override;
};

}  // namespace com::Kelmora::Farholm::Scripts
