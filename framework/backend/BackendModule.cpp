#include "framework/backend/BackendModule.h"

#include "framework/backend/api/API.h"
#include "framework/backend/user/UrlSchemeHandler.h"
#include "framework/backend/user/UserAutoLogin.h"
#include "framework/backend/user/UserData.h"
#include "framework/services/config/BackendLink.h"

namespace Praxim {

void RegisterBackend(Engine&) {
    RegisterTypes<UrlSchemeHandler, UserAutoLogin, User::UserData>();

    BackendLink& link = BackendLink::Current();
    link.IsLoggedIn = &User::IsLoggedIn;
    link.UserHash = &User::Hash;
    link.DataUrl = &API::DataStore::DataUrl;
}

}  // namespace Praxim
