#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/overlays/OverlayPanel.h"
#include "framework/events/binding/Observable.h"
#include "framework/events/bus/PromiseEvent.h"

namespace Praxim {

enum class PromptAnswer { Accept, Decline };

/// Whether accepting loses something, as leaving a scenario or deleting does; then declining is the main button.
enum class PromptRisk { Safe, Destructive };

/// Asks the learner a question with one or two buttons. Texts may be tokens, which are shown localized; an absent text
/// hides its part. The answer comes once the prompt has gone.
class Prompt final : public EventBus::PromiseEventOf<PromptAnswer> {
public:
    /// One button.
    static PromiseOf<PromptAnswer> ShowMessage(std::optional<std::string> title, std::optional<std::string> content,
                                               std::optional<std::string> okText);
    /// Two buttons; an absent button text becomes "btn_accept" or "btn_decline".
    static PromiseOf<PromptAnswer> ShowPrompt(std::optional<std::string> title, std::optional<std::string> content,
                                              std::optional<std::string> acceptText = {},
                                              std::optional<std::string> declineText = {},
                                              PromptRisk risk = PromptRisk::Safe);

    std::optional<std::string> Title, Content, AcceptText, DeclineText;
    PromptRisk Risk = PromptRisk::Safe;
};

/// Shows the prompts of the bus, one after another: a prompt that arrives while another is open waits its turn. Closed
/// without a button, by a tap beside it, it answers `Decline`, so that whoever asked always hears. While it asks over a
/// question, the game's time stands still, so that the question loses nothing meanwhile.
class PromptOverlay final : public OverlayPanel {
public:
    static void Describe(TypeBuilder<PromptOverlay>& type);

    void Accept() { Answer(PromptAnswer::Accept); }
    void Decline() { Answer(PromptAnswer::Decline); }

    const std::string& Title() const { return title; }
    const std::string& Content() const { return content; }
    const std::string& AcceptText() const { return acceptText; }
    const std::string& DeclineText() const { return declineText; }
    bool ShowTitle() const { return showTitle; }
    bool ShowContent() const { return showContent; }
    bool ShowAccept() const { return showAccept; }
    bool ShowDecline() const { return showDecline; }
    bool AcceptIsDestructive() const { return acceptIsDestructive; }

private:
    void OnInitialize() override;
    void OnHide() override;
    void OnHideComplete() override;
    void OnDestroyed() override;

    void Enqueue(Prompt& prompt);
    void ShowNext();
    void Answer(PromptAnswer value);
    void HoldTime();
    void ReleaseTime();

    StringObservable title{this, "Title"};
    StringObservable content{this, "Content"};
    StringObservable acceptText{this, "AcceptText"};
    StringObservable declineText{this, "DeclineText"};
    BoolObservable showTitle{this, "ShowTitle"};
    BoolObservable showContent{this, "ShowContent"};
    BoolObservable showAccept{this, "ShowAccept"};
    BoolObservable showDecline{this, "ShowDecline"};
    BoolObservable acceptIsDestructive{this, "AcceptIsDestructive"};

    std::shared_ptr<Prompt> shown;
    std::optional<PromptAnswer> answer;
    std::deque<std::shared_ptr<Prompt>> waiting;
    /// The time scale from before the prompt held the game's time.
    std::optional<float> heldScale;
};

}  // namespace Praxim
