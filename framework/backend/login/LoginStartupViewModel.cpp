#include "framework/backend/login/LoginStartupViewModel.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeOf.h"
#include "engine/scene/SceneObject.h"
#include "framework/backend/login/LoginSchemeHandler.h"
#include "framework/backend/model/ProductInfo.h"

namespace Praxim {
namespace {

std::string NameOf(LoginFlow::Type type) {
    return Value(type).ToString();
}

}  // namespace

void LoginStartupViewModel::Describe(TypeBuilder<LoginStartupViewModel>& type) {
    type.Base<ObservablePanel>()
        .Field("overrideLoginScheme", &LoginStartupViewModel::overrideLoginScheme)
        .Field("loginFlowTypeOverride", &LoginStartupViewModel::loginFlowTypeOverride)
        .Field("currentLoginScheme", &LoginStartupViewModel::currentLoginScheme)
        .Property("CurrentLoginScheme", &LoginStartupViewModel::CurrentLoginScheme,
                  &LoginStartupViewModel::SetCurrentLoginScheme)
        .Property("IsCreateNewAccountButtonVisible", &LoginStartupViewModel::IsCreateNewAccountButtonVisible)
        .Property("StartRegisterNewUserFlow", &LoginStartupViewModel::StartRegisterNewUserFlow)
        .Property("AbortCurrentLoginFlow", &LoginStartupViewModel::AbortCurrentLoginFlow)
        .Method("SetCurrentLoginScheme", &LoginStartupViewModel::SetCurrentLoginScheme);
}

void LoginStartupViewModel::OnCreated() {
    for (const auto& handler : GetComponentsInChildren<LoginSchemeHandler>(Inactive::Include)) {
        if (handler) handler->Hide();
    }
    startRegisterNewUserFlowCommand.RaiseOnChanged(*this);
    abortCurrentLoginFlowCommand.RaiseOnChanged(*this);
    currentLoginScheme.Subscribe({this, &LoginStartupViewModel::OnSchemeChanged});
}

PromiseOf<std::string> LoginStartupViewModel::HandleLoginFlows(const ProductInfo& info) {
    Logger::Info("HandleLoginFlows()");
    accessTokenPromise = PromiseOf<std::string>();
    const auto answer = *accessTokenPromise;
    LoginFlow::Type scheme = loginFlowTypeOverride;
    if (overrideLoginScheme) {
        Logger::Info("Overriding login flow type: " + NameOf(scheme));
    } else {
        std::string flows = "Company Supported LoginFlows:\n";
        if (info.Company) {
            for (const std::string& flow : info.Company->SupportedLoginFlows) flows += flow + "\n";
        }
        Logger::Info(flows);
        scheme = LoginFlow::GetDefaultAuthenticationScheme(info);
    }
    defaultScheme = scheme;
    SetCurrentLoginScheme(scheme);
    Show();
    return answer;
}

void LoginStartupViewModel::OnSchemeChanged(const LoginFlow::Type& scheme) {
    if (currentSchemeHandler) currentSchemeHandler->Hide(true);
    currentSchemeHandler = nullptr;
    for (const auto& handler : GetComponentsInChildren<LoginSchemeHandler>(Inactive::Include)) {
        if (handler && handler->CanHandleScheme(scheme)) {
            currentSchemeHandler = handler;
            break;
        }
    }
    PromiseOf<LoginFlow::LoginCompletion> attempt;
    if (currentSchemeHandler) {
        Logger::Info("Handle Scheme: " + NameOf(scheme));
        attempt = currentSchemeHandler->HandleScheme(scheme);
    } else {
        attempt = PromiseOf<LoginFlow::LoginCompletion>::Rejected(
            PromiseCancelledException("No handler found for scheme " + NameOf(scheme)));
    }
    abortCurrentLoginFlowCommand.RaiseCanExecuteChanged();
    attempt
        .Then(this,
              [this](const LoginFlow::LoginCompletion& completion) {
                  Hide(true);
                  if (accessTokenPromise && accessTokenPromise->IsPending()) {
                      accessTokenPromise->Resolve(completion.AccessToken);
                  }
              })
        .Catch(this,
               [this](const Error&) {
                   if (currentSchemeHandler) currentSchemeHandler->Hide(true);
                   SetCurrentLoginScheme(defaultScheme);
               })
        .Done();
}

void LoginStartupViewModel::StartRegistration() {
    Logger::Info("StartRegisterUserFlow()");
    SetCurrentLoginScheme(LoginFlow::Type::RegisterWithEmail);
}

void LoginStartupViewModel::AbortFlow() {
    if (CanAbort()) currentSchemeHandler->Abort();
}

bool LoginStartupViewModel::CanAbort() const {
    return currentSchemeHandler && currentSchemeHandler->InProgress();
}

}  // namespace Praxim
