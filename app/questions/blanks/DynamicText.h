#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Praxim {

class RectTransform;
class RichText;
class SceneObject;
class DynamicTextLine;

/// A piece of a text built from scene objects, one per character, word, space or line, so that each can be placed,
/// moved and animated by itself. The layout of the object sizes it to its content.
class DynamicTextComponent : public Component {
public:
    static void Describe(TypeBuilder<DynamicTextComponent>& type);

    float Width();
    float Height();
    void SetPreferredHeight(float height);
};

/// One character.
class DynamicTextKey final : public DynamicTextComponent {
public:
    static void Describe(TypeBuilder<DynamicTextKey>& type);

    /// Shows that character, UTF-8 encoded, in that colour.
    void Init(const std::string& character, Color fillColor);
    const Ref<RichText>& Text() const { return text; }

private:
    Ref<RichText> text;
};

/// A row of keys.
class DynamicTextWord final : public DynamicTextComponent {
public:
    static void Describe(TypeBuilder<DynamicTextWord>& type);

    /// One key for each character of the text, in order.
    void Init(Ref<DynamicTextLine> line, const std::string& text, Color fillColor);
    Ref<DynamicTextKey> AddKey(Ref<DynamicTextLine> line, const std::string& character, Color fillColor);
    /// Moves the word to the end of that line.
    void ChangeParent(Ref<DynamicTextLine> newLine);

    const std::string& Word() const { return word; }
    void SetWord(std::string value) { word = std::move(value); }
    std::vector<Ref<DynamicTextKey>>& Keys() { return keys; }
    std::string ToString() const override { return word; }

protected:
    void OnDestroyed() override;

private:
    friend class DynamicTextLine;

    Ref<SceneObject> keyTemplate;
    std::vector<Ref<DynamicTextKey>> keys;
    std::string word;
    Ref<DynamicTextLine> currentParentLine;
};

/// A row of words and spaces.
class DynamicTextLine final : public DynamicTextComponent {
public:
    static void Describe(TypeBuilder<DynamicTextLine>& type);

    void Init(const std::vector<std::string>& texts, Color fillColor);
    Ref<DynamicTextWord> CreateWord(const std::string& text, Color fillColor);
    Ref<DynamicTextWord> AppendWord(const std::string& text, Color fillColor) { return CreateWord(text, fillColor); }
    void ConnectWord(const Ref<DynamicTextWord>& word);
    void DisconnectWord(const Ref<DynamicTextWord>& word);
    /// Builds the words anew from their texts, each followed by a space, and removes the spaces of earlier rebuilds.
    void Rebuild(Color fillColor);

    const std::vector<Ref<DynamicTextWord>>& Words() const { return words; }
    /// The words, each after one space.
    std::string ToString() const override;

private:
    Ref<SceneObject> wordTemplate;
    Ref<SceneObject> spaceTemplate;
    std::vector<Ref<DynamicTextWord>> words;
};

/// The room between two words of a line.
class DynamicTextSpace final : public DynamicTextComponent {
public:
    static void Describe(TypeBuilder<DynamicTextSpace>& type);
};

}  // namespace Praxim
