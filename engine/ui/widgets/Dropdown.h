#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/widgets/Button.h"

namespace Praxim {

class Image;
class Sprite;
class TextGraphic;

struct DropdownOption {
    static void Describe(TypeBuilder<DropdownOption>& type);

    std::string Label;
    std::shared_ptr<Sprite> Picture;
};

/// Shows one option of a `Dropdown`: as its caption, or as a row of its list.
class DropdownItem final : public Component {
public:
    static void Describe(TypeBuilder<DropdownItem>& type);

    /// Null shows the placeholder.
    void Show(const DropdownOption* option, bool isChosen);

private:
    Ref<TextGraphic> label;
    Ref<Image> picture;
    /// Active only in the chosen row, and only while nothing is chosen.
    Ref<SceneObject> mark, placeholder;
};

/// Picks one of some options from a list that opens over everything else. A tap outside the list, or Escape, closes it.
///
/// Its `list` is a template, or an inactive child, with a `ScrollView` whose content holds one row: an object with a
/// `DropdownItem` and a `Button`.
class Dropdown final : public Selectable, public IClickHandler, public ISubmitHandler {
public:
    static void Describe(TypeBuilder<Dropdown>& type);

    static constexpr int None = -1;

    const std::vector<DropdownOption>& Options() const { return options; }
    /// Afterwards nothing is chosen; no event says so.
    void SetOptions(std::vector<DropdownOption> replacement);

    /// The index of the chosen option, or `None`. Setting an index that no option has chooses none.
    int GetValue() const { return value; }
    void SetValue(int index);
    EngineEvent<int>& OnValueChanged() { return onValueChanged; }

    bool IsOpen() const { return static_cast<bool>(overlay); }
    void Open();
    void Close();

    void OnPointerClick(const PointerData&) override { Open(); }
    void OnSubmit() override { Open(); }
    void OnGroupChanged() override;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    const DropdownOption* OptionAt(int index) const;
    void Choose(int index);
    void ShowCaption();
    void CreateOverlay();
    void Place(RectTransform& popup, const SceneObject& rows) const;

    std::vector<DropdownOption> options;
    int value = None;
    Ref<DropdownItem> caption;
    Ref<SceneObject> list;
    float tallestList = 1000;
    EngineEvent<int> onValueChanged;

    Ref<SceneObject> overlay;
};

}  // namespace Praxim
