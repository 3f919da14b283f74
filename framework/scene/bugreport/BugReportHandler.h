#pragma once

#include <string>

#include "engine/platform/Key.h"
#include "engine/scene/Routine.h"
#include "framework/events/binding/Observable.h"
#include "framework/foundation/components/ObservableBehaviour.h"

namespace Praxim {

class InputField;
class RawImage;
class WebForm;
class WebRequest;

/// The view model of the bug-report panel: Left Control and its key open "BugReport" over a fresh screenshot; the
/// tester's message, contact address and the in-game log go as a form to the makers' mail service, and
/// "BugReportFeedback" then says whether it was sent.
class BugReportHandler final : public ObservableBehaviour {
public:
    static constexpr float FocusDelaySeconds = 1;

    static void Describe(TypeBuilder<BugReportHandler>& type);

    const std::string& UserInfo() const { return userInfo; }
    void SetUserInfo(std::string value) { userInfo.Set(std::move(value)); }
    /// The feedback panel's text: how the last report went.
    const std::string& FeedbackText() const { return feedbackText; }
    bool SendScreenshot() const { return sendScreeshot; }

    void ShowBugreport();
    void Close();
    void SendReport();
    void ToggleSendScreenshot(bool send) { sendScreeshot = send; }

    /// The form of a report: the screenshot if it goes, the log, the mailbox, the title and the text, in which what
    /// was typed is escaped, since the mail is HTML.
    WebForm BuildForm(const std::string& message, const std::string& contact) const;
    /// The last screenshot, as JPEG.
    const std::string& Screenshot() const { return pngImage; }

    Key bugreportKeyCode = Key::B;
    Ref<RawImage> screenShotImage;
    Ref<InputField> userMessage;
    Ref<InputField> mailInput;

private:
    void OnFirstFrame() override;
    void OnUpdate() override;

    Routine Opening();
    void CaptureScreenshot();
    void ReportSent(WebRequest& request);

    StringObservable userInfo{this, "UserInfo"};
    StringObservable feedbackText{this, "FeedbackText"};
    bool sendScreeshot = true;
    std::string pngImage;
};

}  // namespace Praxim
