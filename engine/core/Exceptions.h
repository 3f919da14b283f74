#pragma once

#include <concepts>
#include <exception>
#include <stdexcept>
#include <string>

namespace Praxim {

/// The root of everything that Praxim throws. It can carry the exception that caused it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::exception_ptr cause = nullptr)
        : std::runtime_error(message), cause(std::move(cause)) {}

    std::exception_ptr Cause() const { return cause; }

private:
    std::exception_ptr cause;
};

struct ArgumentException : Exception {
    using Exception::Exception;
};

struct ArgumentNullException : ArgumentException {
    using ArgumentException::ArgumentException;
};

struct ArgumentOutOfRangeException : ArgumentException {
    using ArgumentException::ArgumentException;
};

struct FormatException : Exception {
    using Exception::Exception;
};

struct InvalidCastException : Exception {
    using Exception::Exception;
};

struct InvalidOperationException : Exception {
    using Exception::Exception;
};

struct IoException : Exception {
    using Exception::Exception;
};

struct KeyNotFoundException : Exception {
    using Exception::Exception;
};

struct NullReferenceException : Exception {
    using Exception::Exception;
};

/// Something that this build or this kind of application does not do.
struct NotSupportedException : Exception {
    using Exception::Exception;
};

/// An exception held as a value: what a promise is rejected with, and what the log is given.
class Error {
public:
    Error() = default;
    Error(std::exception_ptr exception) : exception(std::move(exception)) {}
    template <std::derived_from<std::exception> E>
    Error(E thrown) : exception(std::make_exception_ptr(std::move(thrown))) {}

    /// The exception being handled. In a catch block use this, since a copy of the caught reference loses its class.
    static Error Current() { return std::current_exception(); }

    explicit operator bool() const { return exception != nullptr; }
    operator std::exception_ptr() const { return exception; }

    std::string Message() const;
    /// The short name of the exception's class.
    std::string TypeName() const;
    /// Class and message, followed by those of its causes.
    std::string ToString() const;

    /// The exception if it is an `E`, else null. Valid while this error lives.
    template <class E>
    const E* As() const {
        return dynamic_cast<const E*>(Get());
    }
    template <class E>
    bool Is() const {
        return As<E>() != nullptr;
    }

    [[noreturn]] void Rethrow() const;

private:
    const std::exception* Get() const;

    std::exception_ptr exception;
};

[[noreturn]] void ThrowNullReference();

/// What a pointer or an optional holds; throws when it holds nothing.
template <class Pointer>
decltype(auto) Require(Pointer&& pointer) {
    if (!pointer) ThrowNullReference();
    return *pointer;
}

}  // namespace Praxim
