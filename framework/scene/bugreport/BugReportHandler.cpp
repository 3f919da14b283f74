/*
 * Takes the bug report from key press to feedback panel. OnUpdate watches for the shortcut and
 * ShowBugreport starts a routine that stores a screenshot before the panel opens. SendReport then
 * reads the input fields, has BuildForm pack them with the stored picture and the log, and posts
 * the form. ReportSent receives the answer and turns it into the text of the feedback panel. The
 * picture is kept in pngImage between opening and sending, so a report carries the screen as it
 * was when the panel was called up.
 */
#include "framework/scene/bugreport/BugReportHandler.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Input.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/Texture.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/InputField.h"
#include "framework/backend/user/User.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Deployment.h"
#include "framework/services/diagnostics/ConsolePlusLive.h"
#include "framework/ui/panels/PanelSupervisor.h"

namespace Praxim {
namespace {

constexpr std::string_view ReportPanel = "BugReport";
constexpr std::string_view FeedbackPanel = "BugReportFeedback";
constexpr int JpegQuality = 85;

/// A text as it stands in HTML.
std::string Escaped(std::string_view text) {
    // One pass over the input, so the ampersands that the replacements bring in are not escaped
    // again: "a<b & c" becomes "a&lt;b &amp; c". Line breaks turn into <br>, because HTML would
    // otherwise fold them into spaces.
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        switch (character) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            case '\n': escaped += "<br>"; break;
            default: escaped += character;
        }
    }
    return escaped;
}

}  // namespace

void BugReportHandler::Describe(TypeBuilder<BugReportHandler>& type) {
    type.Base<ObservableBehaviour>()
        .Field("bugreportKeyCode", &BugReportHandler::bugreportKeyCode)
        .Field("screenShotImage", &BugReportHandler::screenShotImage)
        .Field("userMessage", &BugReportHandler::userMessage)
        .Field("mailInput", &BugReportHandler::mailInput)
        .Field("sendScreeshot", &BugReportHandler::sendScreeshot)
        .Property("UserInfo", &BugReportHandler::UserInfo, &BugReportHandler::SetUserInfo)
        .Property("FeedbackText", &BugReportHandler::FeedbackText)
        .Method("ShowBugreport", &BugReportHandler::ShowBugreport)
        .Method("Close", &BugReportHandler::Close)
        .Method("SendReport", &BugReportHandler::SendReport)
        .Method("ToggleSendScreenshot", &BugReportHandler::ToggleSendScreenshot);
}

// Gives the preview the proportions of the screen by deriving its width from its preferred height:
// a height of 270 on a 1920 x 1080 screen gives 270 * 1920 / 1080 = 480. Without a preferred
// height the layout is left as it is.
void BugReportHandler::OnFirstFrame() {
    if (!screenShotImage) return;
    const auto layout = screenShotImage->GetComponent<LayoutElement>();
    const Vector2 screen = CanvasSystem::Current().ScreenSize();
    if (layout && layout->PreferredHeight())
        layout->SetPreferredWidth(*layout->PreferredHeight() * screen.x / screen.y);
}

void BugReportHandler::OnUpdate() {
    const std::shared_ptr<Praxim::UserInfo> info = User::Info();
    // Set on each update, so the text follows a change of user without a separate event. With no
    // user it becomes an empty name and -1, that is " (-1)".
    SetUserInfo(fmt::format("{} ({})", info ? info->Username : std::string(), info ? User::Id() : -1));
    const Input& input = Input::Current();
    if (input.IsHeld(Key::LeftControl) && input.WentDown(bugreportKeyCode)) ShowBugreport();
}

void BugReportHandler::ShowBugreport() {
    StartRoutine(Opening());
}

// The order matters: the capture has to come before ShowPanel, and the message field gets the
// focus only after FocusDelaySeconds. The field is tested after the wait, just before it is used.
Routine BugReportHandler::Opening() {
    // The screenshot shows the finished frame, without the panel.
    co_await WaitForEndOfFrame();
    CaptureScreenshot();
    PanelSupervisor::ShowPanel(std::string(ReportPanel), nullptr);
    co_await WaitForSeconds(FocusDelaySeconds);
    if (userMessage) EventSystem::Current().Select(Ref<SceneObject>(&userMessage->Object()));
}

