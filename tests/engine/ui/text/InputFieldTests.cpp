/*
 * Drives a text field through posted device events and compares its text, caret, selection and
 * raised events with what is expected. The fixture builds a canvas with the field, its label and
 * its placeholder, then selects the field so that typing reaches it. Its helpers give each posted
 * event a frame of its own, and pointer positions come from the label's own text layout. Tests
 * that chain several inputs rely on the state left by the one before.
 */
#include <fmt/format.h>

#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/text/InputField.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

class InputFieldTest : public EngineTest {
protected:
    void Build(std::string_view attributes = "") {
        // Removes the whole earlier canvas, so a test can build repeatedly without an older field
        // remaining beside the new one.
        if (field) field->Object().Root().DestroyImmediate();
        field = Markup::Create(fmt::format(R"(
            <Object><Canvas/>
              <Object rect="center 400 120">
                <InputField label="@value" placeholder="@hint" {}/>
                <Object id="hint"><Text text="Answer"/></Object>
                <Object id="value"><Text/></Object>
              </Object>
            </Object>)",
                                           attributes))
                    ->GetComponentInChildren<InputField>();
        Step();
        field->Select();
    }

    void Post(DeviceEvent event) {
        Input::Current().Post(std::move(event));
        Step();
    }
    void Type(std::string text) { Post(TypedText{std::move(text)}); }
    // The release goes out in a second frame, so during the first one a listener can still see
    // that the key went down.
    void Press(KeyStroke stroke) {
        Post(stroke);
        Post(KeyStroke{.Key = stroke.Key, .IsDown = false});
    }
    void Control(Key key) { Press({.Key = key, .Control = true}); }
    void Click(Vector2 position) {
        Post(PointerAction{PointerAction::Kind::Down, position});
        Post(PointerAction{PointerAction::Kind::Up, position});
    }

    // The offset counts bytes of the label's text, which differs from the field's text when a
    // password is masked.
    Vector2 PlaceOf(size_t offset) const {
        return field->Label()->GetTransform().TransformPoint({field->Label()->LayOut().CaretAt(offset).Center(), 0});
    }

    /// The text with a bar at the caret, or brackets around the selection.
    std::string State() const {
        const TextEditor& editor = field->Editor();
        std::string state = field->GetText();
        if (!editor.HasSelection()) return state.insert(editor.Caret(), "|");
        // The end goes in first, because inserting at the beginning would shift the end by one.
        return state.insert(editor.SelectionEnd(), "]").insert(editor.SelectionBegin(), "[");
    }

    Ref<InputField> field;
};

TEST_F(InputFieldTest, KeysMoveSelectAndEdit) {
    Build();
    // The field is already selected here, so it is text and not focus that hides the placeholder.
    EXPECT_TRUE(field->Placeholder()->Enabled());
    Type("one two a\u030A");
    EXPECT_FALSE(field->Placeholder()->Enabled());
    // Each stroke starts from the state before it. The letter with its combining ring is two code
    // points, yet Left and Delete treat it as one character. Cutting "two " fills the clipboard
    // for the later paste, and Left with a selection drops it and stays at its beginning.
    const std::pair<KeyStroke, std::string_view> steps[] = {
        {{.Key = Key::Left}, "one two |a\u030A"},
        {{.Key = Key::Delete}, "one two |"},
        {{.Key = Key::Left, .Shift = true, .Control = true}, "one [two ]"},
        {{.Key = Key::X, .Control = true}, "one |"},
        {{.Key = Key::Home}, "|one "},
        {{.Key = Key::Backspace}, "|one "},
        {{.Key = Key::V, .Control = true}, "two |one "},
        {{.Key = Key::End, .Shift = true}, "two [one ]"},
        {{.Key = Key::Left}, "two |one "},
        {{.Key = Key::Z, .Control = true}, "|one "},
        {{.Key = Key::Y, .Control = true}, "two |one "},
        {{.Key = Key::Backspace, .Control = true}, "|one "},
        {{.Key = Key::A, .Control = true}, "[one ]"},
    };
    for (const auto& [stroke, state] : steps) {
        Press(stroke);
        // Stops at the first mismatch, since the later states would all be built on a wrong one.
        ASSERT_EQ(State(), state);
    }
    Type("<b>");
    EXPECT_EQ(field->Label()->ShownText(), "<b>");
}

TEST_F(InputFieldTest, ThePointerPlacesTheCaretAndSelects) {
    Build(R"(text="one two three")");
    Click(PlaceOf(5));
    EXPECT_EQ(State(), "one t|wo three");
    // A second click at the same place selects the word around it.
    Click(PlaceOf(5));
    EXPECT_EQ(State(), "one [two] three");

    Post(PointerAction{PointerAction::Kind::Down, PlaceOf(1)});
    Post(PointerAction{PointerAction::Kind::Move, PlaceOf(9)});
    Post(PointerAction{PointerAction::Kind::Up, PlaceOf(9)});
    EXPECT_EQ(State(), "o[ne two t]hree");
}

