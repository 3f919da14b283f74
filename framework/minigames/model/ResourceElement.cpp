/*
 * Describes a record's optional values for reflection and reads them from the record's own list,
 * with a missing list and a value of the wrong type both ending in an exception.
 */
#include "framework/minigames/model/ResourceElement.h"

#include <fmt/format.h>

namespace Praxim {

void ResourceElement::Describe(TypeBuilder<ResourceElement>& type) {
    type.Base<ResourceData>().Field("OptionalData", &ResourceElement::optionalDatas, OptionalDataKinds());
}

const OptionalDataList& ResourceElement::OptionalDatas() const {
    if (!optionalDatas) throw ArgumentNullException("container");
    return *optionalDatas;
}

void ResourceElement::ThrowCannotConvert(const Type& from, const Type& to) {
    throw InvalidCastException(
        fmt::format("Cannot convert {} to {}", TypeUtility::GetName(from), TypeUtility::GetName(to)));
}

}  // namespace Praxim
