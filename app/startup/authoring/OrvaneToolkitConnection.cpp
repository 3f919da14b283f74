/*
 * Runs the authoring tool's link on two threads that meet in two ring buffers. The network thread
 * passes each arriving piece to ReadCallback, which queues whole messages, and the HandleMessages
 * routine on the main thread takes them out and runs them. Replies wait in the second buffer until
 * SendMessages or the quit sends them. The flag `running` ties both sides together: it is set
 * before the server starts, and once cleared it ends the routines and any wait for room in the
 * receive buffer.
 */
#include "app/startup/authoring/OrvaneToolkitConnection.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/core/Unicode.h"
#include "engine/platform/Screen.h"
#include "framework/foundation/log/Log.h"
#include "framework/services/launch/CommandLineUtility.h"

namespace Praxim {
namespace {

/// What a log line shows of the text received so far.
std::string Excerpt(std::string_view text) {
    // The cut must not split a character. Bytes of the form 10xxxxxx continue one, so the cut
    // steps back to a first byte: if a character fills bytes 199 to 201, byte 200 continues it and
    // the cut moves to 199.
    constexpr size_t shown = 200;
    if (text.size() <= shown) return std::string(text);
    size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}… ({} bytes)", text.substr(0, cut), text.size());
}

// The whole argument must be a number: "80a" stops before its end, "-1" and an empty text do not
// parse as unsigned, and 70000 parses but exceeds 65535. Parsing into the wider type lets that
// last case be seen, where a cast alone would wrap it.
uint16_t ConfiguredPort() {
    const std::optional<std::string> argument = CommandLineUtility::TryGetArg("authoringPort");
    if (!argument) return OrvaneToolkitConnection::DefaultPort;
    unsigned port = 0;
    const auto [end, error] = std::from_chars(argument->data(), argument->data() + argument->size(), port);
    if (error != std::errc() || end != argument->data() + argument->size() || port > 65535) {
        throw ArgumentException("authoringPort is no port: " + *argument);
    }
    return static_cast<uint16_t>(port);
}

}  // namespace

void NetworkMessage::Describe(TypeBuilder<NetworkMessage>& type) {
    type.Field("Type", &NetworkMessage::Type).Field("Arguments", &NetworkMessage::Arguments);
}

namespace ToolkitFraming {

// Nothing is escaped here, so a field must hold neither ";" nor the delimiter if Parse is to give
// the same fields back.
std::string Frame(const std::vector<std::string>& fields) {
    return fmt::format("{}{}{}", Delimiter, fmt::join(fields, ";"), Delimiter);
}

// The delimiter is six bytes long. With "a;b" between two of them, the first stands at 0 and the
// last at 9: the loop skips the empty text before 0, takes bytes 6 to 8, and leaves one delimiter.
// If "c" and a delimiter arrive next, "c" comes out. Empty stretches between adjacent delimiters
// yield no message, so a tool may close one message and open the next with separate delimiters.
std::vector<std::string> TakeMessages(std::string& received) {
    const size_t first = received.find(Delimiter);
    if (first == std::string::npos) return {};
    const size_t last = received.rfind(Delimiter);
    // A single delimiter may open a message or close one; either way, more is to come.
    if (last == first) return {};
    std::vector<std::string> messages;
    size_t begin = 0;
    for (size_t at = first; at != std::string::npos && at <= last; at = received.find(Delimiter, begin)) {
        if (at > begin) messages.emplace_back(received, begin, at - begin);
        begin = at + Delimiter.size();
    }
    // The last delimiter may open the next message as well as close this one, so it stays, with what follows it.
    received = std::string(Delimiter) + received.substr(begin);
    return messages;
}

NetworkMessage Parse(std::string_view message) {
    const std::vector<std::string_view> fields = Strings::Split(message, ';');
    // Without a first field, `begin() + 1` below would point past the end.
    if (fields.empty()) return {};
    // "SetResolution;1280;720" gives the type "SetResolution" and the arguments "1280" and "720".
    return {.Type = std::string(fields.front()), .Arguments = {fields.begin() + 1, fields.end()}};
}

}  // namespace ToolkitFraming

