/*
 * Fetches the list of departments and positions, offers it in two dropdowns and sends the chosen
 * pair to the backend. The message that opened the panel is held as a pending promise, which
 * Finish resolves on every way out: no usable list, a successful update, a newer message or the
 * panel's destruction. A failed update is no way out, so the promise stays pending while the
 * learner tries again. The list in choices has to stay in step with the dropdowns, because their
 * values are used as indices into it.
 */
#include "app/startup/onboarding/DepartmentAndPositionSelectionPanel.h"

#include "app/shell/QuizMaster.h"
#include "app/shell/chrome/LoadingWindow.h"
#include "app/shell/overlays/Prompt.h"
#include "app/shell/players/QuizPlayer.h"
#include "engine/core/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/widgets/Dropdown.h"
#include "framework/backend/api/API.h"
#include "framework/backend/requests/UserRequests.h"
#include "framework/backend/user/User.h"
#include "framework/events/bus/EventBus.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/serialization/JsonConverter.h"
#include "framework/services/content/VersionedResource.h"
#include "framework/services/texts/Texts.h"

namespace Praxim {
namespace {

constexpr auto ResourceName = "DepartmentsAndPositions";

// Keeps the order of the labels and drops none, so that an option's position equals its index in
// the source list. Filtering or sorting here would make the update send the wrong entry.
std::vector<DropdownOption> Options(const std::vector<std::string>& labels) {
    std::vector<DropdownOption> options;
    for (const std::string& label : labels) options.push_back({label, nullptr});
    return options;
}

}  // namespace

void DepartmentAndPositionSelectionPanel::Describe(TypeBuilder<DepartmentAndPositionSelectionPanel>& type) {
    type.Base<OverlayPanel>()
        .Field("departmentDropdown", &DepartmentAndPositionSelectionPanel::departmentDropdown)
        .Field("positionDropdown", &DepartmentAndPositionSelectionPanel::positionDropdown)
        .Property("IsButtonEnabled", &DepartmentAndPositionSelectionPanel::IsButtonEnabled)
        .Method("OnDepartmentOrPositionSelected", &DepartmentAndPositionSelectionPanel::OnDepartmentOrPositionSelected)
        .Method("OnUpdateDepartmentAndPosition", &DepartmentAndPositionSelectionPanel::OnUpdateDepartmentAndPosition);
}

void DepartmentAndPositionSelectionPanel::OnInitialize() {
    // The sign-in waits for this answer, so a tap beside the panel does not dismiss it.
    closeByClickingOutside = false;
    EventBus::Subscribe(this, &DepartmentAndPositionSelectionPanel::OnShowDepartmentSelection);
}

// Releases whoever waits for the answer, even when the panel goes away before one is given.
void DepartmentAndPositionSelectionPanel::OnDestroyed() {
    Finish();
}

void DepartmentAndPositionSelectionPanel::OnShowDepartmentSelection(UINavigation::ShowDepartmentSelection& message) {
    // An earlier message that is still pending is resolved first; overwriting finishedEvent would
    // leave its sender waiting.
    Finish();
    finishedEvent = EventBus::Share(message);
    VersionedText::Get(ResourceName, {this, &DepartmentAndPositionSelectionPanel::OnListArrived});
}

void DepartmentAndPositionSelectionPanel::OnListArrived(const std::optional<std::string>& text) {
    // Cleared first, so that a missing, empty or unreadable text cannot leave an older list in
    // use.
    choices.reset();
    if (text && !text->empty()) {
        try {
            choices = JsonConverter::Deserialize<DepartmentsAndPositions>(*text);
        } catch (const std::exception&) {
            Log::Write(this, "The list of departments and positions cannot be read.", LogKind::Warning);
        }
    }
    // Without a list there is nothing to ask, so the promise is resolved and the panel is never
    // shown. A list that parses but holds no entries still gets past this test.
    if (!choices) return Finish();
    departmentDropdown->SetOptions(Options(choices->Departments));
    positionDropdown->SetOptions(Options(choices->Positions));
    Show();
}

// The index passed in is ignored, as both dropdowns are read again. Choosing only a department
// leaves the button as it was; adding a position enables it.
void DepartmentAndPositionSelectionPanel::OnDepartmentOrPositionSelected(int) {
    if (departmentDropdown->GetValue() != Dropdown::None && positionDropdown->GetValue() != Dropdown::None) {
        isButtonEnabled.Set(true);
    }
}

void DepartmentAndPositionSelectionPanel::OnUpdateDepartmentAndPosition() {
    const int department = departmentDropdown->GetValue();
    const int position = positionDropdown->GetValue();
    // Checked again here, so that None never reaches the lookups below as an index.
    if (!choices || department == Dropdown::None || position == Dropdown::None) return;
    // The position comes first, following the member order of the struct. Both are strings, so a
    // swap would compile unnoticed. Department value 1 with position value 0 picks the second
    // department and the first position.
    const PositionAndDepartment chosen{choices->Positions.at(position), choices->Departments.at(department)};

    LoadingWindow::Instance().Show(Texts::Get("updating_user"));
    UserPatchRequest request;
    request.User.Department = chosen.Department;
    request.User.Position = chosen.Position;
    // The callback captures its own copy of the pair, so it does not depend on choices staying
    // unchanged until the answer arrives.
    API::Request(std::move(request), RequestTimeoutSeconds)
        .Then(this, [this, chosen](const auto&) { Updated(chosen); })
        .Catch(this, &DepartmentAndPositionSelectionPanel::UpdateFailed)
        .Done();
}

// The local record changes only after the backend has accepted the pair, so a failure needs no
// rollback. The player, if there is one, is given the department too.
void DepartmentAndPositionSelectionPanel::Updated(const PositionAndDepartment& chosen) {
    if (const std::shared_ptr<UserInfo> info = User::Info()) {
        info->Department = chosen.Department;
        info->Position = chosen.Position;
    }
    if (QuizMaster::Exists() && QuizMaster::Instance().Player()) {
        QuizMaster::Instance().Player()->SetDepartment(chosen.Department);
    }
    // The loading window stays for the sign-in, which goes on from here.
    Finish();
    Hide();
}

void DepartmentAndPositionSelectionPanel::UpdateFailed(const Error& error) {
    Log::Write(this, "Failed updating department. " + error.Message(), LogKind::Warning);
    // The panel stays, with the choice made, so that the learner can send it again.
    LoadingWindow::Instance().Hide();
    Prompt::ShowMessage(std::nullopt, "info_onboarding_failed", "btn_ok").Done();
}

// Empties finishedEvent before resolving it, so a repeated call, such as the one on destruction
// after an update, finds nothing left to do. A promise that is no longer pending is left alone.
void DepartmentAndPositionSelectionPanel::Finish() {
    if (const auto answered = std::exchange(finishedEvent, nullptr); answered && answered->IsPending()) {
        answered->Resolve();
    }
}

}  // namespace Praxim
