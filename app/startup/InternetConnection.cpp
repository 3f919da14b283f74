#include "app/startup/InternetConnection.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/net/Network.h"
#include "engine/net/Ping.h"
#include "engine/net/WebRequest.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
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

void InternetConnection::DownloadImage(const std::string& url, ActionOf<const WebResponse&> callback) {
    WebRequest::Get(url)->Send(Detached([callback = std::move(callback)](WebRequest& request) {
        WebResponse response{.ResponseCode = request.StatusCode()};
        if (request.IsNetworkError()) {
            response.Error = request.ErrorText();
        } else {
            try {
                response.Image = Texture::Decode(request.Body());
            } catch (const FormatException& notAPicture) {
                response.Error = notAPicture.what();
            }
        }
        callback(response);
    }));
}

void InternetChecker::Describe(TypeBuilder<InternetChecker>& type) {
    type.Base<Component>().Method("Cleenup", &InternetChecker::Cleenup);
}

InternetChecker::InternetChecker() = default;
InternetChecker::~InternetChecker() = default;

void InternetChecker::Ping(Action onSuccess, Action onFail) {
    if (_buzy) {
        Logger::Info("Busy...", this);
        return;
    }
    if (Network::CurrentReachability() != Reachability::Lan) {
        if (onFail) onFail();
        return;
    }
    _onSuccess = std::move(onSuccess);
    _onFail = std::move(onFail);
    _ping = std::make_unique<Praxim::Ping>(Deployment::Require(&Deployment::PingAddress));
    _pingStartTime = Time::Now();
    _buzy = true;
}

void InternetChecker::Cleenup() {
    _ping.reset();
    _onSuccess = nullptr;
    _onFail = nullptr;
    _buzy = false;
}

void InternetChecker::OnUpdate() {
    if (!_buzy || !_ping) return;
    Action answer;
    if (_ping->IsDone()) {
        answer = _ping->Time() < 0 ? _onFail : _onSuccess;
    } else if (Time::Now() - _pingStartTime >= TimeoutSeconds) {
        answer = _onFail;
    } else {
        return;
    }
    Cleenup();
    if (answer) answer();
}

}  // namespace Praxim
