#pragma once

#include "server/Call.h"

namespace Praxim::Server {

/// Signing in with a one-time code, registering by e-mail or phone, and resetting a password. The codes that it
/// "sends" go to the server's output and to `outbox.txt` in its data folder, where a person or a test reads them.
void AddSignIn(Site& site, const AddRoute& add);

/// The code grant of /oauth/token: an e-mail address with its `token`, or a phone number with its `code`.
Json SignInWithCode(const Call& call, const Json& body);

}  // namespace Praxim::Server
