/*
 * Fills in list rows with texts and a click action. ButtonItem also changes its look by whether
 * there is an action, while DefaultButtonController just attaches it. ButtonFactory copies a row
 * template under a parent and passes the shortened title, content and action to the row's Init.
 */
#include "app/shell/chrome/ListRows.h"

#include <algorithm>

#include "app/navigation/util/Util.h"
#include "engine/kit/Ripple.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Button.h"

namespace Praxim {

void ButtonItem::Describe(TypeBuilder<ButtonItem>& type) {
    type.Base<Component>()
        .Field("LabelText", &ButtonItem::LabelText)
        .Field("StatusText", &ButtonItem::StatusText)
        .Field("IconImage", &ButtonItem::IconImage)
        .Field("Button", &ButtonItem::Button)
        .Field("Ripple", &ButtonItem::Ripple);
}

void ButtonItem::Init(const std::string& label, const std::string& status, Action onClick) {
    // Decides icon, ripple and button together, so that a row without an action does not look or
    // behave as if it could be tapped.
    const bool tappable = static_cast<bool>(onClick);
    if (IconImage) IconImage->Object().SetActive(tappable);
    if (Ripple) Ripple->SetEnabled(tappable);
    if (Button) {
        Button->SetInteractable(tappable);
        // Without a new action, earlier listeners stay attached, but the button has been made
        // non-interactable above.
        if (tappable) {
            Button->OnClick().RemoveAllListeners();
            Button->OnClick().AddListener(std::move(onClick));
        }
    }
    if (LabelText) LabelText->SetText(label);
    if (StatusText) StatusText->SetText(status);
}

void DefaultButtonController::Describe(TypeBuilder<DefaultButtonController>& type) {
    type.Base<Component>()
        .Field("title", &DefaultButtonController::title)
        .Field("content", &DefaultButtonController::content)
        .Field("button", &DefaultButtonController::button);
}

void DefaultButtonController::Init(const std::string& titleText, const std::string& contentText, Action onClick) {
    if (title) title->SetText(titleText);
    if (content) content->SetText(contentText);
    if (!button) return;
    // Removed even when there is no new action, so a row filled again cannot run its old one;
    // added listeners would otherwise pile up and all run on one click.
    button->OnClick().RemoveAllListeners();
    if (onClick) button->OnClick().AddListener(std::move(onClick));
}

void ButtonFactory::Describe(TypeBuilder<ButtonFactory>& type) {
    type.Base<Component>()
        .Field("maxCellTextLength", &ButtonFactory::maxCellTextLength)
        .Field("template", &ButtonFactory::rowTemplate);
}

Ref<SceneObject> ButtonFactory::CreateListItem(const std::optional<std::string>& title, const std::string& content,
                                               Action onClick, RectTransform& parent) {
    const Ref<DefaultButtonController> row = Instantiate(rowTemplate, parent.Object());
    // A negative limit counts as 0. Cast directly to size_t, -1 would turn into the largest
    // possible length. A title that is absent ends up as an empty text.
    const auto shortened = Util::StringCutoff(title, static_cast<size_t>(std::max(0, maxCellTextLength)));
    row->Init(shortened.value_or(""), content, std::move(onClick));
    return &row->Object();
}

}  // namespace Praxim
