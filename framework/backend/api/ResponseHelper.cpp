/*
 * Registers the members of the shared answers with the reflection builder, under a snake-case
 * annotation set once for each type, and turns a refusal into one line of text with all three of
 * its values.
 */
#include "framework/backend/api/ResponseHelper.h"

#include "engine/core/Format.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim::ResponseHelper {

void Default::Describe(TypeBuilder<Default>& type) {
    type.Annotate(Json::SnakeCase{}).Field("Message", &Default::Message);
}

void Error::Describe(TypeBuilder<Error>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Success", &Error::Success)
        .Field("Status", &Error::Status)
        .Field("Message", &Error::Message);
}

std::string Error::ToString() const {
    return FormatInvariant("Success: {0} | Status: {1} | Message: {2}", Success, Status, Message);
}

}  // namespace Praxim::ResponseHelper
