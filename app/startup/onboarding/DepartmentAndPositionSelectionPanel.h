#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/shell/overlays/OverlayPanel.h"
#include "app/shell/overlays/UINavigation.h"
#include "app/startup/onboarding/OnboardingRequests.h"
#include "framework/events/binding/Observable.h"

namespace Praxim {

class Dropdown;
class Error;

/// Asks a learner who has no department for one, and for a position, during the sign-in, which waits for the answer.
/// A company that publishes no list of them skips the step. A failed update says so and lets the learner try again.
class DepartmentAndPositionSelectionPanel final : public OverlayPanel {
public:
    static constexpr int RequestTimeoutSeconds = 15;

    static void Describe(TypeBuilder<DepartmentAndPositionSelectionPanel>& type);

    void OnShowDepartmentSelection(UINavigation::ShowDepartmentSelection& message);
    void OnDepartmentOrPositionSelected(int index);
    void OnUpdateDepartmentAndPosition();

    bool IsButtonEnabled() const { return isButtonEnabled; }

private:
    void OnInitialize() override;
    void OnDestroyed() override;
    void OnListArrived(const std::optional<std::string>& text);
    void Updated(const PositionAndDepartment& chosen);
    void UpdateFailed(const Error& error);
    void Finish();

    Ref<Dropdown> departmentDropdown;
    Ref<Dropdown> positionDropdown;
    BoolObservable isButtonEnabled{this, "IsButtonEnabled"};
    std::shared_ptr<UINavigation::ShowDepartmentSelection> finishedEvent;
    std::optional<DepartmentsAndPositions> choices;
};

}  // namespace Praxim
