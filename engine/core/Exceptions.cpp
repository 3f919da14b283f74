/*
 * Looks into a held exception by throwing it again and catching it, as `exception_ptr` gives no
 * direct view. Message and class name both start from there, with fallbacks for null and for what
 * is no `std::exception`.
 */
#include "engine/core/Exceptions.h"

#include "engine/core/ClassName.h"

namespace Praxim {

const std::exception* Error::Get() const {
    if (!exception) return nullptr;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& thrown) {
        return &thrown;
    } catch (...) {
        return nullptr;
    }
}

std::string Error::Message() const {
    const std::exception* thrown = Get();
    return thrown ? thrown->what() : "Unknown error";
}

std::string Error::TypeName() const {
    const std::exception* thrown = Get();
    return thrown ? ShortClassName(typeid(*thrown)) : "Exception";
}

std::string Error::ToString() const {
    std::string text = TypeName() + ": " + Message();
    // Only an `Exception` carries a cause, so the recursion ends at another class or at a null
    // cause.
    if (const auto* own = As<Exception>(); own && own->Cause())
        text += "\n  caused by " + Error(own->Cause()).ToString();
    return text;
}

void Error::Rethrow() const {
    // Rethrowing a null `exception_ptr` is undefined behaviour.
    if (!exception) ThrowNullReference();
    std::rethrow_exception(exception);
}

void ThrowNullReference() {
    throw NullReferenceException("The reference is empty, or its object has been destroyed.");
}

}  // namespace Praxim
