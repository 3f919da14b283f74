#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// The addresses that the application is opened with.
namespace Deeplink {

/// Raised with each link, unescaped. Those that come before anyone has listened go to the first who does, at once.
IEngineEventOf<std::string>& Received();

/// The platform's way in, for a link as the system gave it.
void OnDeeplink(std::string_view link);

/// On the desktop a link comes as a launch argument: this passes those on.
void ReceiveLaunchArguments();

/// The link as it may be logged: the pairs with "token" in their names have no values.
std::string WithoutTokens(std::string_view link);

}  // namespace Deeplink

/// Lets a scene listen for links.
class SimpleDeeplinkHandler final : public Component {
public:
    static void Describe(TypeBuilder<SimpleDeeplinkHandler>& type);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void DeeplinkOnReceived(const std::string& link);

    InterfacedEngineEventOf<std::string> deepLinkReceived;
};

}  // namespace Praxim
