/*
 * Exercises the binding between a view model, Profile, and the controls that markup ties to it.
 * Show builds a scene with a Profile at its root and the given markup beside it; a test then
 * changes observables and reads the controls, or works the controls and reads the Profile. Changes
 * travel from an observable through its property's name to the bindings, and back through the
 * property's setter where it has one. Later tests cover commands, cloned objects, markup that must
 * be refused and PropertyBinder used directly.
 */
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/events/binding/PropertyBinder.h"
#include "framework/events/binding/PropertyChangedExtensions.h"
#include "framework/events/commands/Command.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Contact { Unknown, Email, Phone };

// The view model the tests share. Bindings see the names given in Describe, not the C++ members:
// "title" is the observable itself, which markup fills with title.value, while "Title" is its text
// and has no setter.
struct Profile : ObservableBehaviour {
    static void Describe(TypeBuilder<Profile>& type) {
        type.Base<ObservableBehaviour>()
            .Field("title", &Profile::title)
            .Property("Title", [](Profile& self) { return self.title.Value(); })
            .Property("Stars", &Profile::Stars, &Profile::SetStars, ObservablePropertyAttribute{})
            .Property("Progress", [](Profile& self) { return self.Stars() / 4.0f; })
            .Property("Muted", &Profile::Muted, &Profile::SetMuted)
            .Property("Contact", [](Profile& self) { return self.contact.Value(); })
            .Property("Picture", [](Profile& self) { return self.picture.Value(); })
            .Property("SendCommand", [](Profile& self) -> ButtonCommand& { return self.send; })
            .Property("MuteCommand", [](Profile& self) -> ToggleCommand& { return self.mute; });
    }

    // The condition of send reads Stars, so a change of stars has to make the command announce
    // itself again. Without this a bound button would keep its first state.
    void OnCreated() override { send.RaiseOnChanged(stars); }
    int Stars() const { return stars; }
    void SetStars(int value) {
        // Counts refused values as well, so a test can tell a write that was turned down from one
        // that never came. With 9 the count rises and stars stays as it was.
        ++writes;
        if (value <= 4) stars.Set(value);
    }
    bool Muted() const { return muted; }
    void SetMuted(bool value) { muted.Set(value); }

    StringObservable title{this, "Title"};
    // The empty and the repeated name are deliberate input: a change of Stars must announce
    // Progress once.
    IntObservable stars{this, "Stars", 0, {"Progress", "", "Progress"}};
    BoolObservable muted{this, "Muted"};
    EnumObservable<Contact> contact{this, "Contact"};
    SpriteObservable picture{this, "Picture"};
    // Describe has no property of this name, which the observable has to report when it announces
    // a change.
    FloatObservable undescribed{this, "Misspelt"};
    ButtonCommand send{{this, [this] { ++sent; }}, {this, [this] { return Stars() > 0; }}};
    // The second argument is the state a bound toggle starts in. It does not touch muted, which
    // begins as false.
    ToggleCommand mute{{this, &Profile::SetMuted}, true};
    int writes = 0;
    int sent = 0;
};

// Does nothing itself; whether it was created tells if its object has been active.
struct Sleeper : Component {};

/// Holds each number back until it is told to let go.
struct Gate : ValueEventPlugin {
    bool IsTypeSupported(const Type& type) const override { return type == TypeOf<int>(); }
    void Receive(const Value& value, Setter setter) override {
        // Nothing is passed on here. The value and its setter are kept by copy until open is
        // called, and a newer value replaces one still held.
        open = Detached([=] { setter(value); });
    }
    Action open;
};

class BindingTest : public FrameworkTest {
protected:
    // The types must be registered before markup can name them.
    BindingTest() { RegisterTypes<Profile, Sleeper, Gate>(); }

    // Replaces root and profile, so references a test took from an earlier scene no longer belong
    // to the current one.
    void Show(const std::string& content) {
        root = Markup::Create(R"(<Object><Profile title.value="Ada"/>)" + content + "</Object>");
        profile = root->GetComponent<Profile>();
    }
    template <class T>
    T& Find(std::string_view path) {
        // The path must lead to an object that carries a T; neither step is checked.
        return *root->Find(path)->GetComponent<T>();
    }
    std::string TextOf(std::string_view path) { return Find<Text>(path).GetText(); }

