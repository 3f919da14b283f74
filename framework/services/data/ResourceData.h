#pragma once

#include <string>

#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

/// The base of the records of downloaded content.
struct ResourceData {
    static void Describe(TypeBuilder<ResourceData>& type) { type.Field("ResourceId", &ResourceData::ResourceId); }

    ResourceData() = default;
    ResourceData(const ResourceData&) = default;
    ResourceData(ResourceData&&) = default;
    ResourceData& operator=(const ResourceData&) = default;
    ResourceData& operator=(ResourceData&&) = default;
    virtual ~ResourceData() = default;

    std::string ResourceId;
};

}  // namespace Praxim
