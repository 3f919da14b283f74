#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/Component.h"

namespace Praxim {

/// Gives the objects of a button the style state "switched-off" while the button does not answer, so that the sheet
/// draws it in quiet colours that still read (a faded button would fade its label below a readable contrast).
class SwitchedOffLook final : public Component {
public:
    static void Describe(TypeBuilder<SwitchedOffLook>& type);

    static constexpr std::string_view State = "switched-off";

private:
    /// Late, so that a button whose page came during this frame's updates is quiet in the first frame that draws it.
    void OnLateUpdate() override;
    void Show(bool switchedOff);

    std::optional<bool> shown;
};

}  // namespace Praxim