    Ref<SceneObject> root;
    Ref<Profile> profile;
};

TEST_F(BindingTest, AnObservableAnnouncesChangesInOrder) {
    Show("");
    std::vector<std::string> heard;
    profile->PropertyChanged().AddListener({this, [&](EngineObject&, const PropertyChangedEventArgs& notice) {
                                                heard.push_back(notice.PropertyName + notice.Value.ToString());
                                            }});
    profile->stars.Subscribe({this, [&](int stars) { heard.push_back(std::to_string(stars)); }});
    EXPECT_TRUE(profile->stars.Set(2));
    EXPECT_FALSE(profile->stars.Set(2));
    EXPECT_FALSE(profile->contact.Set(static_cast<Contact>(7)));
    EXPECT_TRUE(profile->contact.Set(Contact::Phone));
    // Subscribing delivers the current 0 at once. Setting 2 then reaches the subscriber before the
    // property notice, and Progress follows as a dependent without a value. The repeated 2 and the
    // undefined enum value 7 add nothing. The exchange empties the list for the next part.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("0", "2", "Stars2", "Progress", "ContactPhone"));
    // Dependents keep the order in which they were first named, without blanks or repeats.
    profile->muted.DependentProperties("Progress", "", "Stars", "Progress").Set(true);
    EXPECT_THAT(heard, ElementsAre("MutedTrue", "Progress", "Stars"));

    EXPECT_TRUE(profile->undescribed.Set(NAN));
    // NaN is unequal to itself, so a plain comparison would report a change each time. Setting it
    // again must count as no change.
    EXPECT_FALSE(profile->undescribed.Set(NAN));
    EXPECT_EQ(log.Take("announces the property 'Misspelt'"), 1);
}

TEST_F(BindingTest, AListenerFollowsAComputedValueUntilReleased) {
    Show("");
    std::vector<int> heard;
    const auto listener = PropertyChangedExtensions::CreateListener(profile, &Profile::Stars);
    listener->SetChangeHandler({this, [&](int stars) { heard.push_back(stars); }});
    // Both title changes raise notices, but Stars still yields 0, so the handler is not called
    // again. It hears the 0 when it is set and the 1 that follows.
    profile->title.Set("Bo");
    profile->title.Set("Cy");
    profile->stars.Set(1);
    listener->Release();
    profile->stars.Set(2);
    EXPECT_THAT(heard, ElementsAre(0, 1));
}

TEST_F(BindingTest, TextsFollowTheirProperties) {
    Show(R"(<Object id="title"><Text text="{Title}"/></Object>
            <Object id="stars"><Text text="{Stars}"/></Object>
            <Object id="progress"><Text text="{Progress | {0:F1} done}"/></Object>
            <Object id="contact"><Text text="{Contact}"/></Object>
            <Object id="literal"><Text text="{0} of {1}"/></Object>)");
    // Shown before anything changes: a binding fills in the current value when it loads.
    EXPECT_EQ(TextOf("title"), "Ada");
    profile->stars.Set(2);
    profile->contact.Set(Contact::Email);
    EXPECT_EQ(TextOf("stars"), "2");
    // Two stars out of four give 0.5, which F1 writes with one decimal.
    EXPECT_EQ(TextOf("progress"), "0.5 done");
    EXPECT_EQ(TextOf("contact"), "Email");
    // Numbers in braces name no property, so the text stays as written and no warning is logged.
    EXPECT_EQ(TextOf("literal"), "{0} of {1}");
    EXPECT_THAT(log.Texts(LogKind::Warning), testing::IsEmpty());
}

