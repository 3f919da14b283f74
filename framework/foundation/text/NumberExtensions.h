#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>

namespace Praxim::FloatExtensions {

constexpr bool IsInRange(float a, float minInclusive, float maxInclusive) {
    return minInclusive <= a && a <= maxInclusive;
}

/// -1 below the range, 0 in it, 1 above.
constexpr int IsInRangeCompare(float a, float min, float max) {
    if (IsInRange(a, min, max)) return 0;
    return a < min ? -1 : 1;
}

/// Strictly between; the bounds may come in either order.
constexpr bool IsBetween(float a, float bound1, float bound2) {
    return (bound1 < a && a < bound2) || (bound2 < a && a < bound1);
}

/// -1 below both bounds, 0 strictly between them, else 1; the largest integer when the bounds span nothing.
constexpr int IsBetweenCompare(float c, float a, float b) {
    if (!(a < b || b < a)) return std::numeric_limits<int>::max();
    if (IsBetween(c, a, b)) return 0;
    return c < std::min(a, b) ? -1 : 1;
}

/// Compares relative to the numbers' size, so nothing but zero is near zero.
template <std::floating_point T>
bool NearlyEqual(T a, std::type_identity_t<T> b, std::type_identity_t<T> epsilon = T(1e-7)) {
    if (a == b) return true;
    return a != 0 && b != 0 && std::abs(a - b) / (std::abs(a) + std::abs(b)) < epsilon;
}

}  // namespace Praxim::FloatExtensions

/// By the lowest bit, so that a negative number is odd or even as its size is.
namespace Praxim::IntExtensions {

constexpr bool IsOdd(int value) {
    return (value & 1) != 0;
}

constexpr bool IsEven(int value) {
    return !IsOdd(value);
}

}  // namespace Praxim::IntExtensions

namespace Praxim::MiscellaneousExtensions {

/// "05:07"; whole hours are dropped.
std::string ToMinutesSecondsString(std::chrono::duration<double> timeSpan);

/// "01:05:07"; whole days are dropped.
std::string ToHoursMinutesSecondsString(std::chrono::duration<double> timeSpan);

template <class T, class... Values>
constexpr bool IsAnyOf(const T& value, const Values&... values) {
    return (... || (value == values));
}

}  // namespace Praxim::MiscellaneousExtensions
