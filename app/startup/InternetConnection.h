#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "framework/events/relays/EngineEvents.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Ping;
class Texture;
class WebRequest;

/// Whether the device can reach the internet, asked by a HEAD request to the deployment's probe address every 30
/// seconds for the whole run. Only a 200 counts as online.
class InternetConnection final : public Highlander<InternetConnection> {
public:
    /// A download's outcome. An error status is no error here: its body is the text.
    struct WebResponse {
        /// Set only for a network failure.
        std::string Error;
        int64_t ResponseCode = 0;
        std::string Text;
        /// For a picture's download.
        std::shared_ptr<Texture> Image;
        bool IsError() const { return !Error.empty(); }
    };

    static void Describe(TypeBuilder<InternetConnection>& type);

    bool IsOnline() const { return isOnline; }
    IEngineEventOf<bool>& OnlineStateChanged() { return onlineStateChanged; }

    /// One test, of at most 2 seconds.
    void CheckInternetConnectionNow(ActionOf<bool> callback);
    void DownloadText(const std::string& url, ActionOf<const WebResponse&> callback);
    /// A body that is no picture is a network error.
    void DownloadImage(const std::string& url, ActionOf<const WebResponse&> callback);

private:
    static constexpr float CheckSeconds = 0.05f;

    void OnAwake() override;
    bool IsTransient() const override { return false; }
    Routine Test(ActionOf<bool> callback, float limitSeconds);
    Routine UpdateState(bool online);

    bool isOnline = false;
    EngineBoolEvent onlineStateChanged;
};

/// Answers one question at a time of whether the internet can be reached: by a ping to the deployment's address,
/// over a local network only.
class InternetChecker final : public Component {
public:
    static constexpr double TimeoutSeconds = 2;

    static void Describe(TypeBuilder<InternetChecker>& type);

    InternetChecker();
    ~InternetChecker() override;

    /// While a check runs, another calls nothing.
    void Ping(Action onSuccess, Action onFail);
    /// Ends the check without calling anything.
    void Cleenup();

private:
    void OnUpdate() override;

    std::unique_ptr<Praxim::Ping> _ping;
    double _pingStartTime = 0;
    Action _onSuccess, _onFail;
    bool _buzy = false;
};

}  // namespace Praxim
