#pragma once

#include <string>

#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/backend/model/ProductInfo.h"
#include "framework/backend/model/Scorecard.h"

namespace Praxim {

struct ProductInfoRequest : ApiRequestDefinitionOf<ProductInfoRequest, ProductInfo> {
    static void Describe(TypeBuilder<ProductInfoRequest>& type);
};

struct UserStateRequest : ApiRequestDefinitionOf<UserStateRequest, UserStatusWrapper> {
    static void Describe(TypeBuilder<UserStateRequest>& type);
};

struct ScheduleIdRequest : ApiRequestDefinitionOf<ScheduleIdRequest, ScheduleIdContainer> {
    static void Describe(TypeBuilder<ScheduleIdRequest>& type);

    /// The module's name.
    std::string ProductToken() const;
};

}  // namespace Praxim
