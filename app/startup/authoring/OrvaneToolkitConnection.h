#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/authoring/RingBuffer.h"
#include "engine/net/LoopbackServer.h"
#include "engine/scene/Routine.h"
#include "framework/foundation/components/Highlander.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"

namespace Praxim {

/// One command of the authoring tool: its first field, and the others in order.
struct NetworkMessage {
    static void Describe(TypeBuilder<NetworkMessage>& type);

    std::string Type;
    std::vector<std::string> Arguments;
};

using EngineNetworkMessageEvent = InterfacedEngineEventOf<const NetworkMessage&>;

/// How the tool's messages travel: each between two delimiters, its fields separated by ";".
namespace ToolkitFraming {

/// Three U+00A4 characters.
inline constexpr std::string_view Delimiter = "\xC2\xA4\xC2\xA4\xC2\xA4";
/// What one connection may hold back while a message is incomplete. A tool that sends more without closing a message
/// is cut off, so that nobody can make the application hold text without end.
inline constexpr size_t MaxPendingBytes = 64 * 1024;

/// The fields of one message, framed.
std::string Frame(const std::vector<std::string>& fields);
/// Takes the complete messages out of the text received so far, in order, and leaves in it what waits for more.
/// A message is complete once a delimiter follows it; the last delimiter and what follows it wait, so that however
/// the bytes were cut, the same messages come out.
std::vector<std::string> TakeMessages(std::string& received);
/// The message's fields: empty ones are kept.
NetworkMessage Parse(std::string_view message);

}  // namespace ToolkitFraming

/// What one accepted connection has received since its last complete messages.
struct StateObject {
    static constexpr int BufferSize = 1024;

    /// Appends what arrived, and takes out the messages that are now whole, dropping those that are not UTF-8.
    /// None when the connection holds back more than `MaxPendingBytes`, and must be closed.
    std::optional<std::vector<std::string>> Receive(std::string_view received);

    int workSocket = -1;
    std::string sb;
};

/// The authoring tool's link: a TCP server on the loopback address whose network thread cuts the tool's bytes into
/// messages and hands them to the main thread, which raises `MessageReceived` with each; the application's own messages
/// go back to the tool that connected last. It is made on the first access to the instance, and belongs to its scene.
class OrvaneToolkitConnection final : public Highlander<OrvaneToolkitConnection> {
public:
    /// The tool's port, unless the launch argument "authoringPort" names another; 0 takes any that is free.
    static constexpr uint16_t DefaultPort = 8001;
    static constexpr int MessageSlots = 32;

    static void Describe(TypeBuilder<OrvaneToolkitConnection>& type);

    OrvaneToolkitConnection();
    ~OrvaneToolkitConnection() override;

    /// Queues a message for the tool. One sent while no tool is connected is dropped.
    void SendMessageToClient(std::string message);
    IEngineEventOf<const NetworkMessage&>& MessageReceived() { return messageReceived; }

    /// Tells the tool that the application goes, and ends the link. The quit always goes ahead.
    bool ApplicationWantsToQuit();
    void StopServerAndListener();

    bool IsRunning() const { return running; }
    /// The port that the link listens on; 0 when it does not.
    uint16_t BoundPort() const;
    /// Messages that the network thread has handed over and the main thread has not yet taken.
    int PendingMessages() const { return receivedMessages.Count(); }

    /// The network thread's side, public for the fuzzer, which feeds it bytes as a socket would. Appends what arrived
    /// to the connection's text, and hands on each message once it is complete. Returns false when the connection
    /// must be closed, because it holds back too much.
    bool ReadCallback(StateObject& state, std::string_view received);
    /// The main thread's side: runs one message.
    void HandleMessage(const std::string& message);

protected:
    void OnAwake() override;
    void OnOnDestroy() override;
    void OnQuit() override;

private:
    void StartListening();
    void AcceptCallback(int connection);
    Routine HandleMessages();
    Routine SendMessages();
    void Send(const std::string& message);
    static void SetResolution(const NetworkMessage& message);

    bool stopQuit = true;
    std::atomic<bool> running = false;
    std::unique_ptr<LoopbackServer> listener;
    /// The connection accepted last, which replies go to.
    std::atomic<int> handler = -1;
    /// The network thread's, by connection.
    std::map<int, StateObject> states;
    RingBuffer<std::string> receivedMessages{MessageSlots};
    RingBuffer<std::string> sendMessages{MessageSlots};
    EngineNetworkMessageEvent messageReceived;
    bool sentQuitMessage = false;
    bool cleanedUp = false;
};

}  // namespace Praxim
