#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

namespace Praxim::Detail::FloatingPoint {

template <std::floating_point T>
constexpr bool IsInRange(T a, T minInclusive, T maxInclusive) {
    return minInclusive <= a && a <= maxInclusive;
}

template <std::floating_point T>
constexpr int IsInRangeCompare(T a, T min, T max) {
    if (IsInRange(a, min, max)) return 0;
    return a < min ? -1 : 1;
}

template <std::floating_point T>
constexpr bool IsBetween(T a, T bound1, T bound2) {
    return (bound1 < a && a < bound2) || (bound2 < a && a < bound1);
}

template <std::floating_point T>
constexpr int IsBetweenCompare(T c, T a, T b) {
    if (!(a < b || b < a)) return std::numeric_limits<int>::max();
    if (IsBetween(c, a, b)) return 0;
    return c < std::min(a, b) ? -1 : 1;
}

template <std::floating_point T>
bool NearlyEqual(T a, T b, T epsilon) {
    if (a == b) return true;
    const T difference = std::abs(a - b);
    constexpr T smallest = std::numeric_limits<T>::denorm_min();
    // Near zero a relative difference means nothing, so only a difference below the smallest number counts.
    if (a == 0 || b == 0 || difference < smallest) return difference < epsilon * smallest;
    return difference / (std::abs(a) + std::abs(b)) < epsilon;
}

}  // namespace Praxim::Detail::FloatingPoint

/// Tests on numbers, in single precision; `DoubleExtensions` has the same in double precision.
namespace Praxim::FloatExtensions {

constexpr bool IsInRange(float a, float minInclusive, float maxInclusive) {
    return Detail::FloatingPoint::IsInRange(a, minInclusive, maxInclusive);
}

/// -1 below the range, 0 in it, 1 above.
constexpr int IsInRangeCompare(float a, float min, float max) {
    return Detail::FloatingPoint::IsInRangeCompare(a, min, max);
}

/// Strictly between; the bounds may come in either order.
constexpr bool IsBetween(float a, float bound1, float bound2) {
    return Detail::FloatingPoint::IsBetween(a, bound1, bound2);
}

/// -1 below both bounds, 0 strictly between them, else 1; the largest integer when the bounds span nothing.
constexpr int IsBetweenCompare(float c, float a, float b) {
    return Detail::FloatingPoint::IsBetweenCompare(c, a, b);
}

/// Compares relative to the numbers' size, so nothing but zero is near zero.
template <std::floating_point T>
bool NearlyEqual(T a, std::type_identity_t<T> b, std::type_identity_t<T> epsilon = T(1e-7)) {
    return Detail::FloatingPoint::NearlyEqual(a, b, epsilon);
}

inline bool Equals(float value, float other) {
    return NearlyEqual(value, other);
}

}  // namespace Praxim::FloatExtensions

namespace Praxim::DoubleExtensions {

constexpr bool IsInRange(double a, double minInclusive, double maxInclusive) {
    return Detail::FloatingPoint::IsInRange(a, minInclusive, maxInclusive);
}

constexpr int IsInRangeCompare(double a, double min, double max) {
    return Detail::FloatingPoint::IsInRangeCompare(a, min, max);
}

constexpr bool IsBetween(double a, double bound1, double bound2) {
    return Detail::FloatingPoint::IsBetween(a, bound1, bound2);
}

constexpr int IsBetweenCompare(double c, double a, double b) {
    return Detail::FloatingPoint::IsBetweenCompare(c, a, b);
}

inline bool NearlyEqual(double a, double b, double epsilon = 1e-7) {
    return Detail::FloatingPoint::NearlyEqual(a, b, epsilon);
}

inline bool Equals(double value, double other) {
    return NearlyEqual(value, other);
}

}  // namespace Praxim::DoubleExtensions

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

/// A plain test: a reference to an object counts as null once that object is destroyed, and a value that is no
/// reference never is null.
template <class T>
constexpr bool IsNull(const T& value) {
    if constexpr (requires { value == nullptr; }) {
        return value == nullptr;
    } else {
        return false;
    }
}

namespace Detail {

/// An empty function object or a null function pointer; a lambda is never missing.
template <class F>
bool IsMissing(const F& function) {
    if constexpr (std::is_pointer_v<F>) {
        return function == nullptr;
    } else if constexpr (requires { function.operator bool(); }) {
        return !function.operator bool();
    } else {
        return false;
    }
}

}  // namespace Detail

/// Calls the action with the subject unless either is missing.
template <class T, class Action>
    requires std::is_void_v<std::invoke_result_t<Action&, const T&>>
void IfNotNull(const T& subject, Action&& action) {
    if (!Detail::IsMissing(action) && !IsNull(subject)) std::invoke(action, subject);
}

/// The function's result for the subject; an empty result when either is missing.
template <class T, class Function>
    requires(!std::is_void_v<std::invoke_result_t<Function&, const T&>>)
std::invoke_result_t<Function&, const T&> IfNotNull(const T& subject, Function&& function) {
    return Detail::IsMissing(function) || IsNull(subject) ? std::invoke_result_t<Function&, const T&>{}
                                                          : std::invoke(function, subject);
}

template <class T, class... Values>
constexpr bool IsAnyOf(const T& value, const Values&... values) {
    return (... || (value == values));
}

}  // namespace Praxim::MiscellaneousExtensions
