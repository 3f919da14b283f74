#pragma once

#include <string>
#include <vector>

#include "framework/backend/api/ApiRequestDefinition.h"
#include "framework/backend/api/ResponseHelper.h"

namespace Praxim {

/// Records that the signed-in user has accepted the privacy policy.
struct UserOnboardPrivacyRequest : ApiRequestDefinitionOf<UserOnboardPrivacyRequest, ResponseHelper::Default> {
    static void Describe(TypeBuilder<UserOnboardPrivacyRequest>& type);

    std::string UserId;
    bool HasAcceptedPrivacyPolicy = false;
};

/// Records whether the signed-in user is shown anonymously to colleagues.
struct UserOnboardAnonymityRequest : ApiRequestDefinitionOf<UserOnboardAnonymityRequest, ResponseHelper::Default> {
    static void Describe(TypeBuilder<UserOnboardAnonymityRequest>& type);

    std::string UserId;
    bool DesiresAnonymity = false;
};

/// The content resource "DepartmentsAndPositions": what a learner can choose from, in display order.
struct DepartmentsAndPositions {
    static void Describe(TypeBuilder<DepartmentsAndPositions>& type);

    std::vector<std::string> Departments;
    std::vector<std::string> Positions;
};

struct PositionAndDepartment {
    static void Describe(TypeBuilder<PositionAndDepartment>& type);

    std::string Position;
    std::string Department;
};

}  // namespace Praxim
