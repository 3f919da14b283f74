/*
 * Checks how theme names turn into colours and sizes, and how these reach the widgets of a scene.
 * Tests that need widgets build them from markup with Show, change the theme or send pointer
 * input, then read colours and font sizes back from the components. A theme handed to UseTheme is
 * the one that later lookups and the themers in the scene follow. Tests of presses step the clock
 * by 0.2 seconds before they read the colour. Refusals and fallbacks are checked by taking their
 * message from the log.
 */
#include <memory>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/Framework.h"
#include "framework/styling/graphics/UIGradient.h"
#include "framework/ui/theme/InteractionColorizers.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/theme/ThemeProvider.h"
#include "framework/ui/theme/ThemeSelectors.h"
#include "framework/ui/theme/Themers.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {

namespace {

constexpr Color Primary = Color::FromBytes(0x24, 0x47, 0xC6);
constexpr Color Red{1, 0, 0};
constexpr Color Blue{0, 0, 1};

class ThemeTest : public ScreenTest {
protected:
    ThemeTest() : ScreenTest(&RegisterFramework) {}
};

TEST_F(ThemeTest, NamesAreFoundWhateverTheirSpacesAndCaseButOnlyInTheirKind) {
    EXPECT_EQ(ThemeProvider::GetColor("primarycolor"), Primary);
    EXPECT_EQ(ThemeProvider::GetColor("PRIMARY  COLOR"), Primary);
    EXPECT_EQ(ThemeProvider::GetColor("Card"), Color::White());
    EXPECT_EQ(ThemeProvider::GetInt("Title"), 66);
    // A hyphen is not skipped as a space is, and "Title" names an integer, so both end at the
    // clear colour that an unknown name gives, as the empty name does.
    for (const char* name : {"primary-color", "Title", ""}) EXPECT_EQ(ThemeProvider::GetColor(name), Color::Clear());
    // Seven lookups ran without a theme chosen by the test, and the fallback to the default one
    // was logged once.
    EXPECT_EQ(log.Take("Using DefaultTheme"), 1);
}

TEST_F(ThemeTest, ThemersFollowTheThemeAndLeaveAloneWhatItDoesNotName) {
    Show(R"(
      <Object name="Label"><Text/><GraphicThemer style="Primary Color"/><TextSizeThemer style="Title"/></Object>
      <Object name="Gone"><Image/><GraphicThemer style="Primary Color"/></Object>
      <Object name="Button"><Button/><SelectableThemer colors.pressedColor="Primary Color" colors.normalColor="Unknown"/></Object>
      <Object><ThemeProvider/></Object>)");
    EXPECT_EQ(Get<Text>("Label")->GetColor(), Primary);
    EXPECT_EQ(Get<Text>("Label")->FontSize(), 66);

    // This themer goes before the theme changes, so the refresh below must cope with one that has
    // left the scene.
    Scenes::Find("Gone")->DestroyImmediate();
    const auto other = std::make_shared<ThemeAsset>();
    other->DefaultColors.PrimaryColor.Value = Red;
    // The custom colour shares its name with a built-in one. The built-in one wins, which is why
    // the label turns red and not blue.
    other->CustomColors.push_back({"Primary Color", Blue});
    ThemeProvider::UseTheme(other);
    EXPECT_EQ(Get<Text>("Label")->GetColor(), Red);
    // Only Pressed departs from the default block: "Unknown" matched nothing, so the normal colour
    // kept its value.
    EXPECT_EQ(Get<Button>("Button")->Colors(), ColorBlock{.Pressed = Red});
}

TEST_F(ThemeTest, AnElementTakesItsTypesColourAtItsBrightness) {
    Show(R"(
      <Object><Theme><elements><ElementTypeTheme type="StarColor" color="#F00"/></elements></Theme></Object>
      <Object name="Plain"><Image/><ThemedElement themeType="StarColor" brightness="Light" alpha="0.5"/></Object>
      <Object name="Graded"><Image/><UIGradient/><ThemedElement themeType="StarColor" brightness="Light"/></Object>
      <Object name="Lightest"><Image/><UIGradient/><ThemedElement themeType="StarColor" brightness="Lightest"/></Object>)");
    // Light adds 0.2 to each channel of #F00, so (1, 0, 0) becomes (1.2, 0.2, 0.2). The channels
    // are not clamped to 1, and alpha comes from the attribute.
    EXPECT_EQ(Get<Image>("Plain")->GetColor(), Color(1.2f, 0.2f, 0.2f, 0.5f));
    EXPECT_EQ(Get<UIGradient>("Graded")->Color1(), Color(1.2f, 0.2f, 0.2f));
    // A gradient runs from the element's own brightness to the next lighter step, here 0.4 above
    // the base colour.
    EXPECT_EQ(Get<UIGradient>("Graded")->Color2(), Color(1.4f, 0.4f, 0.4f));
    // There is no step lighter than the lightest: that is refused, and the gradient keeps its colours.
    EXPECT_EQ(log.Take("ArgumentOutOfRangeException: brightness"), 1);
    EXPECT_EQ(Get<UIGradient>("Lightest")->Color1(), Color::White());
    EXPECT_EQ(Get<UIGradient>("Lightest")->Color2(), Color::White());
}

// Takes a colour through IColor without being a graphic, to show that a GraphicThemer reaches such
// components too.
class Colored final : public Component, public IColor {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    Color color;
};

// Counts the refreshes it is sent. InstanceId forwards to the scene element's own, so the themer
// interface and the component report the same identity.
class Counted final : public Component, public IElementThemer {
public:
    int64_t InstanceId() const override { return SceneElement::InstanceId(); }
    void RefreshTheme() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(ThemeTest, SelectorsNameElementsOfTheirOwnKindAndBuiltInOnesComeFirst) {
    const auto theme = std::make_shared<ThemeAsset>();
    theme->CustomColors.push_back({"Text Color", Red});
    theme->CustomColors.push_back({"Title", Blue});
    ThemeProvider::UseTheme(theme);
    ThemeColorSelector color;
    ThemeIntegerSelector integer;
    // Each row holds a name, the colour it should give and the integer it should give. "Title" is
    // found in both kinds, as the custom blue and as the built-in 32. The first row spells out the
    // tuple so that the braced ones take its type.
    for (const auto& [name, expected, size] : {std::tuple("text color", theme->DefaultColors.TextColor.Value, 0),
                                               {"Title", Blue, 32},
                                               {"", Color::Clear(), 0},
                                               {"Small", Color::Clear(), 8},
                                               {"Text-Color", Color::Clear(), 0}}) {
        color.SetElementName(name);
        integer.SetElementName(name);
        EXPECT_EQ(color.GetColor(), expected) << name;
        EXPECT_EQ(integer.GetInt(), size) << name;
    }
    // The elements run built-in colours, custom ones, built-in integers, custom ones.
    const auto elements = theme->Elements();
    // The two custom colours sit at 10 and 11, after ten built-in ones, and the integers start at
    // 12, which leaves five of them.
    ASSERT_EQ(elements.size(), 17u);
    EXPECT_EQ(elements[3]->Name, "Header Color");
    EXPECT_EQ(elements[12]->Name, "Title");
    EXPECT_TRUE(elements[12]->IsDefault && !elements[11]->IsDefault);
    // Two elements are called Title. A lookup that names no kind returns the first in the order
    // above, the custom colour.
    EXPECT_EQ(ThemeProvider::Instance().GetThemeElement("title"), elements[11]);
    EXPECT_TRUE(ThemeElement::Validation::IsNameDefaultName("Banner Text Color"));
    // Unlike the lookups, this check minds case. "Card" fails it too, although the default theme
    // has a colour of that name.
    EXPECT_FALSE(ThemeElement::Validation::IsNameDefaultName("banner text color"));
    EXPECT_FALSE(ThemeElement::Validation::IsNameDefaultName("Card"));
    // GetDefaultValue is not what a new theme holds: the title size answers 16 here, while "Title"
    // gave 32 above.
    EXPECT_EQ(theme->DefaultColors.PrimaryColor.GetDefaultValue(), Color::White());
    EXPECT_EQ(theme->DefaultIntegers.TextTitleSize.GetDefaultValue(), 16);
}

TEST_F(ThemeTest, ThemersTouchOnlyWhatDiffersAndARegisteredOneIsRefreshedOnce) {
    Show(R"(
      <Object><ThemeProvider/></Object>
      <Object name="Both"><Image/><GraphicThemer style="Primary Color"/></Object>
      <Object name="Rich"><RichText fontSize="66.0005"/><TextSizeThemer style="Title"/></Object>
      <Object name="Button"><Button/><SelectableThemer colors.pressedColor="Primary Color"/></Object>
      <Object name="Counted"/>)");
    const auto both = Scenes::Find("Both");
    // Added once the scene is up, so the forced refresh is what colours it. The themer serves both
    // this component and the image beside it.
    const auto colored = both->AddComponent<Colored>();
    ThemeProvider::Instance().ForceRefreshTheme();
    EXPECT_EQ(colored->color, Primary);
    EXPECT_EQ(Get<Image>("Both")->GetColor(), Primary);
    // The size is 0.0005 away from the theme's 66, which counts as equal, so the themer leaves it
    // unwritten.
    EXPECT_FLOAT_EQ(Get<RichText>("Rich")->FontSize(), 66.0005f);

    const auto counted = Scenes::Find("Counted")->AddComponent<Counted>();
    ThemeProvider::Instance().RegisterElement(counted);
    // Registering the same element again neither refreshes it now nor doubles its later refreshes:
    // the count is 1 here and 2 after UseTheme.
    ThemeProvider::Instance().RegisterElement(counted);
    EXPECT_EQ(counted->refreshes, 1);
    // This theme is not the one in use, so announcing it does not reach the element.
    ThemeProvider::ThemeUpdated(ThemeAsset());
    EXPECT_EQ(counted->refreshes, 1);

    // A copy, because changes to the shared default theme would carry over to its other users.
    const auto theme = std::make_shared<ThemeAsset>(*ThemeAsset::Default());
    theme->DefaultIntegers.TextTitleSize.Value = 70;
    theme->DefaultColors.PrimaryColor.Value = Red;
    theme->UseTheme();
    EXPECT_EQ(counted->refreshes, 2);
    EXPECT_EQ(Get<RichText>("Rich")->FontSize(), 70);
    EXPECT_EQ(Get<Button>("Button")->Colors(), ColorBlock{.Pressed = Red});
}

TEST_F(ThemeTest, AColorizerShowsPressesAndASwitchedOffControl) {
    Show(R"(
      <Object name="Button">
        <Image/><Button/>
        <InteractionGraphicColorizer colorizerData.targetGraphic="@Icon" targetSelectable="@"
                                     colorizerData.colors.pressed="#F00" colorizerData.colors.disabled="#00F"/>
        <Object id="Icon"><Image/></Object>
      </Object>)");
    const auto tint = [&] {
        StepSeconds(0.2);
        return Get<Image>("Icon")->Tint();
    };
    user.Down({100, 100});
    EXPECT_EQ(tint(), Red);
    user.Up({100, 100});
    EXPECT_EQ(tint(), Color::White());
    Get<Button>("Button")->SetInteractable(false);
    // A tap on the switched-off button must not bring the pressed red back.
    user.TapAt({100, 100});
    EXPECT_EQ(tint(), Blue);
}

TEST_F(ThemeTest, EachColorizerTakesItsMultiplierAsItsKindDoes) {
    Show(R"(
      <Object name="Single"><Image/><Button/>
        <InteractionGraphicColorizer colorizerData.targetGraphic="@" colorizerData.colors.pressed="#F00"/></Object>
      <Object name="Multi"><Image/><Button/>
        <InteractionGraphicColorizerMulti graphicTargets="@" colorizerData.colors.pressed="#F00"/></Object>
      <Object name="T"><Image/><Toggle/>
        <InteractionToggleColorizer toggle="@" graphicTargets="@" colorizerData.colors.multiplier="0"/></Object>)");
    const auto single = Get<InteractionGraphicColorizer>("Single");
    const auto multi = Get<InteractionGraphicColorizerMulti>("Multi");
    // Presses through the handler interface instead of the pointer, so no screen position is
    // involved, and lets go again so that the next call starts from the resting colour.
    const auto pressedTint = [&](InteractionGraphicColorizerBase& colorizer, const char* name, float multiplier) {
        ColorBlock colors = colorizer.Colors();
        colors.Multiplier = multiplier;
        colorizer.SetColors(colors);
        IPressHandler& pressed = colorizer;
        pressed.OnPointerDown({});
        StepSeconds(0.2);
        const Color tint = Get<Image>(name)->Tint();
        pressed.OnPointerUp({});
        StepSeconds(0.2);
        return tint;
    };
    EXPECT_EQ(pressedTint(*single, "Single", 0), Red);
    // The single colorizer replaces 0 by 1 but uses 0.00005 as it is, which leaves the tint almost
    // black.
    EXPECT_EQ(pressedTint(*single, "Single", 0.00005f), Red * 0.00005f);
    EXPECT_EQ(pressedTint(*multi, "Multi", 0), Red);
    // The multi one treats a value this close to 0 as 0, so red comes out undimmed.
    EXPECT_EQ(pressedTint(*multi, "Multi", 0.00005f), Red);
    // With no substitute for a multiplier of 0 the toggle's colours are all clear.
    EXPECT_EQ(Get<Image>("T")->GetColor(), Color(0, 0, 0, 0));
}

TEST_F(ThemeTest, AColorizerWithoutAGraphicOfItsOwnTakesPressesButColoursNothingAndHoverStaysOff) {
    Show(R"(<Object name="B"><Image/><InteractionGraphicColorizer colorizerData.colors.pressed="#F00"/></Object>)");
    const auto colorizer = Get<InteractionGraphicColorizer>("B");
    // The getter falls back to the image on the same object, yet the press below leaves that image
    // white, because the markup names no target for the colouring.
    EXPECT_EQ(colorizer->TargetGraphic(), Get<Image>("B"));
    user.Down({270, 480});
    StepSeconds(0.2);
    EXPECT_EQ(Get<Image>("B")->Tint(), Color::White());
    user.Up({270, 480});
    colorizer->SetHoverEnabled(true);
    EXPECT_FALSE(colorizer->HoverEnabled() || colorizer->ColorizerData().IsHoverEnabled());
    EXPECT_EQ(log.Take("Hover is not supported on a touch-only platorm"), 1);
    EXPECT_EQ(log.Take("Hover is not supported on touch platforms"), 1);
}

TEST_F(ThemeTest, AToggleThatIsOnKeepsItsColourUnderAPress) {
    Show(R"(<Object name="T"><Image/><Toggle/>
      <InteractionToggleColorizer toggle="@" graphicTargets="@" colorizerData.colors.pressed="#F00"/></Object>)");
    // The tap switches the toggle on, then a second press is held while the colour is read. The
    // markup sets only the pressed red, so blue is the default for a toggle that is on, and it
    // outranks the press.
    user.TapAt({100, 100});
    user.Down({100, 100});
    StepSeconds(0.2);
    EXPECT_EQ(Get<Image>("T")->GetColor(), Blue);
}

}  // namespace

}  // namespace Praxim
