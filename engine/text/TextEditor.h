#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Praxim {

/// A text being edited, with its caret, its selection and what can be undone. Offsets are bytes; the text is valid
/// UTF-8 and the caret never stands inside a character.
class TextEditor {
public:
    enum class Step { Character, Word };

    const std::string& Text() const { return now.text; }
    /// Keeps the caret where it is if it can, and leaves nothing to undo.
    void Reset(std::string text);

    size_t Caret() const { return now.caret; }
    size_t SelectionBegin() const { return std::min(now.anchor, now.caret); }
    size_t SelectionEnd() const { return std::max(now.anchor, now.caret); }
    bool HasSelection() const { return now.anchor != now.caret; }
    std::string_view Selection() const;

    /// With `extend`, the other end of the selection stays where it is.
    void MoveTo(size_t offset, bool extend = false);
    void SelectAll();
    void SelectWordAt(size_t offset);

    /// Where one step from the caret leads.
    size_t Previous(Step step) const;
    size_t Next(Step step) const;

    /// Takes the result of an edit. Edits that `continueTyping` at one place are undone together.
    void Apply(std::string text, size_t caret, bool continueTyping = false);
    void Undo() { Restore(past, future); }
    void Redo() { Restore(future, past); }

private:
    struct State {
        std::string text;
        size_t anchor = 0, caret = 0;
    };

    void Restore(std::vector<State>& from, std::vector<State>& to);

    State now;
    std::vector<State> past, future;
    bool isTyping = false;
};

}  // namespace Praxim
