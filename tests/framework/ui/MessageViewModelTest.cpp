/*
 * Tests a message box's view model: the arrow stem it creates for itself, its binding to an object
 * in the world, and the notices it sends when its texts change. The stem is made once and then
 * shared by the calls that switch, bind and move it.
 */
#include <string>
#include <vector>

#include "engine/markup/Markup.h"
#include "framework/styling/graphics/TooltipStem.h"
#include "framework/ui/world/BindUIElementToWorldObject.h"
#include "framework/ui/world/MessageViewModel.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

class MessageViewModelTest : public FrameworkTest {};

TEST_F(MessageViewModelTest, TheStemIsMadeOnFirstUseAndSwitchedAtOnce) {
    const auto box =
        Markup::Create("<Object name='Hint'><Canvas/><Object name='Message'><MessageViewModel/></Object></Object>");
    const auto message = box->Find("Message")->GetComponent<MessageViewModel>();
    // Even switching the arrow off creates the stem, as a child named after the message, with its
    // component disabled.
    message->SetTooltipArrowActive(false);
    const auto stem = box->Find("Message/Message-TooltipStem");
    ASSERT_TRUE(stem);
    EXPECT_FALSE(stem->GetComponent<TooltipStem>()->Enabled());
    EXPECT_EQ(stem->GetComponent<TooltipStem>()->StemSource(), &message->GetRectTransform());

    const auto forklift = SceneObject::Create("Forklift");
    message->SetWorldObjectBinding(forklift, true);
    // The binding sits on the stem's object, not on the message.
    EXPECT_EQ(message->BindToWorldObject()->Object().Name(), "Message-TooltipStem");
    EXPECT_TRUE(message->BindToWorldObject()->DontObscureObject());
    message->SetTooltipArrowPosition({12, -30});
    EXPECT_EQ(stem->GetRectTransform().AnchoredPosition(), Vector2(12, -30));
    EXPECT_EQ(box->Find("Message")->ChildCount(), 1) << "one stem, kept";
}

TEST_F(MessageViewModelTest, TheSameTitleTwiceIsToldOnce) {
    const auto message = Add<MessageViewModel>("Message");
    std::vector<std::string> told;
    message->PropertyChanged().AddListener(
        {this, [&](EngineObject&, const PropertyChangedEventArgs& notice) { told.push_back(notice.PropertyName); }});
    message->SetTitle("Mind the spill");
    message->SetTitle("Mind the spill");
    message->SetBody("It is by aisle two.");
    // The repeated title equals the present one and sends nothing, so two notices remain from
    // three calls.
    EXPECT_EQ(told, (std::vector<std::string>{"Title", "Body"}));
    // On this bare message the question throws instead of answering false.
    EXPECT_THROW(message->IsBeingShown(), InvalidOperationException);
}

}  // namespace
}  // namespace Praxim
