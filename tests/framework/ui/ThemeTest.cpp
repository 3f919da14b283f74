#include <memory>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "framework/Framework.h"
#include "framework/styling/graphics/UIGradient.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/theme/ThemeProvider.h"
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
    for (const char* name : {"primary-color", "Title", ""}) EXPECT_EQ(ThemeProvider::GetColor(name), Color::Clear());
    EXPECT_EQ(log.Take("Using DefaultTheme"), 1);
}

TEST_F(ThemeTest, ThemersFollowTheThemeAndLeaveAloneWhatItDoesNotName) {
    Show(R"(
      <Object name="Label"><Text/><GraphicThemer style="Primary Color"/><TextSizeThemer style="Title"/></Object>
      <Object name="Gone"><Image/><GraphicThemer style="Primary Color"/></Object>
      <Object name="Button"><Button/><SelectableThemer pressedColor="Primary Color" normalColor="Unknown"/></Object>
      <Object><ThemeProvider/></Object>)");
    EXPECT_EQ(Get<Text>("Label")->GetColor(), Primary);
    EXPECT_EQ(Get<Text>("Label")->FontSize(), 66);

    Scenes::Find("Gone")->DestroyImmediate();
    const auto other = std::make_shared<ThemeAsset>();
    other->DefaultColors.PrimaryColor.Value = Red;
    other->CustomColors.push_back({"Primary Color", Blue});
    ThemeProvider::UseTheme(other);
    EXPECT_EQ(Get<Text>("Label")->GetColor(), Red);
    EXPECT_EQ(Get<Button>("Button")->Colors(), ColorBlock{.Pressed = Red});
}

TEST_F(ThemeTest, AnElementTakesItsTypesColourAtItsBrightness) {
    Show(R"(
      <Object><Theme><elements><ElementTypeTheme type="StarColor" color="#F00"/></elements></Theme></Object>
      <Object name="Plain"><Image/><ThemedElement themeType="StarColor" brightness="Light" alpha="0.5"/></Object>
      <Object name="Graded"><Image/><UIGradient/><ThemedElement themeType="StarColor" brightness="Light"/></Object>
      <Object name="Lightest"><Image/><UIGradient/><ThemedElement themeType="StarColor" brightness="Lightest"/></Object>)");
    EXPECT_EQ(Get<Image>("Plain")->GetColor(), Color(1.2f, 0.2f, 0.2f, 0.5f));
    EXPECT_EQ(Get<UIGradient>("Graded")->Color1(), Color(1.2f, 0.2f, 0.2f));
    EXPECT_EQ(Get<UIGradient>("Graded")->Color2(), Color(1.4f, 0.4f, 0.4f));
    // There is no step lighter than the lightest, so both ends take it.
    EXPECT_EQ(Get<UIGradient>("Lightest")->Color1(), Color(1.4f, 0.4f, 0.4f));
    EXPECT_EQ(Get<UIGradient>("Lightest")->Color2(), Color(1.4f, 0.4f, 0.4f));
}

TEST_F(ThemeTest, AColorizerShowsPressesAndASwitchedOffControl) {
    Show(R"(
      <Object name="Button">
        <Image/><Button/>
        <InteractionGraphicColorizer graphicTargets="@Icon" targetSelectable="@" colors.pressed="#F00" colors.disabled="#00F"/>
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
    user.TapAt({100, 100});
    EXPECT_EQ(tint(), Blue);
}

TEST_F(ThemeTest, AToggleThatIsOnKeepsItsColourUnderAPress) {
    Show(R"(<Object name="T"><Image/><Toggle/>
      <InteractionToggleColorizer toggle="@" graphicTargets="@" colors.pressed="#F00"/></Object>)");
    user.TapAt({100, 100});
    user.Down({100, 100});
    StepSeconds(0.2);
    EXPECT_EQ(Get<Image>("T")->GetColor(), Blue);
}

}  // namespace

}  // namespace Praxim
