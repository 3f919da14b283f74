/*
 * Carries links from the platform to whoever listens. A link enters through DeeplinkReceiver,
 * whose handler passes it to Deeplink::OnDeeplink; there it is unescaped and raised on a
 * LinkEvent, which queues it while no listener has ever been added. The receiver and the event
 * live in the current Engine's state. ReceiveLaunchArguments sets the handler before it passes on
 * the first link, since a receiver without one drops what it gets. SimpleDeeplinkHandler is a
 * listener for as long as it is enabled.
 */
#include "framework/services/launch/Deeplink.h"

#include <deque>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/net/Url.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {
namespace {

class LinkEvent final : public IEngineEventOf<std::string> {
public:
    void AddListener(ActionOf<std::string> listener) override {
        hasBeenHeard = true;
        event.AddListener(std::move(listener));
        // Each link leaves the queue before it is raised, so a listener that adds another one from
        // its callback does not cause the same link to be raised again.
        while (!deferred.empty()) {
            const std::string link = std::move(deferred.front());
            deferred.pop_front();
            event.Invoke(link);
        }
    }

    void RemoveListener(const ActionOf<std::string>& listener) override { event.RemoveListener(listener); }

    void Raise(std::string link) { hasBeenHeard ? event.Invoke(link) : deferred.push_back(std::move(link)); }

private:
    EngineEvent<std::string> event;
    std::deque<std::string> deferred;
    // Never goes back to false: once there has been a listener, links raised while nobody listens
    // are no longer queued.
    bool hasBeenHeard = false;
};

struct RegisteredReceiver {
    Ref<DeeplinkReceiver> self;
};

void ReceiveLink(const std::string& link) {
    Deeplink::OnDeeplink(link);
}

}  // namespace

IEngineEventOf<std::string>& Deeplink::Received() {
    return Engine::Current().State<LinkEvent>();
}

void Deeplink::OnDeeplink(std::string_view link) {
    Engine::Current().State<LinkEvent>().Raise(Url::Unescape(link));
}

void Deeplink::ReceiveLaunchArguments() {
    DeeplinkReceiver::Initialize(&ReceiveLink);
    for (const std::string& argument : Engine::Current().Options().arguments) {
        if (!Url::SchemeOf(argument).empty()) DeeplinkReceiver::Current()->OnDeeplink(argument);
    }
}

std::string Deeplink::WithoutTokens(std::string_view link) {
    std::vector<std::string_view> pairs = Strings::Split(link, '&');
    for (std::string_view& pair : pairs) {
        // The '=' is looked for from "token" on, so "accessToken=abc&env=dev" becomes
        // "accessToken=&env=dev". A pair without "token" starts the search at npos, finds nothing
        // and stays whole.
        const size_t equals = pair.find('=', Strings::ToLowerAscii(pair).find("token"));
        if (equals != pair.npos) pair = pair.substr(0, equals + 1);
    }
    return fmt::to_string(fmt::join(pairs, "&"));
}

void DeeplinkReceiver::Describe(TypeBuilder<DeeplinkReceiver>& type) {
    type.Base<Component>();
}

void DeeplinkReceiver::Initialize(ActionOf<std::string> handler) {
    if (!Current()) {
        const Ref<SceneObject> object = SceneObject::Create("[EngineDeeplinks]");
        object->KeepAcrossLoads();
        // OnCreated registers the new component, which is what lets Current() find it below.
        object->AddComponent<DeeplinkReceiver>();
    }
    Current()->deeplinkHandler = std::move(handler);
}

Ref<DeeplinkReceiver> DeeplinkReceiver::Current() {
    return Engine::Current().State<RegisteredReceiver>().self;
}

void DeeplinkReceiver::OnDeeplink(const std::string& link) {
    if (deeplinkHandler) deeplinkHandler(link);
}

void DeeplinkReceiver::OnCreated() {
    Ref<DeeplinkReceiver>& self = Engine::Current().State<RegisteredReceiver>().self;
    // A second receiver is not destroyed, only reported, renamed and left unregistered, so
    // Current() still gives the first.
    if (!self) {
        self = this;
        return;
    }
    Logger::Error("Duplicate instances of " + GetType().Name(), this);
    Object().SetName(Object().Name() + " (Duplicate)");
}

void DeeplinkReceiver::OnDestroyed() {
    deeplinkHandler = nullptr;
    Ref<DeeplinkReceiver>& self = Engine::Current().State<RegisteredReceiver>().self;
    // Destroying a duplicate must not unregister the receiver in use.
    if (self.Get() == this) self = nullptr;
}

void SimpleDeeplinkHandler::Describe(TypeBuilder<SimpleDeeplinkHandler>& type) {
    type.Base<Component>().Field("deepLinkReceived", &SimpleDeeplinkHandler::deepLinkReceived);
}

void SimpleDeeplinkHandler::OnEnabled() {
    Deeplink::Received().Subscribe({this, &SimpleDeeplinkHandler::DeeplinkOnReceived});
}

void SimpleDeeplinkHandler::OnDisabled() {
    Deeplink::Received().RemoveListener({this, &SimpleDeeplinkHandler::DeeplinkOnReceived});
}

void SimpleDeeplinkHandler::DeeplinkOnReceived(const std::string& link) {
    Logger::Info("Received Deeplink: " + Deeplink::WithoutTokens(link));
    deepLinkReceived.Invoke(Url::Unescape(link));
}

}  // namespace Praxim
