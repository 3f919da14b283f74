/*
 * Fills in a small bug report form, sends it to a test server and checks the files that the server
 * keeps for the mail. The fixture supplies what a report is made of: a screen image, a line in the
 * log and the two input fields. Report leads the handler through opening, typing and sending, and
 * the tests then read the numbered mail folder beside the server's deployment file. The feedback
 * text is the signal that an answer has come.
 */
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Logger.h"
#include "engine/markup/Markup.h"
#include "engine/platform/Files.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "engine/ui/text/InputField.h"
#include "framework/scene/bugreport/BugReportHandler.h"
#include "framework/services/diagnostics/ConsolePlusLive.h"
#include "tests/support/ServerTest.h"

namespace Praxim {
namespace {

using testing::HasSubstr;
using testing::Not;

class BugReportTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // The screen as a test has it: no window draws it.
        CanvasSystem::Current().SetScreenReader(Detached([] { return Bitmap(16, 24, Color32(36, 71, 198)); }));
        Add<ConsolePlusLive>("LogWindow");
        handler = Add<BugReportHandler>("Reporting");
        // The handler gets a bare form: two input fields, each tied by id to the text object that
        // serves as its label.
        const auto form = Markup::Create(R"(<Object><Canvas/>
              <Object name="Message"><InputField label="@message"/><Object id="message"><Text/></Object></Object>
              <Object name="Contact"><InputField label="@contact"/><Object id="contact"><Text/></Object></Object>
            </Object>)");
        handler->userMessage = form->Find("Message")->GetComponent<InputField>();
        handler->mailInput = form->Find("Contact")->GetComponent<InputField>();
        // Logged after the ConsolePlusLive component is in place; the first test looks for this
        // line in the mail's Log.txt.
        Logger::Info("The dock door stuck at half way");
    }

    /// Opens the panel, types and sends, and waits for the answer.
    void Report(const std::string& message) {
        // A failed ASSERT in here leaves only this helper. The calling test runs on and fails in
        // its own checks as well.
        handler->ShowBugreport();
        // The screenshot is not there as soon as the panel opens. This wait also holds when the
        // sender leaves the picture out, so it is taken either way.
        ASSERT_TRUE(StepUntil([&] { return !handler->Screenshot().empty(); }));
        handler->userMessage->SetText(message);
        handler->mailInput->SetText("tester@example.com");
        // Kept from before sending, so that a change of the text marks the answer.
        const std::string before = handler->FeedbackText();
        handler->SendReport();
        ASSERT_TRUE(StepUntil([&] { return handler->FeedbackText() != before || !before.empty(); }));
        Step(3);
    }

    // Folders are numbered from 1 with four digits: Mail(1) is mails/0001.
    std::filesystem::path Mail(int number) const {
        return server.DeploymentFile().parent_path() / "mails" / fmt::format("{:04}", number);
    }

    Ref<BugReportHandler> handler;
};

TEST_F(BugReportTest, TheServerKeepsTheReportWithItsScreenshotAndLog) {
    // The message carries a tag and an ampersand so that escaping shows in the mail: "<b>" has to
    // arrive as "&lt;b&gt;".
    Report("The door <b>will not</b> open & the alarm sounds");
    EXPECT_EQ(handler->FeedbackText(), "Thank you: the report has been sent.");
    EXPECT_EQ(handler->userMessage->GetText(), "") << "the message goes once it is sent";
    ASSERT_TRUE(std::filesystem::exists(Mail(1) / "mail.json"));
    EXPECT_TRUE(std::filesystem::file_size(Mail(1) / "Screenshot.jpg") > 0);
    EXPECT_THAT(Files::Read(Mail(1) / "Log.txt"), HasSubstr("The dock door stuck at half way"));

    const auto mail = nlohmann::json::parse(Files::Read(Mail(1) / "mail.json"));
    EXPECT_EQ(mail["toAddress"], server.Setting("bugReportEmail"));
    const std::string content = mail["mailContent"];
    // The mail is HTML: what the tester typed stays text.
    EXPECT_THAT(content, HasSubstr("The door &lt;b&gt;will not&lt;/b&gt; open &amp; the alarm sounds"));
    EXPECT_THAT(content, Not(HasSubstr("<b>")));
    EXPECT_THAT(content, HasSubstr("Contact address: mailto:tester@example.com"));
}

TEST_F(BugReportTest, LeavesTheScreenshotOutWhenAskedAndSaysWhenSendingFailed) {
    handler->ToggleSendScreenshot(false);
    Report("second");
    ASSERT_TRUE(std::filesystem::exists(Mail(1) / "mail.json"));
    EXPECT_FALSE(std::filesystem::exists(Mail(1) / "Screenshot.jpg"));
    // Only the picture is left out; the log still goes along.
    EXPECT_TRUE(std::filesystem::exists(Mail(1) / "Log.txt"));

    // From here the server answers the mail request with an error, and the message that this logs
    // is expected.
    server.Fail("POST /makers/api/mails", Server::Fault::Error);
    log.Allow("FAILED SENDING BUGREPORT");
    handler->ShowBugreport();
    Step(2);
    handler->userMessage->SetText("third");
    handler->SendReport();
    // Waits for the failure text itself, since the thanks for the previous report may still be
    // standing there.
    ASSERT_TRUE(StepUntil([&] { return handler->FeedbackText().starts_with("The report could not be sent"); }));
    // The message is cleared after a failure just as after a success.
    EXPECT_EQ(handler->userMessage->GetText(), "");
    EXPECT_FALSE(std::filesystem::exists(Mail(2)));
}

}  // namespace
}  // namespace Praxim
