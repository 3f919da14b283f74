#include "app/startup/InternetConnection.h"

#include "engine/core/Logger.h"
#include "engine/net/WebRequest.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"

namespace Praxim {
namespace {

constexpr float FirstLimitSeconds = 8;
constexpr float NowLimitSeconds = 2;
constexpr float RepeatSeconds = 30;

}  // namespace

void InternetConnection::Describe(TypeBuilder<InternetConnection>& type) {
    type.Base<ObservableBehaviour>();
}

void InternetConnection::OnAwake() {
    StartRoutine(Test(nullptr, FirstLimitSeconds));
}

void InternetConnection::CheckInternetConnectionNow(ActionOf<bool> callback) {
    StartRoutine(Test(std::move(callback), NowLimitSeconds));
}

Routine InternetConnection::Test(ActionOf<bool> callback, float limitSeconds) {
    const std::shared_ptr<WebRequest> probe = WebRequest::Head(Deployment::Require(&Deployment::ProbeUrl));
    probe->Send();
    // A count of checks rather than measured time, so that a slow frame does not end a test early.
    float waited = 0;
    while (!probe->IsDone() && waited <= limitSeconds) {
        co_await WaitForUnscaledSeconds(CheckSeconds);
        waited += CheckSeconds;
    }
    const bool online = probe->IsDone() && probe->ErrorText().empty() && probe->StatusCode() == 200;
    if (callback) callback(online);
    StartRoutine(UpdateState(online));
}

Routine InternetConnection::UpdateState(bool online) {
    if (online != isOnline) {
        App::LogAt(DebugLevel::Info, fmt::format("Set IsOnline -> {}", online ? "True" : "False"));
        isOnline = online;
        onlineStateChanged.Invoke(online);
    }
    co_await WaitForUnscaledSeconds(RepeatSeconds);
    StartRoutine(Test(nullptr, FirstLimitSeconds));
}

void InternetConnection::DownloadText(const std::string& url, ActionOf<const WebResponse&> callback) {
    WebRequest::Get(url)->Send(Detached([callback = std::move(callback)](WebRequest& request) {
        WebResponse response{.ResponseCode = request.StatusCode()};
        if (request.IsNetworkError()) {
            response.Error = request.ErrorText();
        } else {
            response.Text = request.Body();
        }
        callback(response);
    }));
}

}  // namespace Praxim
