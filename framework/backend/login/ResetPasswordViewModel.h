#pragma once

#include <string>

#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// The two steps of a password reset: a code sent for a login, then a new password set with it. What happens is told
/// on the message line; `IsWaitingForCode` moves the screen to the second step, and `OnPasswordSet` ends it.
class ResetPasswordViewModel final : public ObservableBehaviour {
public:
    static constexpr int RequestTimeoutSeconds = 15;
    static constexpr int MinimumLoginLength = 4;

    static void Describe(TypeBuilder<ResetPasswordViewModel>& type);

    const std::string& ContactInfo() const { return contactInfo; }
    void SetContactInfo(std::string value) { contactInfo.Set(std::move(value)); }
    const std::string& PasswordResetCode() const { return passwordResetCode; }
    void SetPasswordResetCode(std::string value) { passwordResetCode.Set(std::move(value)); }
    const std::string& NewPassword() const { return newPassword; }
    void SetNewPassword(std::string value) { newPassword.Set(std::move(value)); }
    const std::string& NewPasswordRepeat() const { return newPasswordRepeat; }
    void SetNewPasswordRepeat(std::string value) { newPasswordRepeat.Set(std::move(value)); }
    bool IsWaitingForCode() const { return isWaitingForCode; }

    bool CanMakePasswordResetRequest() const;
    void MakePasswordResetRequest();
    bool CanSetNewPassword() const;
    void SetNewPassword();
    /// Back to the first step, with the login kept.
    void Restart();
    /// Shows the reset in place of the panel that it covers, and back.
    void Open();
    void Close();

private:
    StringObservable contactInfo{this, "ContactInfo", {}, {"CanMakePasswordResetRequest"}};
    StringObservable passwordResetCode{this, "PasswordResetCode", {}, {"CanSetNewPassword"}};
    StringObservable newPassword{this, "NewPassword", {}, {"CanSetNewPassword"}};
    StringObservable newPasswordRepeat{this, "NewPasswordRepeat", {}, {"CanSetNewPassword"}};
    BoolObservable isWaitingForCode{this, "IsWaitingForCode"};
    InterfacedEngineEvent onPasswordSet;
    Ref<SceneObject> coveredPanel;
};

}  // namespace Praxim