TEST_F(BindingTest, ConditionsSwitchObjects) {
    // The flag is the expected state of a fresh Profile: not muted, titled "Ada", 0 stars, contact
    // Unknown. A bare name holds for a text that is not empty and a number that is not 0.
    for (const auto& [condition, before] : std::map<std::string, bool>{{"Muted", false},
                                                                       {"!Muted", true},
                                                                       {"Title", true},
                                                                       {"Stars", false},
                                                                       {"Stars >= 2", false},
                                                                       {"Stars &lt; 2", true},
                                                                       {"Stars != 2", true},
                                                                       {"Contact == Email", false},
                                                                       {"Contact != Email", true}}) {
        SCOPED_TRACE(condition);
        Show(R"(<Object id="it" active="{)" + condition + R"(}"><Sleeper/></Object>)");
        EXPECT_EQ(root->Find("it")->ActiveSelf(), before);
        // A component on an object that loads inactive must not be created yet.
        EXPECT_EQ(Find<Sleeper>("it").IsCreated(), before);
        // All four properties change in each round, and each condition reads one of them and has
        // to flip. "Stars != 2" holds at 0 and fails at 2.
        profile->muted.Set(true);
        profile->title.Set("");
        profile->stars.Set(2);
        profile->contact.Set(Contact::Email);
        EXPECT_EQ(root->Find("it")->ActiveSelf(), !before);
    }
}

TEST_F(BindingTest, AnObjectCanBeSwitchedByItsOwnViewModel) {
    root = Markup::Create(R"(<Object active="{Muted}"><Profile/></Object>)");
    EXPECT_FALSE(root->ActiveSelf());
    // The Profile sits on the very object it switches, so the binding has to hear it while that
    // object is inactive.
    root->GetComponent<Profile>()->SetMuted(true);
    EXPECT_TRUE(root->ActiveSelf());
}

