#pragma once

#include "engine/core/Dates.h"
#include "engine/scene/Routine.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

/// Counts down, once a second while it is enabled, to a fixed moment in local time, and says how far the wait has
/// come since the count began.
class Countdown final : public ObservableBehaviour {
public:
    static void Describe(TypeBuilder<Countdown>& type);

    /// When every count began.
    static constexpr CalendarTime Start{.Year = 2017, .Month = 11, .Day = 1};

    int Days() const { return days; }
    int Hours() const { return hours; }
    int Minutes() const { return minutes; }
    int Seconds() const { return seconds; }
    bool IsDone() const { return isDone; }
    float Progress() const { return progress; }

private:
    void OnEnabled() override;
    Routine Count();
    /// False once the moment has passed.
    bool Tick();

    int year = 2030;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    DateTime targetTime{};
    DateTime startTime{};
    IntObservable days{this, "Days"};
    IntObservable hours{this, "Hours"};
    IntObservable minutes{this, "Minutes"};
    IntObservable seconds{this, "Seconds"};
    BoolObservable isDone{this, "IsDone"};
    FloatObservable progress{this, "Progress"};
};

}  // namespace Praxim
