/*
 * Keeps one link as engine state and answers lookups of named values from it, or from the launch
 * arguments while it is empty. Initialize must run before arriving links are picked up; its
 * listener stores one link and then leaves. WaitForDeeplink polls the same state.
 */
#include "framework/services/launch/CommandLineUtility.h"

#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "framework/foundation/execution/Execute.h"
#include "framework/services/launch/Deeplink.h"

namespace Praxim::CommandLineUtility {
namespace {

constexpr float CheckSeconds = 0.3f;
constexpr int CheckCount = 5;

struct CurrentLink {
    std::string text;
};

void OnReceivedDeeplink(std::string link) {
    UpdateCurrentDeeplink(std::move(link));
    Deeplink::Received().RemoveListener(&OnReceivedDeeplink);
}

void CheckDeeplink(const Promise& wait, int checksLeft) {
    Execute::Delayed(CheckSeconds, Detached([wait, checksLeft] {
                         if (checksLeft == 1 || !GetCurrentDeeplink().empty()) return wait.Resolve();
                         CheckDeeplink(wait, checksLeft - 1);
                     }));
}

}  // namespace

void Initialize() {
    Deeplink::Received().Subscribe(&OnReceivedDeeplink);
}

void UpdateCurrentDeeplink(std::string link) {
    Engine::Current().State<CurrentLink>().text = std::move(link);
}

std::string GetCurrentDeeplink() {
    return Engine::Current().State<CurrentLink>().text;
}

std::optional<std::string> TryGetArg(std::string_view name) {
    // A link hides the launch arguments entirely: a name it lacks gives nullopt, even if an
    // argument has it.
    if (const std::string link = GetCurrentDeeplink(); !link.empty()) return GetArgumentValue(link, name);
    for (const std::string& argument : Engine::Current().Options().arguments) {
        if (std::optional<std::string> value = GetArgumentValue(argument, name)) return value;
    }
    return std::nullopt;
}

std::optional<std::string> GetArgumentValue(std::string_view arguments, std::string_view name) {
    const std::string wanted = Strings::ToLowerAscii(name) + '=';
    for (const std::string_view pair : Strings::Split(arguments, '&')) {
        // Up to the first '=' only, or the end of a padded token could pass for a name.
        const std::string_view head = pair.substr(0, pair.find('=') + 1);
        // For "token=ab==" the head is "token=" and the value "ab==". Without an '=' the npos
        // above wraps to a length of 0, and the empty head matches no name.
        if (Strings::ToLowerAscii(head).ends_with(wanted)) return std::string(pair.substr(head.size()));
    }
    return std::nullopt;
}

std::string GetAndroidExtra(std::string_view) {
    return {};
}

Promise WaitForDeeplink() {
    const Promise wait;
    CheckDeeplink(wait, CheckCount);
    return wait;
}

}  // namespace Praxim::CommandLineUtility
