/*
 * Registers the backend's classes and then plugs functions of the backend into `BackendLink`, an
 * object of the services folder. Services can so ask about the user and the content through the
 * link, while the includes run only from backend to services.
 */
#include "framework/backend/BackendModule.h"

#include "framework/backend/api/API.h"
#include "framework/backend/login/CountryCodeSelector.h"
#include "framework/backend/login/LoginFlowDownloaderViewModel.h"
#include "framework/backend/login/LoginFlowTwoFactorViewModel.h"
#include "framework/backend/login/LoginFlowUserPassViewModel.h"
#include "framework/backend/login/LoginRegisterUserViewModel.h"
#include "framework/backend/login/LoginScreenController.h"
#include "framework/backend/login/LoginScreenErrorMessageViewModel.h"
#include "framework/backend/login/LoginScreenViewModel.h"
#include "framework/backend/login/LoginStartupViewModel.h"
#include "framework/backend/login/OnboardingUserPrivacy.h"
#include "framework/backend/login/PrivacyPolicyViewModel.h"
#include "framework/backend/login/ResetPasswordViewModel.h"
#include "framework/backend/user/UrlSchemeHandler.h"
#include "framework/backend/user/UserAutoLogin.h"
#include "framework/backend/user/UserData.h"
#include "framework/services/config/BackendLink.h"

namespace Praxim {

void RegisterBackend(Engine&) {
    RegisterTypes<UrlSchemeHandler, UserAutoLogin, User::UserData>();
    RegisterTypes<LoginScreenController, LoginSchemeHandler, LoginStartupViewModel, LoginScreenErrorMessageViewModel,
                  LoginScreenViewModel, LoginFlowDownloaderViewModel, LoginFlowUserPassViewModel,
                  LoginFlowTwoFactorViewModel, LoginRegisterUserViewModel, RegistrationMethodCaseHandler,
                  PasswordSelectionViewModel, ResetPasswordViewModel, OnboardingUserPrivacy, PrivacyPolicyViewModel,
                  OnboardingUserAnonimityViewModel, CountryCodeSelector>();

    // The link gets the functions themselves and not their results, so what it tells follows a
    // later login or change of content server. A call of `DataUrl` through it works out the
    // address anew, and throws while the content source is local, because `RelativeDataRoot` has
    // no folder for that.
    BackendLink& link = BackendLink::Current();
    link.IsLoggedIn = &User::IsLoggedIn;
    link.UserHash = &User::Hash;
    link.DataUrl = &API::DataStore::DataUrl;
}

}  // namespace Praxim
