/*
 * Two static functions build a prompt and publish it on the event bus, and the overlay, subscribed
 * in `OnInitialize`, queues each one and shows the front of the queue. `shown` is set from
 * `ShowNext` until the hide transition is over and marks the overlay as busy. A button stores its
 * answer and starts the hiding, and `OnHideComplete` resolves the prompt and moves on to the next.
 * The game's time is held from just before the showing until just before the answer goes out.
 */
#include "app/shell/overlays/Prompt.h"

#include "app/questions/QuestionsPage.h"
#include "app/shell/router/QuizGUI.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Time.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

/// A token shows its text; anything else shows as it stands.
std::string Localized(const std::string& text) {
    if (text.empty()) return text;
    return Texts::TryGet(text).value_or(text);
}

}  // namespace

PromiseOf<PromptAnswer> Prompt::ShowMessage(std::optional<std::string> title, std::optional<std::string> content,
                                            std::optional<std::string> okText) {
    Prompt prompt;
    prompt.Title = std::move(title);
    prompt.Content = std::move(content);
    // Passed on as it is, with no default: an absent text leaves the prompt without this button,
    // and `DeclineText` stays absent in either case.
    prompt.AcceptText = std::move(okText);
    return EventBus::Promise::Publish(std::move(prompt));
}

PromiseOf<PromptAnswer> Prompt::ShowPrompt(std::optional<std::string> title, std::optional<std::string> content,
                                           std::optional<std::string> acceptText,
                                           std::optional<std::string> declineText, PromptRisk risk) {
    Prompt prompt;
    prompt.Title = std::move(title);
    prompt.Content = std::move(content);
    prompt.AcceptText = acceptText ? std::move(acceptText) : Texts::Get("btn_accept");
    prompt.DeclineText = declineText ? std::move(declineText) : Texts::Get("btn_decline");
    prompt.Risk = risk;
    return EventBus::Promise::Publish(std::move(prompt));
}

void PromptOverlay::Describe(TypeBuilder<PromptOverlay>& type) {
    type.Base<OverlayPanel>()
        .Property("Title", &PromptOverlay::Title)
        .Property("Content", &PromptOverlay::Content)
        .Property("AcceptText", &PromptOverlay::AcceptText)
        .Property("DeclineText", &PromptOverlay::DeclineText)
        .Property("ShowTitle", &PromptOverlay::ShowTitle)
        .Property("ShowContent", &PromptOverlay::ShowContent)
        .Property("ShowAccept", &PromptOverlay::ShowAccept)
        .Property("ShowDecline", &PromptOverlay::ShowDecline)
        .Property("AcceptIsDestructive", &PromptOverlay::AcceptIsDestructive)
        .Method("Accept", &PromptOverlay::Accept)
        .Method("Decline", &PromptOverlay::Decline);
}

void PromptOverlay::OnInitialize() {
    EventBus::Subscribe(this, &PromptOverlay::Enqueue);
}

void PromptOverlay::Enqueue(Prompt& prompt) {
    // The queue shares ownership, because the prompt has to last beyond this call until its answer
    // is given.
    waiting.push_back(EventBus::Share(prompt));
    // While the last prompt is still fading out `shown` is set, so a newcomer in that moment waits
    // for `OnHideComplete`.
    if (!shown) ShowNext();
}

void PromptOverlay::ShowNext() {
    if (waiting.empty()) return;
    shown = std::move(waiting.front());
    waiting.pop_front();
    // A leftover answer would make `Answer` ignore both buttons of the new prompt.
    answer.reset();
    title.Set(Localized(shown->Title.value_or("")));
    content.Set(Localized(shown->Content.value_or("")));
    acceptText.Set(Localized(shown->AcceptText.value_or("")));
    declineText.Set(Localized(shown->DeclineText.value_or("")));
    // Presence decides, not length: a title of "" still shows its part, with nothing in it, while
    // an absent one hides it.
    showTitle.Set(shown->Title.has_value());
    showContent.Set(shown->Content.has_value());
    showAccept.Set(shown->AcceptText.has_value());
    showDecline.Set(shown->DeclineText.has_value());
    HoldTime();
    acceptIsDestructive.Set(shown->Risk == PromptRisk::Destructive);
    Show();
}

void PromptOverlay::Answer(PromptAnswer value) {
    // The first answer stands. A second tap during the hide transition finds `answer` set and
    // changes nothing.
    if (!shown || answer) return;
    // Stored before `Hide`, which calls `OnHide` at once; with no answer there, that would record
    // a `Decline`.
    answer = value;
    Hide();
}

void PromptOverlay::OnHide() {
    // Closed beside its buttons: the learner has turned it down.
    if (shown && !answer) answer = PromptAnswer::Decline;
}

void PromptOverlay::HoldTime() {
    // A second hold would save the 0 set by the first. With a scale of 1, `heldScale` would go
    // from 1 to 0 and the release would leave the game standing.
    if (heldScale || !QuizGUI::Exists()) return;
    const Ref<QuizPage> page = QuizGUI::Instance().CurrentPage();
    if (!page || !page.As<QuestionsPage>()) return;
    heldScale = Time::Scale();
    Time::SetScale(0);
}

void PromptOverlay::ReleaseTime() {
    // Taking the value out makes a second call do nothing, so both the end of a prompt and the
    // destruction of the overlay can call this.
    if (const auto scale = std::exchange(heldScale, std::nullopt)) Time::SetScale(*scale);
}

void PromptOverlay::OnHideComplete() {
    // The game goes on before whoever asked hears the answer, which may leave the question.
    ReleaseTime();
    // The local pointer keeps the prompt alive while it resolves, after the member has let go of
    // it.
    const auto prompt = std::exchange(shown, nullptr);
    const auto given = std::exchange(answer, std::nullopt);
    if (prompt && prompt->IsPending()) prompt->Resolve(given.value_or(PromptAnswer::Decline));
    ShowNext();
}

void PromptOverlay::OnDestroyed() {
    // The time scale is global and outlasts this object, so it has to be given back here if a
    // prompt is still open.
    ReleaseTime();
    // Nobody is left to ask: whoever waits hears no.
    if (shown && shown->IsPending()) shown->Resolve(PromptAnswer::Decline);
    for (const auto& prompt : waiting) {
        if (prompt->IsPending()) prompt->Resolve(PromptAnswer::Decline);
    }
    waiting.clear();
    shown = nullptr;
}

}  // namespace Praxim