void OrvaneToolkitConnection::Describe(TypeBuilder<OrvaneToolkitConnection>& type) {
    type.Base<ObservableBehaviour>().Field("stopQuit", &OrvaneToolkitConnection::stopQuit);
}

OrvaneToolkitConnection::OrvaneToolkitConnection() = default;

OrvaneToolkitConnection::~OrvaneToolkitConnection() {
    // The thread calls back into this object; it ends before the object does.
    listener.reset();
}

void OrvaneToolkitConnection::OnAwake() {
    sentQuitMessage = false;
    stopQuit = true;
    // Set before the server starts, because StartListening clears it on failure and the network
    // thread reads it when the receive buffer is full.
    running = true;
    StartListening();
    cleanedUp = false;
    // With no server, neither routine is started.
    if (!running) return;
    Log::Write(this, "Server Start");
    StartRoutine(HandleMessages());
    StartRoutine(SendMessages());
    if (Screen::Current().IsFullScreen()) Screen::Current().SetResolution(1600, 900, false);
}

void OrvaneToolkitConnection::OnOnDestroy() {
    StopServerAndListener();
}

void OrvaneToolkitConnection::OnQuit() {
    ApplicationWantsToQuit();
}

uint16_t OrvaneToolkitConnection::BoundPort() const {
    return listener && listener->IsRunning() ? listener->Port() : 0;
}

void OrvaneToolkitConnection::StartListening() {
    try {
        listener = std::make_unique<LoopbackServer>(
            ConfiguredPort(),
            LoopbackServer::Handlers{
                .Accepted = [this](int connection) { AcceptCallback(connection); },
                .Received = [this](int connection,
                                   std::string_view bytes) { return ReadCallback(states[connection], bytes); },
                .Closed = [this](int connection) { states.erase(connection); },
            });
        Logger::Info(fmt::format("Waiting for a connection on 127.0.0.1:{}...", listener->Port()));
    } catch (const Exception& failure) {
        Log::Write(this, std::string("The authoring link cannot listen: ") + failure.what(), LogKind::Error);
        running = false;
    }
}

void OrvaneToolkitConnection::AcceptCallback(int connection) {
    handler = connection;
    states[connection].workSocket = connection;
    Logger::Info("The authoring tool connected.");
}

std::optional<std::vector<std::string>> StateObject::Receive(std::string_view received) {
    sb.append(received);
    Logger::Info("END RECEIVE " + Excerpt(sb));
    std::vector<std::string> messages = ToolkitFraming::TakeMessages(sb);
    // Checked on whole messages, not on arriving pieces, since a piece may end in the middle of a
    // character.
    std::erase_if(messages, [](const std::string& message) {
        if (Unicode::IsValid(message)) return false;
        Logger::Warning("Dropped a message of the authoring tool that is not UTF-8.");
        return true;
    });
    // Measured after the whole messages are out, so a large burst of finished messages passes and
    // only the unfinished rest counts against the limit.
    if (sb.size() <= ToolkitFraming::MaxPendingBytes) return messages;
    Logger::Warning(
        fmt::format("Cut off the authoring tool, which sent {} bytes without ending a message.", sb.size()));
    sb.clear();
    return std::nullopt;
}

bool OrvaneToolkitConnection::ReadCallback(StateObject& state, std::string_view received) {
    std::optional<std::vector<std::string>> messages = state.Receive(received);
    if (!messages) return false;
    for (std::string& message : *messages) {
        Logger::Info(fmt::format("Add message {}", Excerpt(message)));
        // Holds up the network thread while all slots are full, until the main thread takes a
        // message. Clearing `running` ends the wait, and the connection is then given up.
        if (!receivedMessages.Enqueue(std::move(message), [this] { return running.load(); })) return false;
    }
    return true;
}

