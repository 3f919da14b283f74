#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

/// Self-service accounts for screens that register users: registration through the backend, and a new password or a
/// changed one through the older form-data server. Each operation ends in its callback, with whether it succeeded and
/// a text to show; a server that refuses or fails is a failure.
class UserHandler final : public Highlander<UserHandler> {
public:
    struct NewUser {
        std::string Name, Username, CountryCode, PhoneNumber, Mail, Department, Position;
    };
    using Callback = ActionOf<bool, const std::string&>;

    static constexpr int TimeoutSeconds = 15;

    static void Describe(TypeBuilder<UserHandler>& type);

    /// By phone number when there is one, else by e-mail address.
    void RegisterUser(const NewUser& user, Callback callback);
    /// Has the older server send a new password, by text message when a phone number is given.
    void ResetPassword(const std::string& email, const std::string& phoneNumber, Callback callback);
    /// For the user who is signed in.
    void UpdatePassword(const std::string& newPassword, const std::string& oldPassword, Callback callback);
};

}  // namespace Praxim
