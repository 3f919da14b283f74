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

/// Where `DeeplinkReceiver` hands each link as the system gave it: unescaped, it is raised, or kept for the first
/// listener.
void OnDeeplink(std::string_view link);

/// Before the first scene: makes the receiver, and hands it the links that came as launch arguments, which is how a
/// link reaches the desktop.
void ReceiveLaunchArguments();

/// The link as it may be logged: the pairs with "token" in their names have no values.
std::string WithoutTokens(std::string_view link);

}  // namespace Deeplink

/// The platform's way in for links: one, on an object of its own that outlives scene loads. Links that arrive while it
/// has no handler are dropped.
class DeeplinkReceiver final : public Component {
public:
    static void Describe(TypeBuilder<DeeplinkReceiver>& type);

    /// Makes the receiver when there is none, and gives it the handler in the place of any before.
    static void Initialize(ActionOf<std::string> handler);
    /// The registered one, if any.
    static Ref<DeeplinkReceiver> Current();

    void OnDeeplink(const std::string& link);

private:
    void OnCreated() override;
    void OnDestroyed() override;

    ActionOf<std::string> deeplinkHandler;
};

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