Routine OrvaneToolkitConnection::HandleMessages() {
    while (running) {
        // Empties the buffer in one go, then sleeps a tenth of a second, so messages that arrive
        // together need not wait a pause each.
        while (receivedMessages.Count() >= 1) {
            std::optional<std::string> message = receivedMessages.TryDequeue();
            if (!message) break;
            // One bad message must not end the routine, and with it the link.
            Guarded([&] { HandleMessage(*message); }, this);
        }
        co_await WaitForSeconds(0.1f);
    }
}

void OrvaneToolkitConnection::HandleMessage(const std::string& message) {
    Log::Write(this, "MESSAGE INVOKED " + Excerpt(message));
    const NetworkMessage parsed = ToolkitFraming::Parse(message);
    // Handled here and not passed on, so listeners of the event never see this command.
    if (parsed.Type == "SetResolution") return SetResolution(parsed);
    if (messageReceived.HasListeners()) messageReceived.Invoke(parsed);
}

void OrvaneToolkitConnection::SetResolution(const NetworkMessage& message) {
    // A missing argument, trailing text as in "1280px", or a number too large for an int all
    // become 0. That lies below `smallest`, so the single range check further down rejects them
    // too.
    const auto number = [&](size_t index) {
        int value = 0;
        if (index >= message.Arguments.size()) return 0;
        const std::string& text = message.Arguments[index];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() ? value : 0;
    };
    const int width = number(0);
    const int height = number(1);
    constexpr int smallest = 100;
    constexpr int largest = 16384;
    if (width < smallest || height < smallest || width > largest || height > largest) {
        Logger::Warning("SetResolution wants a width and a height in pixels, from 100 to 16384.");
        return;
    }
    Screen::Current().SetResolution(width, height, false);
}

Routine OrvaneToolkitConnection::SendMessages() {
    while (running) {
        while (std::optional<std::string> message = sendMessages.TryDequeue()) Send(*message);
        co_await WaitForSeconds(0.1f);
    }
}

void OrvaneToolkitConnection::SendMessageToClient(std::string message) {
    // The main thread fills and drains this buffer, so it cannot wait for room.
    if (!sendMessages.Enqueue(std::move(message), [] { return false; })) {
        Log::Write(this, "Dropped a message for the authoring tool: too many are waiting.", LogKind::Warning);
    }
}

void OrvaneToolkitConnection::Send(const std::string& message) {
    if (!listener) return;
    listener->Send(message, [](size_t sent, const std::string& failure) {
        if (failure.empty()) {
            Logger::Info(fmt::format("Sent {} bytes to client.", sent));
        } else {
            Logger::Warning("Sending to the authoring tool failed: " + failure);
        }
    });
}

// Also reached through OnQuit, and may run more than once: the flag lets "quit" be queued on the
// first call only. With `stopQuit` off, the link is left alone here and ends in OnOnDestroy.
bool OrvaneToolkitConnection::ApplicationWantsToQuit() {
    if (!stopQuit) return true;
    Log::Write(this, "Stop listening");
    if (!std::exchange(sentQuitMessage, true)) {
        Log::Write(this, "Send QUIT");
        SendMessageToClient("quit");
    } else {
        Log::Write(this, "ABORT SERVER AND CLOSE");
    }
    // The application goes now: what is queued leaves before the link ends.
    while (std::optional<std::string> message = sendMessages.TryDequeue()) Send(*message);
    if (!cleanedUp) {
        StopServerAndListener();
        cleanedUp = true;
    }
    return true;
}

// Repeated calls do nothing once the listener is gone, so quitting and then destroying the
// component is fine.
void OrvaneToolkitConnection::StopServerAndListener() {
    if (!listener) return;
    Log::Write(this, "Stop server and listener ");
    // Must come before Stop: the network thread may be waiting in ReadCallback for room that only
    // the main thread makes, and this ends that wait.
    running = false;
    listener->Stop();
    listener.reset();
    handler = -1;
    Log::Write(this, "Disconnected!");
}

}  // namespace Praxim
