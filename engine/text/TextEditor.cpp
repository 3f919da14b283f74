/*
 * Text, anchor and caret are kept as one state, so undo and redo only exchange it with the last
 * entry of one of two stacks. Apply takes a finished text and saves the state it replaces. Outside
 * of undo and redo the caret is set through MoveTo, which rounds it to a character boundary and
 * ends a run of typing.
 */
#include "engine/text/TextEditor.h"

#include <utility>

#include "engine/core/Unicode.h"
#include "engine/text/Segmentation.h"

namespace Praxim {

namespace {

constexpr size_t MostUndoSteps = 100;

BoundaryFinder Boundaries(std::string_view text, TextEditor::Step step) {
    BoundaryFinder finder(step == TextEditor::Step::Word ? BoundaryFinder::Kind::Word
                                                         : BoundaryFinder::Kind::Character);
    finder.SetText(text);
    return finder;
}

bool IsSpaceAt(std::string_view text, size_t offset) {
    return offset < text.size() && Unicode::IsWhiteSpace(Unicode::Next(text, offset));
}

}  // namespace

void TextEditor::Reset(std::string text) {
    now.text = std::move(text);
    past.clear();
    future.clear();
    // The old offset may lie past the end of the new text or inside a character; MoveTo corrects
    // both and drops the selection.
    MoveTo(now.caret);
}

std::string_view TextEditor::Selection() const {
    return std::string_view(now.text).substr(SelectionBegin(), SelectionEnd() - SelectionBegin());
}

void TextEditor::MoveTo(size_t offset, bool extend) {
    if (offset >= now.text.size()) {
        now.caret = now.text.size();
    } else if (offset == 0) {
        now.caret = 0;
    } else {
        auto characters = Boundaries(now.text, Step::Character);
        // Going to the boundary after the offset and then back one rounds down: in a character on
        // bytes 4 to 6, offset 5 leads to 7 and then to 4.
        now.caret = characters.Before(characters.After(offset));
    }
    if (!extend) now.anchor = now.caret;
    isTyping = false;
}

void TextEditor::SelectAll() {
    MoveTo(0);
    MoveTo(now.text.size(), true);
}

void TextEditor::SelectWordAt(size_t offset) {
    auto words = Boundaries(now.text, Step::Word);
    const size_t end = words.After(std::min(offset, now.text.size()));
    MoveTo(words.Before(end));
    MoveTo(end, true);
}

size_t TextEditor::Previous(Step step) const {
    auto boundaries = Boundaries(now.text, step);
    size_t offset = boundaries.Before(now.caret);
    while (step == Step::Word && offset > 0 && IsSpaceAt(now.text, offset)) offset = boundaries.Before(offset);
    return offset;
}

size_t TextEditor::Next(Step step) const {
    auto boundaries = Boundaries(now.text, step);
    // White space ahead is passed first: in "ab cd" a word step from 2 skips to 3 and ends at 5.
    size_t offset = now.caret;
    while (step == Step::Word && IsSpaceAt(now.text, offset)) offset = boundaries.After(offset);
    return boundaries.After(offset);
}

void TextEditor::Apply(std::string text, size_t caret, bool continueTyping) {
    if (text != now.text) {
        if (!(continueTyping && isTyping)) past.push_back(now);
        if (past.size() > MostUndoSteps) past.erase(past.begin());
        future.clear();
    }
    now.text = std::move(text);
    MoveTo(caret);
    // Must follow MoveTo, which clears the flag; otherwise each typed character would become an
    // undo step of its own.
    isTyping = continueTyping;
}

void TextEditor::Restore(std::vector<State>& from, std::vector<State>& to) {
    if (from.empty()) return;
    to.push_back(std::exchange(now, std::move(from.back())));
    from.pop_back();
    isTyping = false;
}

}  // namespace Praxim
