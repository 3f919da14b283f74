#include "framework/backend/model/UserInfo.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim {

void UserInfo::Describe(TypeBuilder<UserInfo>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Id", &UserInfo::Id)
        .Field("AvatarImageUrl", &UserInfo::AvatarImageUrl, Json::Name{"image"})
        .Field("Department", &UserInfo::Department)
        .Field("Position", &UserInfo::Position)
        .Field("Username", &UserInfo::Username)
        .Field("FirstName", &UserInfo::FirstName)
        .Field("LastName", &UserInfo::LastName)
        .Field("Level", &UserInfo::Level)
        .Field("Locale", &UserInfo::Locale)
        .Field("IsAnonymous", &UserInfo::IsAnonymous, Json::Name{"anonymous"})
        .Field("Phone", &UserInfo::Phone)
        .Field("RequiredOnboardingSteps", &UserInfo::RequiredOnboardingSteps)
        .Field("LastLoginTime", &UserInfo::LastLoginTime);
}

std::string UserInfo::DisplayName(DisplayFormats format) const {
    switch (format) {
        case DisplayFormats::FirstLast: return FirstName + " " + LastName;
        case DisplayFormats::LastFirst: return LastName + ", " + FirstName;
        case DisplayFormats::FirstOnly: return FirstName;
        case DisplayFormats::LastOnly: return LastName;
        case DisplayFormats::Username: return Username;
    }
    throw ArgumentOutOfRangeException("The display format is not implemented");
}

}  // namespace Praxim
