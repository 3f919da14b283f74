#pragma once

#include <optional>
#include <string>

namespace Praxim {

template <class T>
class TypeBuilder;

/// The answers that many routes share.
namespace ResponseHelper {

/// The answer of a request that only has to succeed. Its body may be empty.
struct Default {
    static void Describe(TypeBuilder<Default>& type);

    std::optional<std::string> Message;
};

/// The body of a refusal.
struct Error {
    static void Describe(TypeBuilder<Error>& type);
    std::string ToString() const;

    bool Success = false;
    std::string Status, Message;
};

}  // namespace ResponseHelper
}  // namespace Praxim
