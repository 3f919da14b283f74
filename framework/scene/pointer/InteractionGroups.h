#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/services/config/SettingsAsset.h"

namespace Praxim {

class IInteractionGroupMember {
public:
    virtual const std::string& GroupName() const = 0;
    virtual void HandleGroupEnabledChanged() = 0;

protected:
    ~IInteractionGroupMember() = default;
};

/// Which interaction groups there are, and whether each is on. Names are compared in any case.
class InteractionGroupsSettings final : public SettingsAsset {
public:
    struct InteractionGroupSetting {
        static void Describe(TypeBuilder<InteractionGroupSetting>& type);

        std::string GroupName = "Default";
        bool Enabled = true;
    };

    static void Describe(TypeBuilder<InteractionGroupsSettings>& type);

    const std::vector<InteractionGroupSetting>& Groups() const { return interactionGroups; }
    bool HasGroup(std::string_view groupName) const;
    // These two warn of an unknown group, which is off.
    bool IsEnabled(std::string_view groupName) const;
    void SetEnabled(std::string_view groupName, bool state);

private:
    std::optional<size_t> FindOrWarn(std::string_view groupName) const;

    std::vector<InteractionGroupSetting> interactionGroups;
};

/// Switches interactable objects on and off by the group, or all at once.
class InteractionGroups {
public:
    static InteractionGroupsSettings& GroupsSettings();

    static void Register(Ref<IInteractionGroupMember> member);
    static void Unregister(const Ref<IInteractionGroupMember>& member);

    static bool IsGroupEnabled(std::string_view groupName);
    static void SetEnabled(std::string_view groupName, bool state);
    static bool GlobalEnabledState();
    static void SetGlobalEnabledState(bool state);
    static void ForceUpdateGroups();
};

}  // namespace Praxim
