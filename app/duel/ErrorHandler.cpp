/*
 * Reports a failure in a fixed order: the listeners hear of it first, then the log, and then a
 * prompt shows whose answer runs the caller's callback. The developer build option decides how
 * much of the error the title and the content reveal.
 */
#include "app/duel/ErrorHandler.h"

#include "app/shell/overlays/Prompt.h"
#include "engine/core/Logger.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/TypeOf.h"
#include "engine/scene/Engine.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

struct Listeners {
    ActionOf<const Error&> onException;
};

bool IsDevelopmentBuild() {
    return Engine::Current().Options().developerBuild;
}

}  // namespace

std::string_view NameOf(Codes code) {
    for (const auto& enumerator : TypeOf<Codes>().Enumerators()) {
        if (enumerator.number == static_cast<int64_t>(code)) return enumerator.name;
    }
    // A value that matches no reflected enumerator ends up here, so callers always get a usable
    // name.
    return "general_001";
}

namespace ErrorHandler {

ActionOf<const Error&>& OnException() {
    return Engine::Current().State<Listeners>().onException;
}

std::string GetTitle(Codes code) {
    const std::string name(NameOf(code));
    // For btl_020 a development build looks up "error_btl_020" and a release build
    // "error_default"; both titles end in " (error_btl_020)".
    const auto token = IsDevelopmentBuild() ? "error_" + name : std::string("error_default");
    return Texts::Get(token) + " (error_" + name + ")";
}

std::string GetContent(const Error& exception) {
    return IsDevelopmentBuild() ? exception.Message() : std::string();
}

std::string HandleGeneralExceptions(const Error& exception) {
    return GetContent(exception);
}

void Handle(Codes code, const Error& exception, Action onClose) {
    if (const auto& listeners = OnException()) listeners(exception);
    const auto title = GetTitle(code);
    // The log gets the full message in release builds too, where the prompt leaves it out.
    Logger::Error(title + "\n" + exception.Message());
    const auto content = GetContent(exception);
    Prompt::ShowMessage(title, content.empty() ? std::nullopt : std::optional(content), Texts::Get("btn_ok"))
        .Then(Detached([onClose](PromptAnswer) {
            if (onClose) onClose();
        }))
        .Done();
}

}  // namespace ErrorHandler
}  // namespace Praxim
