#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "framework/events/relays/EngineEvents.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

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
        bool IsError() const { return !Error.empty(); }
    };

    static void Describe(TypeBuilder<InternetConnection>& type);

    bool IsOnline() const { return isOnline; }
    IEngineEventOf<bool>& OnlineStateChanged() { return onlineStateChanged; }

    /// One test, of at most 2 seconds.
    void CheckInternetConnectionNow(ActionOf<bool> callback);
    void DownloadText(const std::string& url, ActionOf<const WebResponse&> callback);

private:
    static constexpr float CheckSeconds = 0.05f;

    void OnAwake() override;
    bool IsTransient() const override { return false; }
    Routine Test(ActionOf<bool> callback, float limitSeconds);
    Routine UpdateState(bool online);

    bool isOnline = false;
    EngineBoolEvent onlineStateChanged;
};

}  // namespace Praxim