TEST_F(BindingTest, AConditionChoosesAColour) {
    Show(R"(<Object id="star"><Image color="{Stars > 1 ? #FFF : #000}"/></Object>)");
    EXPECT_EQ(Find<Image>("star").GetColor(), Color::Black());
    // The condition moves from 0 > 1, which picks the second colour, to 2 > 1, which picks the
    // first.
    profile->stars.Set(2);
    EXPECT_EQ(Find<Image>("star").GetColor(), Color::White());
}

TEST_F(BindingTest, APluginDecidesWhenAValueShows) {
    Show(R"(<Object id="a"><Gate/><Text text="{Stars ~ @a}"/></Object>
            <Object id="b"><Gate/><Text text="{Stars ~ @b | {0:D2}}"/></Object>)");
    profile->stars.Set(3);
    // Neither the initial 0 nor the 3 has been let through yet.
    EXPECT_EQ(TextOf("a"), "");
    Find<Gate>("a").open();
    Find<Gate>("b").open();
    // Each text waits for the Gate on the object it names. The format is applied to the released
    // value, so D2 turns 3 into 03.
    EXPECT_EQ(TextOf("a") + " " + TextOf("b"), "3 03");
}

TEST_F(BindingTest, ControlsWriteBackOnlyWhatTheUserChanged) {
    Show(R"(<Object id="sound"><Toggle isOn="{!Muted}"/></Object>
            <Object id="stars"><Slider maxValue="10" value="{Stars}"/></Object>
            <Object id="progress"><Slider value="{Progress}"/></Object>)");
    EXPECT_TRUE(Find<Toggle>("sound").IsOn());
    // A negated binding is negated on the way back too: switching sound off sets Muted to true.
    Find<Toggle>("sound").SetIsOn(false);
    EXPECT_TRUE(profile->Muted());

    auto& slider = Find<Slider>("stars");
    profile->stars.Set(1);
    EXPECT_EQ(slider.GetValue(), 1);
    // Moving the slider from the view model must not come back as a write, or SetStars would run
    // for a change the user never made.
    EXPECT_EQ(profile->writes, 0);
    slider.SetValue(2.8f);
    // Stars is a whole number, so 2.8 arrives as 3. Progress follows as 3 / 4.
    EXPECT_EQ(profile->Stars(), 3);
    EXPECT_EQ(Find<Slider>("progress").GetValue(), 0.75f);

    // Within the slider's maximum of 10 but above the 4 that SetStars accepts. Stars stays 3, and
    // by the end of the step the slider shows that again.
    slider.SetValue(9);
    Step();
    EXPECT_EQ(slider.GetValue(), 3) << "the view model refused the value";
}

TEST_F(BindingTest, AccessorsResolveOnlyWhereThePropertyHasThem) {
    const Type& type = TypeOf<Profile>();
    PropertyBinder::Getter getter;
    PropertyBinder::Setter setter;
    EXPECT_THROW(PropertyBinder::TryResolveGetter(nullptr, getter), ArgumentNullException);
    // Title is described with a getter only. The call answers false instead of throwing, and logs
    // the reason.
    EXPECT_FALSE(PropertyBinder::TryResolveSetter(type.FindMember("Title"), setter, true));
    EXPECT_EQ(log.Take("Property Profile.Title has no setter"), 1);

    Show("");
    ASSERT_TRUE(PropertyBinder::TryResolveSetter(type.FindMember("Stars"), setter));
    ASSERT_TRUE(PropertyBinder::TryResolveGetter(type.FindMember("Stars"), getter));
    // The accessors come from the type alone, so the instance is handed over with each call.
    setter(*profile, 3);
    EXPECT_EQ(getter(*profile), Value(3));
}

TEST_F(BindingTest, CommandsRunOnlyWhenTheyCan) {
    Show(R"(<Object id="send"><Button onClick="{SendCommand}"/></Object>
            <Object id="hidden"><Button onClick="{SendCommand | hide}"/></Object>
            <Object id="mute"><Toggle onValueChanged="{MuteCommand}"/></Object>)");
    EXPECT_FALSE(Find<Button>("send").Interactable());
    EXPECT_EQ(Find<CanvasGroup>("hidden").Alpha(), 0);
    // Clicked while there are no stars, so the command must not run. The count of 1 further down
    // belongs to the later click.
    Find<Button>("hidden").Click();
    profile->stars.Set(1);
    EXPECT_EQ(Find<CanvasGroup>("hidden").Alpha(), 1);
    Find<Button>("send").Click();
    EXPECT_EQ(profile->sent, 1);

    auto& toggle = Find<Toggle>("mute");
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_FALSE(profile->Muted()) << "the initial state does not run the command";
    // The toggle starts on, so it must go off before switching it on is a change that runs the
    // command.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    EXPECT_TRUE(profile->Muted());

    // One of the two buttons bound to send is gone when the command is disabled; the other must
    // still be told.
    root->Find("hidden")->DestroyImmediate();
    profile->send.SetEnabled(false);
    EXPECT_FALSE(Find<Button>("send").Interactable());
    profile->DestroyImmediate();
    // No expectation follows: switching just has to get through after the view model is destroyed.
    toggle.SetIsOn(false);
}

TEST_F(BindingTest, CopiesBindToTheirOwnViewModelOrToTheSharedOne) {
    Show(R"(<Object id="label"><Text text="{Title}"/></Object>
            <Object id="row"><Profile title.value="Row"/>
              <Object id="own" active="{!Muted}"><Text text="{Title | {0}!}"/><Toggle isOn="{Muted}"/></Object>
            </Object>
            <Object id="named"><Text text="{@row.Title}"/></Object>)");
    // This copy has no Profile of its own and stays with the one at the root. The copied row
    // brings its own, and the bindings inside it must move over to that one.
    const Ref<SceneObject> label = root->Find("label")->Clone(root);
    const Ref<SceneObject> row = root->Find("row")->Clone(root);
    profile->title.Set("Shared");
    row->GetComponent<Profile>()->title.Set("Copy");
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Shared");
    EXPECT_EQ(row->GetComponentInChildren<Text>()->GetText(), "Copy!");
    // The original row keeps its title, and the text that names @row still reads the original, not
    // the copy.
    EXPECT_EQ(TextOf("row/own") + TextOf("named"), "Row!Row");

    row->GetComponentInChildren<Toggle>()->SetIsOn(true);
    // The copied toggle mutes the copied Profile, which hides the copy's inner object and leaves
    // the original's active.
    EXPECT_FALSE(row->Find("own")->ActiveSelf());
    EXPECT_TRUE(root->Find("row/own")->ActiveSelf());
}

TEST_F(BindingTest, ABindingThatCannotWorkFailsAtLoad) {
    for (const auto& [markup, error] : std::map<std::string, std::string>{
             {R"(<Text text="{Titel}"/>)", "No view model has a property 'Titel'. Looked in: Profile."},
             {R"(<Text text="{@nobody.Title}"/>)", "no id 'nobody'"},
             {R"(<Text text="{Title Stars}"/>)", "goes wrong at \"Stars\""},
             {R"(<Text text="{Title | {0} {1}}"/>)", ""},
             {R"(<Text text="{Picture}"/>)", "does not suit text"},
             {R"(<Text text="{!Muted}"/>)", "This is a flag"},
             {R"(<Image sprite="{Muted}"/>)", "does not suit sprite"},
             {R"(<Object active="{Picture}"/>)", "does not suit a condition"},
             {R"(<Object active="{Contact == Fax}"/>)", "no case 'Fax'"},
             {R"(<Button onClick="{Title}"/>)", "takes a command"},
             {R"(<Slider onValueChanged="{SendCommand}"/>)", "a button's onClick"}}) {
        // Show supplies a valid Profile, so the binding itself is what fails. The error must come
        // while the markup is loaded, not at a later change.
        EXPECT_THAT([&] { Show(markup); }, ThrowsMessage<MarkupException>(HasSubstr(error))) << markup;
    }
}

// The binder is spelled out in markup here, with the Profile's notices wired to its handler by
// hand as well.
TEST_F(BindingTest, ABinderWrittenInFullHearsEachChangeOnce) {
    root = Markup::Create(R"(<Object id="it">
        <Profile propertyChanged="@it.HandlePropertyChanged"/><Text/>
        <PropertyBinder bindingComponentContainer="@it" bindingComponentName="Profile" bindingPropertyName="Stars"
                        debugLevel="Verbose">
          <valueChangeEventMapper conversionTarget="String">
            <stringChangeEventHandler valueModification="On" formatString=" stars" onChanged="@it.text"/>
          </valueChangeEventMapper>
        </PropertyBinder></Object>)");
    profile = root->GetComponent<Profile>();
    const auto text = root->GetComponent<Text>();
    profile->stars.Set(2);
    EXPECT_EQ(text->GetText(), "2 stars");
    // The binder names the Profile as its source and is also wired to it, yet one change may be
    // handled only once.
    EXPECT_EQ(log.Take("Using event value: 2"), 1);

    root->GetComponent<PropertyBinder>()->SetEnabled(false);
    profile->stars.Set(3);
    EXPECT_EQ(text->GetText(), "2 stars");
    root->GetComponent<PropertyBinder>()->SetEnabled(true);
    // The change to 3 was missed while the binder was disabled. Enabling it must fetch the current
    // value without waiting for another change.
    EXPECT_EQ(text->GetText(), "3 stars");
}

TEST_F(BindingTest, ABinderFindsTheViewModelAboveIt) {
    Show("");
    const auto binder = SceneObject::Create("Child", root)->AddComponent<PropertyBinder>();
    ASSERT_TRUE(binder->SubscribeToFirstValidAncestor(false));
    // No property was named. The value goes to Stars, the one property that Describe marks with an
    // ObservablePropertyAttribute, and the conversion target follows its type.
    binder->SetValue(3);
    EXPECT_EQ(profile->Stars(), 3);
    EXPECT_EQ(binder->ChangeEventMapper().GetConversionTarget(), ConversionTarget::Integer);

    binder->Bind(*profile, "Progress");
    // Progress is computed and has no setter, so the write is logged and dropped instead of
    // throwing.
    binder->SetValue(1.0f);
    EXPECT_EQ(log.Take("Profile.Progress - Cannot set value: No public setter"), 1);
}

}  // namespace
}  // namespace Praxim
