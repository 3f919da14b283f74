/*
 * Builds a text out of scene objects: a line instantiates its words from a template, a word
 * instantiates a key for each character, and a key passes its character and colour to a text
 * component. Membership is kept on both sides, in the line's `words` and in the word's
 * `currentParentLine`, so whatever moves, destroys or rebuilds a word has to keep the two in step.
 * Rebuild carries over only the strings of the words and makes fresh objects from them.
 */
#include "app/questions/blanks/DynamicText.h"

#include <algorithm>

#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/rectangles/RectTransformExtensions.h"

namespace Praxim {

void DynamicTextComponent::Describe(TypeBuilder<DynamicTextComponent>& type) {
    type.Base<Component>();
}

float DynamicTextComponent::Width() {
    return RectTransformExtensions::GetWidth(GetRectTransform());
}

float DynamicTextComponent::Height() {
    return RectTransformExtensions::GetHeight(GetRectTransform());
}

void DynamicTextComponent::SetPreferredHeight(float height) {
    Object().GetOrAddComponent<LayoutElement>()->SetPreferredHeight(height);
}

void DynamicTextKey::Describe(TypeBuilder<DynamicTextKey>& type) {
    type.Base<DynamicTextComponent>().Field("text", &DynamicTextKey::text);
}

void DynamicTextKey::Init(const std::string& character, Color fillColor) {
    // A text component already in the field wins; otherwise the one found below the object is kept
    // for later calls.
    if (!text) text = Object().GetComponentInChildren<RichText>();
    if (!text) return;
    text->SetText(character);
    text->SetColor(fillColor);
}

void DynamicTextWord::Describe(TypeBuilder<DynamicTextWord>& type) {
    type.Base<DynamicTextComponent>().Field("keyTemplate", &DynamicTextWord::keyTemplate);
}

void DynamicTextWord::Init(Ref<DynamicTextLine> line, const std::string& text, Color fillColor) {
    word = text;
    currentParentLine = line;
    size_t offset = 0;
    while (offset < text.size()) {
        // Unicode::Next moves `offset` past one character, so `begin` to `offset` spans all of its
        // bytes. "né" with a two-byte é gives two keys, from bytes 0 to 1 and 1 to 3.
        const size_t begin = offset;
        Unicode::Next(text, offset);
        AddKey(line, text.substr(begin, offset - begin), fillColor);
    }
}

// Leaves `word` alone, so a key added by hand appears in the scene but not in Word(), which
// Rebuild starts from.
Ref<DynamicTextKey> DynamicTextWord::AddKey(Ref<DynamicTextLine> line, const std::string& character, Color fillColor) {
    currentParentLine = std::move(line);
    const Ref<DynamicTextKey> key = Instantiate(keyTemplate, Object())->GetComponent<DynamicTextKey>();
    if (!key) return nullptr;
    key->Init(character, fillColor);
    keys.push_back(key);
    return key;
}

void DynamicTextWord::ChangeParent(Ref<DynamicTextLine> newLine) {
    if (newLine == currentParentLine) {
        Log::Write(this, "Switching line parent back to the same parent!", LogKind::Error);
        return;
    }
    // Has to run while `currentParentLine` still names the old line. A null new line then leaves
    // the word in no list, though its object stays under the old parent.
    if (currentParentLine) currentParentLine->DisconnectWord(this);
    currentParentLine = std::move(newLine);
    if (!currentParentLine) return;
    Object().SetParent(currentParentLine->Object());
    currentParentLine->ConnectWord(this);
}

void DynamicTextWord::OnDestroyed() {
    if (currentParentLine) currentParentLine->DisconnectWord(this);
}

void DynamicTextLine::Describe(TypeBuilder<DynamicTextLine>& type) {
    type.Base<DynamicTextComponent>()
        .Field("wordTemplate", &DynamicTextLine::wordTemplate)
        .Field("spaceTemplate", &DynamicTextLine::spaceTemplate);
}

void DynamicTextLine::Init(const std::vector<std::string>& texts, Color fillColor) {
    for (const std::string& text : texts) CreateWord(text, fillColor);
}

Ref<DynamicTextWord> DynamicTextLine::CreateWord(const std::string& text, Color fillColor) {
    const Ref<DynamicTextWord> word = Instantiate(wordTemplate, Object())->GetComponent<DynamicTextWord>();
    if (!word) return nullptr;
    // Init sets the word's side of the tie, and the push_back below sets the line's.
    word->Init(this, text, fillColor);
    words.push_back(word);
    return word;
}

void DynamicTextLine::ConnectWord(const Ref<DynamicTextWord>& word) {
    // DisconnectWord erases a single entry, so a second one would stay behind when the word
    // leaves.
    if (std::ranges::find(words, word) != words.end()) {
        Log::Write(this, "This line already contains that word!", LogKind::Error);
        return;
    }
    words.push_back(word);
}

void DynamicTextLine::DisconnectWord(const Ref<DynamicTextWord>& word) {
    const auto found = std::ranges::find(words, word);
    if (found == words.end()) {
        Log::Write(this, "This line does not contain that word!", LogKind::Error);
        return;
    }
    words.erase(found);
}

void DynamicTextLine::Rebuild(Color fillColor) {
    std::vector<std::string> texts;
    for (const Ref<DynamicTextWord>& word : words) {
        if (word) texts.push_back(word->Word());
    }
    // Cut loose first, so that the old words leave no gaps in the list when they go at the end of the frame.
    const std::vector<Ref<DynamicTextWord>> old = std::exchange(words, {});
    for (const Ref<DynamicTextWord>& word : old) {
        if (!word) continue;
        // Without a parent line, OnDestroyed skips DisconnectWord, which would log an error
        // because the list no longer holds the word.
        word->currentParentLine = nullptr;
        word->Object().Destroy();
    }
    for (const Ref<SceneObject>& child : Object().Children()) {
        if (child && child->GetComponent<DynamicTextSpace>()) child->Destroy();
    }
    // The texts "ab" and "c" become word, space, word, space, so a space follows the last word
    // too.
    for (const std::string& text : texts) {
        CreateWord(text, fillColor);
        Instantiate(spaceTemplate, Object());
    }
}

std::string DynamicTextLine::ToString() const {
    std::string text;
    for (const Ref<DynamicTextWord>& word : words) {
        if (word) text += " " + word->Word();
    }
    return text;
}

void DynamicTextSpace::Describe(TypeBuilder<DynamicTextSpace>& type) {
    type.Base<DynamicTextComponent>();
}

}  // namespace Praxim
