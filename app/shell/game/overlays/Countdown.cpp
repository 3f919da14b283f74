/*
 * Publishes the time left until a configured moment through observables. Enabling works out the
 * target and starts a routine that calls `Tick` and waits a second between calls, until `Tick`
 * reports that the moment has passed.
 */
#include "app/shell/game/overlays/Countdown.h"

#include <chrono>

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "framework/foundation/log/Log.h"

namespace Praxim {

void Countdown::Describe(TypeBuilder<Countdown>& type) {
    type.Base<ObservableBehaviour>()
        .Field("year", &Countdown::year)
        .Field("month", &Countdown::month)
        .Field("day", &Countdown::day)
        .Field("hour", &Countdown::hour)
        .Field("minute", &Countdown::minute)
        .Property("Days", &Countdown::Days)
        .Property("Hours", &Countdown::Hours)
        .Property("Minutes", &Countdown::Minutes)
        .Property("Seconds", &Countdown::Seconds)
        .Property("IsDone", &Countdown::IsDone)
        .Property("Progress", &Countdown::Progress);
}

void Countdown::OnEnabled() {
    const std::optional<DateTime> target =
        Dates::FromCalendar({.Year = year, .Month = month, .Day = day, .Hour = hour, .Minute = minute});
    // A date that does not exist, such as 30 February, is logged and starts no new count.
    if (!target) {
        Log::Write(this,
                   fmt::format("There is no moment {}-{}-{} {}:{} to count down to", year, month, day, hour, minute),
                   LogKind::Error);
        return;
    }
    targetTime = *target;
    startTime = Dates::FromCalendar(Start).value_or(DateTime{});
    // Stops a count left from an earlier enabling, so that two routines do not tick side by side.
    StopAllRoutines();
    StartRoutine(Count());
}

Routine Countdown::Count() {
    while (Tick()) co_await WaitForSeconds(1);
}

bool Countdown::Tick() {
    using namespace std::chrono;
    const DateTime now = time_point_cast<microseconds>(Time::UtcNow());
    const auto remaining = targetTime - now;
    // Exactly zero still counts as remaining and is published as zeros. Once the moment has
    // passed, only `isDone` changes and the other values keep their last state.
    if (remaining < microseconds::zero()) {
        isDone.Set(true);
        return false;
    }
    const double span = duration<double, std::ratio<60>>(targetTime - startTime).count();
    const double left = duration<double, std::ratio<60>>(remaining).count();
    // Progress is the elapsed share: with 25 of 100 minutes left it is 0.75. A target at or before
    // the start has no span to divide by and gives 1.
    progress.Set(span > 0 ? static_cast<float>(1 - left / span) : 1.0f);
    // Fractions of a second are dropped first, then each unit keeps what the larger one leaves:
    // 90061 seconds become 1 day, 1 hour, 1 minute and 1 second. Days have no upper limit.
    const auto whole = duration_cast<std::chrono::seconds>(remaining);
    days.Set(static_cast<int>(duration_cast<std::chrono::days>(whole).count()));
    hours.Set(static_cast<int>(duration_cast<std::chrono::hours>(whole).count() % 24));
    minutes.Set(static_cast<int>(duration_cast<std::chrono::minutes>(whole).count() % 60));
    seconds.Set(static_cast<int>(whole.count() % 60));
    return true;
}

}  // namespace Praxim
