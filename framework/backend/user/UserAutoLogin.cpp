/*
 * Starts one sign-in on the first frame and logs how it ended.
 */
#include "framework/backend/user/UserAutoLogin.h"

#include "engine/core/Logger.h"
#include "framework/backend/user/User.h"
#include "framework/services/launch/CommandLineUtility.h"

namespace Praxim {

void UserAutoLogin::Describe(TypeBuilder<UserAutoLogin>& type) {
    type.Base<Component>();
}

void UserAutoLogin::OnFirstFrame() {
    // With neither a field nor an argument the token is empty. `Initialize` rejects that, so it
    // ends in the warning below.
    User::Initialize(accessToken.empty() ? CommandLineUtility::TryGetArg("accessToken").value_or("") : accessToken)
        .Done([](const std::shared_ptr<User>& user) { Logger::Info("User logged in: " + user->Record().FirstName); },
              [](const Error& error) { Logger::Warning("Failed to log in user: " + error.Message()); });
}

}  // namespace Praxim
