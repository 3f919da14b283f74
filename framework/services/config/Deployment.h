#pragma once

#include <string>

#include "engine/core/Exceptions.h"

namespace Praxim {

/// A deployment setting that is needed has no value.
struct DeploymentException : Exception {
    using Exception::Exception;
};

/// Every address, key and token of the services that the application uses; docs/deployment.md describes them.
/// One that is not given is empty.
struct Deployment {
    using Setting = std::string Deployment::*;

    /// Read on first use from the file that `PRAXIM_DEPLOYMENT` names, or else from the resource "Config/Deployment".
    /// A file that cannot be read, and an address that is neither HTTPS nor loopback, are logged and count as not
    /// given.
    static const Deployment& Current();

    /// `Require(&Deployment::BackendUrl)`. Throws `DeploymentException`, which names the key, when it is empty.
    static const std::string& Require(Setting setting);

    /// Whether the backend runs on this machine.
    bool IsLocal() const;

    std::string BackendUrl, ReleaseCandidateBackendUrl, StagingBackendUrl;
    std::string ContentUrl;
    std::string LoginUrl, StagingLoginUrl;
    std::string IdentityLoginUrl, IdentityRedirectUrl;
    /// A customer's single sign-on service, above its "/mobile_backend/".
    std::string SingleSignOnUrl;
    /// The older form-data API.
    std::string LegacyApiUrl;
    std::string AnalyticsUrl, AnalyticsKey;
    std::string PrivacyPolicyUrl, WebsiteUrl;
    std::string ProbeUrl, PingAddress;
    std::string SupportEmail;
    std::string ApiToken;
    std::string CipherKey, CipherIv;
    std::string UserHashSalt;
    /// The makers' web service, whose mail route takes bug reports; its pages of users; where reports are mailed.
    std::string MakersUrl, MakersUserPagesUrl, BugReportEmail;
    /// Unlocks the developer console. Without it the console takes no command.
    std::string ConsoleUnlockCode;
};

}  // namespace Praxim
