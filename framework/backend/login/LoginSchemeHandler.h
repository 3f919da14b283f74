#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/backend/login/LoginFlow.h"
#include "framework/ui/panels/ObservablePanel.h"

namespace Praxim {

/// A panel of the sign-in screen that takes the user through one family of flows to an access token.
class ErrorNotification;

class LoginSchemeHandler : public ObservablePanel {
public:
    static void Describe(TypeBuilder<LoginSchemeHandler>& type);

    /// Continues the attempt that is under way, or begins a new one.
    PromiseOf<LoginFlow::LoginCompletion> HandleScheme(LoginFlow::Type type);
    void CompleteScheme(LoginFlow::LoginCompletion completion);
    /// Rejects the attempt under way with `PromiseCancelledException`.
    void Abort();

    bool InProgress() const { return pending && pending->IsPending(); }
    bool CanHandleScheme(LoginFlow::Type type) const;

protected:
    LoginSchemeHandler() = default;

    virtual std::vector<LoginFlow::Type> HandledLoginFlows() const = 0;
    virtual void OnAwake() {}
    virtual void OnDestroyInternal() {}
    virtual void HandleLoginScheme(LoginFlow::Type type) = 0;

    /// Shows the text of a token on the message line, for that many seconds or, with none, until `ExpireErrors`.
    void PublishError(std::string_view token, float seconds = 0);
    /// Takes every error that this handler still shows off the message line.
    void ExpireErrors();

    /// A flow that gives way to another takes its errors with it.
    void HideInternal(bool instantly) override {
        ExpireErrors();
        ObservablePanel::HideInternal(instantly);
    }

private:
    void OnCreated() final { OnAwake(); }
    void OnDestroyed() final { OnDestroyInternal(); }

    std::optional<PromiseOf<LoginFlow::LoginCompletion>> pending;
    std::vector<std::shared_ptr<ErrorNotification>> publishedErrorNotifications;
};

}  // namespace Praxim
