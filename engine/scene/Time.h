#pragma once

#include <chrono>
#include <cstdint>

/// The current engine's clock. It moves once a frame, by what `Engine::Step` is told.
namespace Praxim::Time {

/// The length of a frame of logic, on any display.
inline constexpr double FrameSeconds = 1.0 / 60;
inline constexpr float FixedDeltaTime = 0.02f;

/// The first frame is number 1.
int64_t FrameCount();

/// Scaled seconds since the last frame, at most a third of one; during a fixed step, that step's length.
float DeltaTime();
float UnscaledDeltaTime();

/// Scaled seconds since the start; during a fixed step, the time at that step's end.
double Now();
double UnscaledNow();
/// Scaled seconds since the last scene that replaced the others was loaded; a scene loaded beside others leaves it.
double SinceSceneLoad();

float Scale();
void SetScale(float scale);

/// The calendar's time. With a fake clock, it is the start's plus the unscaled time.
std::chrono::system_clock::time_point UtcNow();

}  // namespace Praxim::Time
