/*
 * Parses CSS from plain strings first and compares the rules and selector chains as text, with no
 * scene involved. The fixture tests then boot the framework and build an object tree from markup.
 * Where applied styles matter, they hand a sheet to a CSS source component, step, and read colour,
 * size or text back from the graphics. What the engine refuses is checked twice, through counted
 * log messages and through properties that keep their old value.
 */
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/styling/Dadidede.h"
#include "framework/styling/cascade/HierarchyElement.h"
#include "framework/styling/cascade/QuorbleElement.h"
#include "framework/styling/cascade/StylingLog.h"
#include "framework/styling/css/CssSources.h"
#include "framework/styling/selectors/Selector.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

constexpr Color Red{1, 0, 0}, Blue{0, 0, 1}, Unstyled = Color::Black();

/// The rules as "selector{name:value;}".
std::string Summary(std::string_view css) {
    // A rule without declarations still appears as "selector{}", so a kept empty rule can be told
    // from a dropped one.
    std::string summary;
    for (const StyleRule& rule : StyleSheet::Parse(css).Rules) {
        summary += rule.Selector.Text + "{";
        for (const CssDeclaration& declaration : rule.Declarations) summary += declaration.ToString() + ";";
        summary += "}";
    }
    return summary;
}

TEST(CssParser, KeepsTheGoodRulesAroundTheBad) {
    // Damage is expected to stay local. In the second row \61 is hex for "a" and the space after
    // it only ends the escape, giving ".ab". In the fourth, the nested @x block is skipped with
    // its braces, so opacity survives, while "..b" and the bare ">" lose their whole rules. A
    // string cut by a newline costs its declaration, yet an unquoted url() may hold ";" and "}".
    // End of input closes an open rule, but a selector without a block, like the last .b, yields
    // nothing.
    const std::pair<const char*, const char*> cases[]{
        {"/* a */ .a /* } */ > Text.b , #c{ COLOR : red !important }", ".a>Text.b,#c{color:red;}"},
        {R"(.\61 b { custom: "};\"" })", R"(.ab{custom:"};\"";})"},
        {"@import 'x'; @media print { .a { color: red } } .b {}", ".b{}"},
        {".a { color red; : 1; x: ; @x { y: z } opacity: .5 } ..b {} > {} .c {}", ".a{opacity:.5;}.c{}"},
        {".a { custom: 'cut\n; color: red } .b { custom: url(a;b}) }", ".a{color:red;}.b{custom:url(a;b});}"},
        {"<!-- .a { color: rgb(1, 2", ".a{color:rgb(1, 2;}"},
        {".a { color: red } /* never closed", ".a{color:red;}"},
        {"} .a {} .b", ""},
    };
    for (const auto& [css, expected] : cases) EXPECT_EQ(Summary(css), expected) << css;
    // A parser that recursed once per brace could exhaust the stack here, and the final backslash
    // starts an escape with no character after it.
    EXPECT_EQ(Summary(".a{}" + std::string(100'000, '{') + "\\"), ".a{}");
}

TEST(SelectorChain, ReadsBackAsWrittenAndRefusesWhatItCannotName) {
    // A combinator is printed in front of the selector on its left, so ".a > Text.b" reads back as
    // ">[.a]" and then "[Text], [.b]".
    const std::pair<const char*, std::vector<std::string>> cases[]{
        {".a > Text.b", {">[.a]", "[Text], [.b]"}},
        {"#a ~ * + .c", {"~[#a]", "+[**]", "[.c]"}},
        {".a, :hover", {"[.a]", "[::hover]"}},
    };
    for (const auto& [css, expected] : cases) {
        const CompoundSelector rule(StyleSheet::Parse(std::string(css) + " {}").Rules.at(0));
        std::vector<std::string> chain;
        for (const Selector& selector : rule.Selectors) chain.push_back(selector.ToString());
        EXPECT_EQ(chain, expected) << css;
        EXPECT_EQ(rule.ToString(), rule.SelectorString);
    }

    // A failed conversion still writes the character into the output, so callers must go by the
    // returned bool. Stringify throws on such a value.
    SelectorCombinator combinator{};
    EXPECT_FALSE(SelectorCombinatorUtil::TryFromChar('|', combinator));
    EXPECT_EQ(static_cast<int>(combinator), '|');
    EXPECT_TRUE(SelectorCombinatorUtil::TryFromChar('+', combinator));
    EXPECT_EQ(SelectorCombinatorUtil::Stringify(combinator), "+");
    EXPECT_EQ(SelectorCombinatorUtil::Stringify(SelectorCombinator::None), "");
    EXPECT_THROW(SelectorCombinatorUtil::Stringify(static_cast<SelectorCombinator>('|')), ArgumentOutOfRangeException);
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_THROW((SelectorPart{"x", SelectorType::RecursivePseudoClass}.ToString()), ArgumentOutOfRangeException);
}

class StyleEngineTest : public FrameworkTest {
protected:
    void SetUp() override {
        Boot();
        root = Markup::Create(R"(
            <Object>
              <Dadidede/><StringCssSource/>
              <Object name="panel" class="panel">
                <QuorbleElement id="main"/><Image/>
                <Object name="first" class="first"/>
                <Object name="label" class="big x"><Text text="hello there"/></Object>
                <Object name="hidden" active="false"><Object name="rich" class="x"><RichText/></Object></Object>
              </Object>
            </Object>)");
    }

    void Style(std::string_view css) {
        // Setting the text is not enough for these tests: the graphics are read only after a step
        // has let the new sheet take effect.
        root->GetComponent<StringCssSource>()->SetCSS(css);
        Step();
    }

    // The path must name an existing object with a text graphic, since both results are
    // dereferenced unchecked. The base type lets it serve the Text and RichText objects alike,
    // including those under the inactive branch.
    TextGraphic& TextAt(std::string_view path) { return *root->Find(path)->GetComponent<TextGraphic>(); }

    Ref<SceneObject> root;
};

TEST_F(StyleEngineTest, SelectorsMatchAsStyleSheetsExpect) {
    std::string hostile;
    // Forty descendant selectors end up in one rule ahead of .x. If matching work multiplied with
    // each of them, this case would not finish in reasonable time.
    for (int level = 0; level < 40; ++level) hostile += "* *, ";
    // Some rows pin outcomes that CSS habits may not suggest. A second .x rule leaves the label
    // Unstyled although it sets only font-size, and .x wins over "#main Text". The list ".x,
    // .panel" does not colour the label, whereas ".x, .big", both of whose classes it carries,
    // does.
    const std::pair<std::string, Color> cases[]{
        {"Text {color: red}", Red},
        {"Graphic.x {color: RED}", Red},
        {"#main > .x {color: #F00}", Red},
        {".first + .x {color: rgb(255, 0, 0)}", Red},
        {".first ~ Text {color: red} Image + Text {color: blue}", Red},
        {".big {color: red} .x {color: blue}", Blue},
        {".x {color: blue} #main Text {color: red} Text {font-size: 9px}", Blue},
        {".x {color: red} .x {font-size: 9px}", Unstyled},
        {".x, .big {color: red}", Red},
        {".x, .panel {color: red}", Unstyled},
        {".panel > #main > .x {color: red}", Red},
        {".x:hover {color: red}", Unstyled},
        {hostile + ".x {color: red}", Red},
        {".x {color: Transparent}", Color(0, 0, 0, 0)},
    };
    for (const auto& [css, expected] : cases) {
        // The cases share one tree, so without this reset a rule that matches nothing would show
        // the colour left by the case before.
        TextAt("panel/label").SetColor(Unstyled);
        Style(css);
        EXPECT_EQ(TextAt("panel/label").GetColor(), expected) << css;
    }
}

TEST_F(StyleEngineTest, ASelectorThatCannotBeMatchedIsToldAndAppliesNowhere) {
    // The label has class x and not y, so Unstyled shows that the :not rule is dropped whole
    // instead of being reduced to its .x part.
    const std::pair<const char*, const char*> cases[]{
        {"Image | Text {color: red}", "Unsupported selector delimiter: Namespace"},
        {".x:not(.y) {color: red}", "Recursive selector detected: .x:not(.y)"},
    };
    for (const auto& [css, message] : cases) {
        Style(css);
        EXPECT_EQ(TextAt("panel/label").GetColor(), Unstyled) << css;
        EXPECT_EQ(log.Take(message), 1) << css;
    }
}

TEST_F(StyleEngineTest, ATypeSelectorCoversTheTypesRegisteredAsItsAliases) {
    Style("QuorbleTextClass {color: red}");
    EXPECT_EQ(TextAt("panel/label").GetColor(), Unstyled);

    HierarchyElement::TypeNameAliases::RegisterAlias<QuorbleTextClass, Text>();
    HierarchyElement::TypeNameAliases::RegisterAlias<QuorbleTextClass, Text>();
    EXPECT_EQ(log.Take("'QuorbleTextClass' already has alias 'Text'"), 1);
    // The empty .none rule makes this text differ from the first sheet, so the result does not
    // rest on identical text being applied again.
    Style("QuorbleTextClass {color: red} .none {}");
    EXPECT_EQ(TextAt("panel/label").GetColor(), Red);
    // The lookup runs one way: registering Text for QuorbleTextClass adds nothing to the aliases
    // of Text itself.
    const auto aliases = HierarchyElement::TypeNameAliases::GetAliases("Text");
    EXPECT_EQ(std::vector(aliases.begin(), aliases.end()), std::vector<std::string>{"RichText"});
}

TEST_F(StyleEngineTest, TheRootGivesEveryObjectItsElementAndCanTakeThemAllAway) {
    const Ref<SceneObject> rich = root->Find("panel/hidden/rich");
    EXPECT_TRUE(rich->GetComponent<HierarchyElement>());

    const Ref<HierarchyRoot> hierarchy = root->GetComponent<HierarchyRoot>();
    hierarchy->Clear();
    // Inactive objects must be included, because "rich" sits under the disabled "hidden" and would
    // otherwise be missed by this check.
    EXPECT_TRUE(root->GetComponentsInChildren<HierarchyElement>(Inactive::Include).empty());
    hierarchy->Initialize();
    EXPECT_TRUE(rich->GetComponent<HierarchyElement>());
}

TEST_F(StyleEngineTest, ABadDeclarationCostsOnlyItself) {
    // Good and bad declarations are mixed so that each failure has neighbours that must still
    // apply. The 2em becomes 90, so one em is 45 here, and capitalize raises only the first letter
    // of the text. The unknown colour "blurple" ends as Color(1, 0, 1), and the panel's opacity
    // arrives as the alpha of its background colour.
    Style(R"(.big { margin: 0; font-size: 2em; font-weight: 700; text-transform: capitalize; letter-spacing: 2px;
                    background-color: red; color: blurple }
             .panel { background-color: RebeccaPurple; opacity: 0.5; border-radius: 12px })");

    const TextGraphic& label = TextAt("panel/label");
    EXPECT_EQ(label.FontSize(), 90);
    EXPECT_EQ(label.GetText(), "Hello there");
    EXPECT_EQ(label.GetColor(), Color(1, 0, 1));
    const Ref<Image> panel = root->GetComponentInChildren<Image>();
    EXPECT_EQ(panel->GetColor(), Color::FromBytes(0x66, 0x33, 0x99).WithAlpha(0.5f));
    EXPECT_EQ(panel->Radius(), CornerRadii(12));
    EXPECT_EQ(log.Take("Unknown style-property: margin"), 1);
    EXPECT_EQ(log.Take("ApplyFontWeight recieved invalid 'font-weight'-property: 700"), 1);
    EXPECT_EQ(log.Take("letter-spacing with PrimitiveType: Pixel is not supported"), 1);
}

TEST_F(StyleEngineTest, OnlyTheBranchesThatChangeAreStyledAgain) {
    Style(".x {color: red} .wrong {color: blue}");
    EXPECT_EQ(TextAt("panel/hidden/rich").GetColor(), Unstyled);
    // Black is planted as a marker: .x matches the label, so any later restyling of it would turn
    // it red and fail the last check.
    TextAt("panel/label").SetColor(Unstyled);

    root->Find("panel/hidden")->SetActive(true);
    Step();
    EXPECT_EQ(TextAt("panel/hidden/rich").GetColor(), Red);

    // Both rules now match "rich", and the later .wrong gives blue. The object created next lies
    // under "first", a sibling of the label, so neither change touches the label's own branch.
    root->Find("panel/hidden/rich")->GetComponent<QuorbleElement>()->SetState("wrong");
    Markup::Create(R"(<Object name="new" class="x"><Text/></Object>)", root->Find("panel/first"));
    Step();
    EXPECT_EQ(TextAt("panel/hidden/rich").GetColor(), Blue);
    EXPECT_EQ(TextAt("panel/first/new").GetColor(), Red);
    EXPECT_EQ(TextAt("panel/label").GetColor(), Unstyled);
}

TEST_F(StyleEngineTest, AThemeIsLaidOverTheDefaultSheetWhichSurvivesAFailedRead) {
    // The three leading bytes are the UTF-8 byte order mark, which must not become part of the
    // first selector. The dot ends the last hex escape; a letter from a to f there would be
    // absorbed into it.
    WriteResource("Base.css", "\xEF\xBB\xBF.big {color: red; font-size: 70px} .x {font-weight: bold}");
    const Ref<SceneObject> canvas = Markup::Create(R"(
        <Object class="big x">
          <Dadidede baseSource="@"/><StreamingAssetsCssSource streamingAssetsFileName="Base.css"/>
          <StringCssSource cssString=".big {color: blue}"/><Text/>
        </Object>)");
    // The failed read must leave the rules of Base.css in force. Size 70 and bold can come only
    // from them, while blue comes from the theme laid on top.
    canvas->GetComponent<StreamingAssetsCssSource>()->SetStreamingAssetsFilename("Missing.css");
    canvas->GetComponent<Dadidede>()->SetCssSource(canvas->GetComponent<StringCssSource>());
    Step();

    const Ref<Text> text = canvas->GetComponent<Text>();
    EXPECT_EQ(text->GetColor(), Blue);
    EXPECT_EQ(text->FontSize(), 70);
    EXPECT_EQ(text->Weight(), FontWeight::Bold);
    EXPECT_EQ(log.Take("Could not read the style sheet 'Missing.css'"), 1);
}

TEST_F(StyleEngineTest, EachClassLogsAsFarAsItsStoredLevelSays) {
    const Ref<HierarchyRoot> hierarchy = root->GetComponent<HierarchyRoot>();
    const Type& type = hierarchy->GetType();
    EXPECT_TRUE(StylingLog::Errors(hierarchy.Get()) && StylingLog::Exceptions(type));
    EXPECT_FALSE(StylingLog::Warnings(hierarchy.Get()) || StylingLog::Verbose(type));
    // The cast selects the pointer overload, and a null object logs nothing.
    EXPECT_FALSE(StylingLog::Errors(static_cast<const EngineObject*>(nullptr)));

    StylingLog::SetLogLevel(type, StylingLog::LogLevel::Verbose);
    // Registering supplies a level only where none is stored, so the Verbose set just before
    // survives the Warning given here.
    StylingLog::RegisterLogLevel(type, StylingLog::LogLevel::Warning);
    EXPECT_TRUE(StylingLog::Verbose(hierarchy.Get()) && StylingLog::Info(type));
    StylingLog::SetLogLevel(type, StylingLog::LogLevel::None);
    EXPECT_FALSE(StylingLog::Exceptions(type));
    EXPECT_EQ(StylingLog::Values().size(), 6u);
}

}  // namespace
}  // namespace Praxim
