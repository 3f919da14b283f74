#pragma once

#include <memory>
#include <string>

#include "engine/scene/EngineEvent.h"
#include "engine/text/TextEditor.h"
#include "engine/ui/events/Selectable.h"
#include "engine/ui/text/InputRules.h"
#include "engine/ui/text/TextGraphic.h"

namespace Praxim {

/// Lets the user enter text. It shows the text, the caret and the selection in its `label`, scrolled within that
/// text's rectangle, and its `placeholder` while it is empty.
///
///     <Image radius="36"/>
///     <InputField label="@value" placeholder="@hint" contentType="Email"/>
///     <Object id="hint" rect="stretch 36"><Text text="E-mail"/></Object>
///     <Object id="value" rect="stretch 36"><Text/></Object>
class InputField : public Selectable,
                   public IDragHandler,
                   public IWheelHandler,
                   public ISubmitHandler,
                   public ITextViewer {
public:
    static void Describe(TypeBuilder<InputField>& type);

    using TextEvent = EngineEvent<std::string>;

    InputField();

    const std::string& GetText() const { return text; }
    /// The rules are for the user, and do not apply. A change raises `OnValueChanged`.
    void SetText(std::string_view value);
    void SetTextSilently(std::string_view value);

    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType value);
    void SetValidator(std::shared_ptr<InputValidator> value) { validator = std::move(value); }

    const Ref<TextGraphic>& Label() const { return label; }
    const Ref<Graphic>& Placeholder() const { return placeholder; }
    /// The caret and the selection.
    const TextEditor& Editor() const { return editor; }

    TextEvent& OnValueChanged() { return onValueChanged; }
    /// Return was pressed in a single-line field. The field keeps the keyboard.
    TextEvent& OnSubmitted() { return onSubmit; }
    /// After `OnSubmitted`, and when the field loses the keyboard without having just raised it.
    TextEvent& OnEndEdit() { return onEndEdit; }

    bool SelectsOnPress() const override { return IsInteractable(); }
    void OnSelected() override;
    void OnDeselected() override;
    bool OnKey(const KeyStroke& stroke) override;
    void OnText(const TypedText& typed) override { Type(typed.Text, true); }
    void OnComposition(const Composition& value) override;
    std::optional<Rect> TextEntryArea() const override;
    void OnSubmit() override;

    void OnPointerDown(const PointerData& pointer) override;
    bool WantsDrag(const PointerData& pointer) const override;
    void OnDrag(const PointerData& pointer) override;
    bool OnWheel(const PointerData& pointer) override;

protected:
    void OnEnabled() override;

private:
    bool Navigate(const KeyStroke& stroke);
    bool RunShortcut(const KeyStroke& stroke);
    bool Edit(const KeyStroke& stroke);
    size_t StepFromCaret(bool forwards, bool byWord) const;
    void Type(std::string_view typed, bool continueTyping);
    void EraseSelection();
    void Copy(bool cut);
    /// Takes over what the editor now holds.
    void Edited();

    bool IsSecret() const { return contentType == ContentType::Password || contentType == ContentType::Pin; }
    /// Between offsets in the text and in what the label shows, which for a secret is dots.
    size_t ToShown(size_t offset) const;
    size_t FromShown(size_t offset) const;
    size_t OffsetUnder(const PointerData& pointer) const;

    /// Brings the label up to date, with the caret lit and in sight.
    void Show();
    View Look(const TextLayout& layout, const Rect& window) override;
    void Scroll(const TextLayout& layout, const Rect& window, const Rect& caret);
    bool IsCaretLit() const;
    void OnUpdate() override;

    std::string text;
    Ref<TextGraphic> label;
    Ref<Graphic> placeholder;
    /// Shown only while the field has the keyboard.
    Ref<Graphic> focusMark;
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;
    /// In UTF-16 units; 0 is no limit.
    int characterLimit = 0;
    /// The colour of the caret and, thinned, of the selection; the label's own unless it is set.
    std::optional<Color> caretColor;
    TextEvent onValueChanged, onSubmit, onEndEdit;

    std::shared_ptr<InputValidator> validator;
    TextEditor editor;
    Composition composition;
    bool endEditIsDue = false;

    Vector2 shift;
    bool followsCaret = false;
    double caretMovedAt = 0;
    bool caretIsShown = false;
};

}  // namespace Praxim