TEST_F(InputFieldTest, TakesOnlyWhatItsRulesAllow) {
    // The limit of 4 counts an emoji as two: 1 + 2 + 1 is reached after "b", so the last emoji is
    // dropped whole. A single-line field turns a line break inside the text into one space, drops
    // the control character and replaces the invalid byte with U+FFFD.
    const std::array<std::string_view, 3> cases[] = {
        {R"(contentType="Integer")", "-1-2.a3", "-123"},    {R"(contentType="Decimal")", "1,5.2", "1,52"},
        {R"(contentType="Email")", " a@b@.no\n", "a@b.no"}, {R"(contentType="Alphanumeric")", "Æ-1 ω", "Æ1ω"},
        {R"(characterLimit="4")", "a😀b😀", "a😀b"},        {"", "a\r\nb\x01\xff\n", "a b\uFFFD"},
        {R"(multiLine="true")", "a\r\nb", "a\nb"},
    };
    for (const auto& [attributes, pasted, text] : cases) {
        Build(attributes);
        Clipboard::Current().SetText(std::string(pasted));
        Control(Key::V);
        EXPECT_EQ(field->GetText(), text);
    }

    struct OnlyDigits final : InputValidator {
        // Returning 0 with the text untouched refuses the character; otherwise the validator
        // itself inserts it and advances the caret. A refused "x" therefore leaves the selected
        // "9" alone, while "1" replaces it.
        char32_t Validate(std::u32string& text, size_t& caret, char32_t character) override {
            if (character > '9') return 0;
            text.insert(caret++, 1, character);
            return character;
        }
    };
    Build(R"(text="9")");
    field->SetValidator(std::make_shared<OnlyDigits>());
    Type("x");
    EXPECT_EQ(State(), "[9]");
    Type("1x2");
    EXPECT_EQ(State(), "12|");
}

TEST_F(InputFieldTest, APasswordIsNeitherShownNorCopied) {
    Build(R"(contentType="Password")");
    Type("på s");
    EXPECT_EQ(field->Label()->GetText(), "••••");
    // A bullet takes three bytes in UTF-8, so 6 lies behind the second one. That maps to byte 3 of
    // the real text, because "å" takes two.
    Click(PlaceOf(6));
    EXPECT_EQ(State(), "på| s");
    Control(Key::A);
    Control(Key::X);
    EXPECT_EQ(Clipboard::Current().Text(), "");
    EXPECT_EQ(field->GetText(), "på s");
}

TEST_F(InputFieldTest, RaisesItsEventsOnce) {
    Build();
    std::vector<std::string> events;
    field->OnValueChanged().AddListener({this, [&](const std::string& text) { events.push_back("changed " + text); }});
    field->OnSubmitted().AddListener({this, [&] { events.push_back("submitted"); }});
    field->OnEndEdit().AddListener(
        {this, [&] { events.push_back(Input::Current().WentDown(Key::Return) ? "returned" : "left"); }});

    // Escape ends the edit without submitting, and what is typed afterwards is ignored until the
    // click selects the field again. Return submits first and then ends the edit.
    Type("a");
    Press({.Key = Key::Escape});
    Type("lost");
    Click(PlaceOf(1));
    Press({.Key = Key::Return});
    field->SetInteractable(false);
    Press({.Key = Key::Return});
    Click(PlaceOf(1));
    Type("lost");
    field->SetText("b");
    field->SetTextSilently("c");
    EXPECT_THAT(events, ElementsAre("changed a", "left", "submitted", "returned", "changed b"));
}

TEST_F(InputFieldTest, ListenersMayRewriteOrDestroyIt) {
    Build();
    // SetText runs inside the field's own change event. Cutting "ab" to two bytes yields "ab"
    // again, so the nested change comes to rest, and the caret falls back from 6 to 2.
    field->OnValueChanged().AddListener({this, [this](const std::string& text) { field->SetText(text.substr(0, 2)); }});
    Type("abcdef");
    EXPECT_EQ(State(), "ab|");
    field->OnValueChanged().AddListener({this, [this] {
                                             if (field) field->Object().DestroyImmediate();
                                         }});
    Press({.Key = Key::A, .Control = true});
    Control(Key::X);
    EXPECT_FALSE(field);
}

TEST_F(InputFieldTest, ShowsWhatTheInputMethodComposes) {
    Build(R"(text="old")");
    // Selecting the field selected "old", so composing replaces it. The composed letters appear in
    // the label but join the text only when typed or, as with "ha", when a click ends the
    // composition.
    Post(Composition{"ni", 2});
    EXPECT_EQ(field->Label()->GetText(), "ni");
    EXPECT_EQ(field->GetText(), "");
    Type("你");
    Post(Composition{"ha", 2});
    Click({1, 1});
    EXPECT_EQ(field->GetText(), "你ha");
}

TEST_F(InputFieldTest, LongTextScrollsWithinItsRectangle) {
    for (const auto attributes : {"", R"(multiLine="true")"}) {
        Build(attributes);
        Type(std::string(200, 'm') + " end");
        const Rect drawn = field->Label()->GetMesh().Bounds();
        EXPECT_LT(drawn.width, 410);
        EXPECT_LT(drawn.height, 130);
        Click(field->GetRectTransform().WorldRect().Center());
        // The text is 204 bytes long, so a centre click beyond 180 shows that the view has
        // scrolled to the end.
        EXPECT_GT(field->Editor().Caret(), 180u);
    }
}

TEST_F(InputFieldTest, MovesBetweenLines) {
    Build(R"(multiLine="true")");
    Type("12");
    Press({.Key = Key::Return});
    Type("1234");
    // The upper line has no fourth column, so the caret stops at its end. Going down again starts
    // from column 2, not from the earlier 4.
    Press({.Key = Key::Up});
    EXPECT_EQ(State(), "12|\n1234");
    Press({.Key = Key::Down, .Shift = true});
    EXPECT_EQ(State(), "12[\n12]34");
    Press({.Key = Key::Home});
    EXPECT_EQ(State(), "12\n|1234");
}

}  // namespace
}  // namespace Praxim
