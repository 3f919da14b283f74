#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"

namespace Praxim {

/// The base of the framework's own exceptions. Throw one of its subclasses, which can inherit the constructor.
class OrvaneException : public Exception {
public:
    explicit OrvaneException(const std::string& description = "", std::exception_ptr cause = nullptr)
        : Exception(description, std::move(cause)) {}
};

}  // namespace Praxim
