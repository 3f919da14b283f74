#include "framework/minigames/awards/UserFlags.h"

#include <fmt/format.h>

#include "framework/backend/user/User.h"
#include "framework/services/config/App.h"

namespace Praxim {

std::string UserFlags::Key(std::string_view group, std::string_view resourceId, std::string_view name) {
    return fmt::format("{}.{}.{}.{}.{}", group, App::Info::ClientCompanyName(), App::Info::ModuleName(), resourceId,
                       name);
}

bool UserFlags::Get(std::string_view group, std::string_view resourceId, std::string_view name) {
    return User::IsLoggedIn() && User::Data().GetBool(Key(group, resourceId, name), false);
}

void UserFlags::Set(std::string_view group, std::string_view resourceId, std::string_view name) {
    if (User::IsLoggedIn()) User::Data().SetBool(Key(group, resourceId, name), true);
}

int UserFlags::GetInt(std::string_view group, std::string_view resourceId, std::string_view name, int fallback) {
    return User::IsLoggedIn() ? User::Data().GetInt(Key(group, resourceId, name), fallback) : fallback;
}

void UserFlags::SetInt(std::string_view group, std::string_view resourceId, std::string_view name, int value) {
    if (User::IsLoggedIn()) User::Data().SetInt(Key(group, resourceId, name), value);
}

}  // namespace Praxim
