#pragma once

#include <string_view>

/// Log lines of the form "INF: message [meta] @refer".
namespace Praxim::AppLog {

struct Line {
    std::string_view Message;
    std::string_view Refer;
    std::string_view Meta;
};

/// An error.
void Critical(const Line& line);
/// A warning.
void Fail(const Line& line);
void Debug(const Line& line);
void Info(const Line& line);
void Trace(const Line& line);

inline void Assert(bool condition, const Line& line) {
    if (!condition) Critical(line);
}

template <class T>
void AssertEq(const T& a, const T& b, const Line& line) {
    Assert(a == b, line);
}

template <class T>
void AssertNeq(const T& a, const T& b, const Line& line) {
    Assert(a != b, line);
}

}  // namespace Praxim::AppLog