void BugReportHandler::CaptureScreenshot() {
    const std::optional<Bitmap> screen = CanvasSystem::Current().ReadScreen();
    if (!screen) {
        // Drops the picture of an earlier report, which BuildForm would otherwise attach to this
        // one.
        pngImage.clear();
        Logger::Warning("The screen cannot be read here: the bug report goes without a screenshot", this);
        return;
    }
    // Despite its name, pngImage holds JPEG data, which matches the file name and type that
    // BuildForm gives it. The preview is made from the bitmap itself and not from the compressed
    // data.
    pngImage = PictureFiles::EncodeJpeg(*screen, JpegQuality);
    if (screenShotImage) screenShotImage->SetTexture(std::make_shared<Texture>(*screen));
}

// Cancels the report: the typed message is discarded, while the contact address stays for the next
// time.
void BugReportHandler::Close() {
    PanelSupervisor::HidePanel(std::string(ReportPanel), nullptr);
    if (userMessage) userMessage->SetText("");
}

WebForm BugReportHandler::BuildForm(const std::string& message, const std::string& contact) const {
    const Deployment& deployment = Deployment::Current();
    WebForm form;
    // The picture goes along only if the user left it switched on and the last capture worked; an
    // empty pngImage means that there is none.
    if (sendScreeshot && !pngImage.empty()) form.AddFile("Screenshot", pngImage, "Screenshot.jpg", "image/jpeg");
    form.AddFile("Log", ConsolePlusLive::GetLogText(), "Log.txt", "text/plain; charset=utf-8");
    form.AddField("toAddress", deployment.BugReportEmail);
    form.AddField("mailTitle", "Bugreport: " + App::Info::ClientCompanyName() + " - " + App::Info::ModuleName());
    // The <br> and mailto parts are markup and stay outside Escaped; the inserted values pass
    // through it, so that a "<" in a message shows up as text.
    form.AddField("mailContent", Escaped(UserInfo()) + "<br><br>" + Escaped(message) +
                                     "<br><br> Contact address: mailto:" + Escaped(contact) + "<br><br> User: " +
                                     Escaped(deployment.MakersUserPagesUrl + std::to_string(User::Id())));
    return form;
}

void BugReportHandler::SendReport() {
    PanelSupervisor::HidePanel(std::string(ReportPanel), nullptr);
    const std::string message = userMessage ? userMessage->GetText() : std::string();
    const std::string contact = mailInput ? mailInput->GetText() : std::string();
    const std::string& service = Deployment::Current().MakersUrl;
    // With no service address there is nothing to post to, so this path does by itself what
    // ReportSent does after a request: set the feedback, clear the message and show the feedback
    // panel.
    if (service.empty()) {
        Logger::Warning("FAILED SENDING BUGREPORT no mail service is configured", this);
        feedbackText.Set("The report could not be sent: no mail service is configured.");
        if (userMessage) userMessage->SetText("");
        PanelSupervisor::ShowPanel(std::string(FeedbackPanel), nullptr);
        return;
    }
    const auto request = WebRequest::Post(service + "/api/mails", BuildForm(message, contact));
    // The message field is not cleared here but in ReportSent, once the outcome is known.
    request->Send({this, &BugReportHandler::ReportSent});
}

void BugReportHandler::ReportSent(WebRequest& request) {
    if (request.IsSuccess()) {
        Logger::Info("SUCCESS SENDING BUGREPORT " + request.Body(), this);
        feedbackText.Set("Thank you: the report has been sent.");
    } else {
        // A failure without an error text is reported by its status code, for example "status
        // 503".
        const std::string error =
            request.ErrorText().empty() ? fmt::format("status {}", request.StatusCode()) : request.ErrorText();
        Logger::Warning("FAILED SENDING BUGREPORT " + error, this);
        feedbackText.Set("The report could not be sent: " + error + ". Try again later.");
    }
    // Both outcomes end here, so the message field is emptied after a failure as well.
    if (userMessage) userMessage->SetText("");
    PanelSupervisor::ShowPanel(std::string(FeedbackPanel), nullptr);
}

}  // namespace Praxim
