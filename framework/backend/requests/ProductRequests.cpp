#include "framework/backend/requests/ProductRequests.h"

#include "framework/services/config/App.h"

namespace Praxim {

void ProductInfoRequest::Describe(TypeBuilder<ProductInfoRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/applications/current", HttpMethod::Get, TokenRequirement::ApiToken));
}

void UserStateRequest::Describe(TypeBuilder<UserStateRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/applications/current", HttpMethod::Get, TokenRequirement::AccessAndApi));
}

void ScheduleIdRequest::Describe(TypeBuilder<ScheduleIdRequest>& type) {
    type.Annotate(ApiRequestPathAttribute("/products/token/{token}", HttpMethod::Get, TokenRequirement::AccessAndApi))
        .Property("ProductToken", &ScheduleIdRequest::ProductToken, UrlSegmentParameterAttribute{"token"});
}

std::string ScheduleIdRequest::ProductToken() const {
    return App::Info::ModuleName();
}

}  // namespace Praxim
