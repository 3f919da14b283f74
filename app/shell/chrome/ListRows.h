#pragma once

#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"

namespace Praxim {

class Button;
class Image;
class Ripple;
class TextGraphic;

/// A row of a list with a label, a status and an icon. A row with an action shows its icon and ripple and can be
/// tapped; a row without one is only read.
class ButtonItem final : public Component {
public:
    static void Describe(TypeBuilder<ButtonItem>& type);

    void Init(const std::string& label, const std::string& status, Action onClick);

    Ref<TextGraphic> LabelText, StatusText;
    Ref<Image> IconImage;
    Ref<Praxim::Button> Button;
    Ref<Praxim::Ripple> Ripple;
};

/// A row with a title and a content text that runs one action when tapped.
class DefaultButtonController final : public Component {
public:
    static void Describe(TypeBuilder<DefaultButtonController>& type);

    /// Replaces whatever the button did before.
    void Init(const std::string& title, const std::string& content, Action onClick);

private:
    Ref<TextGraphic> title, content;
    Ref<Button> button;
};

/// Makes list rows from its template, their titles cut short to fit a cell.
///
///     <ButtonFactory template="@row" maxCellTextLength="15"/>
class ButtonFactory final : public Component {
public:
    static void Describe(TypeBuilder<ButtonFactory>& type);

    /// A title of `maxCellTextLength` characters or more keeps that many and ends in "..."; an absent one is logged
    /// and left empty.
    Ref<SceneObject> CreateListItem(const std::optional<std::string>& title, const std::string& content, Action onClick,
                                    RectTransform& parent);

private:
    int maxCellTextLength = 15;
    Ref<DefaultButtonController> rowTemplate;
};

}  // namespace Praxim
