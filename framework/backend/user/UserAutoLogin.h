#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Praxim {

/// Signs in when its scene starts, for a scene that has no sign-in screens.
class UserAutoLogin final : public Component {
public:
    static void Describe(TypeBuilder<UserAutoLogin>& type);

    /// Set from code only, so that no token can ship in a scene. While it is empty, the launch argument "accessToken"
    /// stands in.
    std::string accessToken;

private:
    void OnFirstFrame() override;
};

}  // namespace Praxim
