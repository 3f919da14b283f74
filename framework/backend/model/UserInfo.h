#pragma once

#include <string>
#include <vector>

#include "engine/core/Dates.h"

namespace Praxim {

template <class T>
class TypeBuilder;

enum class DisplayFormats { FirstLast, LastFirst, FirstOnly, LastOnly, Username };

/// The backend's record of a user. What it does not have is empty.
struct UserInfo {
    static void Describe(TypeBuilder<UserInfo>& type);
    std::string DisplayName(DisplayFormats format) const;

    int Id = 0;
    std::string AvatarImageUrl;
    std::string Department;
    std::string Position;
    std::string Username;
    std::string FirstName;
    std::string LastName;
    int Level = 0;
    std::string Locale;
    bool IsAnonymous = false;
    std::string Phone;
    std::vector<std::string> RequiredOnboardingSteps;
    DateTime LastLoginTime;
};

}  // namespace Praxim
