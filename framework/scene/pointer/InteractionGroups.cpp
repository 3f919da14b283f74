/*
 * Keeps a list of members and tells them when their interaction group may have changed. A group
 * counts as on only if both the global switch and its own setting are on. Setting either one
 * notifies the members concerned, which get no state in the call and can ask `IsGroupEnabled` for
 * it.
 */
#include "framework/scene/pointer/InteractionGroups.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Logger.h"
#include "engine/core/Unicode.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Engine.h"
#include "framework/services/config/App.h"
#include "framework/services/config/Settings.h"

namespace Praxim {

namespace {

// Held by the current engine, so the switch and the members belong to that engine and not to the
// process.
struct Registry {
    static Registry& Get() { return Engine::Current().State<Registry>(); }

    bool globalEnabledState = true;
    std::vector<Ref<IInteractionGroupMember>> members;
};

bool IsSameGroup(std::string_view a, std::string_view b) {
    return a == b || Unicode::FoldCase(a) == Unicode::FoldCase(b);
}

void Notify(FunctionRef<bool(const std::string&)> isInGroup) {
    // Goes through a copy, so a handler may register or unregister members without upsetting the
    // loop. References that have become empty are skipped.
    for (const auto& member : std::vector(Registry::Get().members)) {
        if (member && isInGroup(member->GroupName())) member->HandleGroupEnabledChanged();
    }
}

}  // namespace

void InteractionGroupsSettings::InteractionGroupSetting::Describe(TypeBuilder<InteractionGroupSetting>& type) {
    type.Field("groupName", &InteractionGroupSetting::GroupName).Field("enabled", &InteractionGroupSetting::Enabled);
}

void InteractionGroupsSettings::Describe(TypeBuilder<InteractionGroupsSettings>& type) {
    type.Base<SettingsAsset>().Field("interactionGroups", &InteractionGroupsSettings::interactionGroups);
}

bool InteractionGroupsSettings::HasGroup(std::string_view groupName) const {
    return std::ranges::any_of(interactionGroups,
                               [&](const auto& group) { return IsSameGroup(group.GroupName, groupName); });
}

// The first match wins, so a second entry whose name differs only in case is never reached.
std::optional<size_t> InteractionGroupsSettings::FindOrWarn(std::string_view groupName) const {
    for (size_t i = 0; i < interactionGroups.size(); ++i) {
        if (IsSameGroup(interactionGroups[i].GroupName, groupName)) return i;
    }
    Logger::Warning(Format("Interaction-group '{0}' doesn't exist", groupName));
    return std::nullopt;
}

bool InteractionGroupsSettings::IsEnabled(std::string_view groupName) const {
    const auto index = FindOrWarn(groupName);
    // An unknown group gives no index and so reads as off.
    return index && interactionGroups[*index].Enabled;
}

void InteractionGroupsSettings::SetEnabled(std::string_view groupName, bool state) {
    if (const auto index = FindOrWarn(groupName)) interactionGroups[*index].Enabled = state;
}

InteractionGroupsSettings& InteractionGroups::GroupsSettings() {
    return Settings::Get<InteractionGroupsSettings>();
}

void InteractionGroups::Register(Ref<IInteractionGroupMember> member) {
    Registry::Get().members.push_back(member);
    // Brings a new member up to date at once. An unknown group is passed over here without a
    // warning, and the member gets no call.
    if (GroupsSettings().HasGroup(member->GroupName())) member->HandleGroupEnabledChanged();
}

void InteractionGroups::Unregister(const Ref<IInteractionGroupMember>& member) {
    std::erase(Registry::Get().members, member);
}

bool InteractionGroups::IsGroupEnabled(std::string_view groupName) {
    // While the global switch is off, the group is not looked up, so an unknown name brings no
    // warning.
    return GlobalEnabledState() && GroupsSettings().IsEnabled(groupName);
}

void InteractionGroups::SetEnabled(std::string_view groupName, bool state) {
    GroupsSettings().SetEnabled(groupName, state);
    // Runs even when the group is unknown or already had this state, so handlers must bear
    // repeated calls.
    Notify([&](const std::string& name) { return IsSameGroup(name, groupName); });
}

bool InteractionGroups::GlobalEnabledState() {
    return Registry::Get().globalEnabledState;
}

void InteractionGroups::SetGlobalEnabledState(bool state) {
    // Stores the new state and compares the old one in one step. Setting the same state again
    // notifies nobody.
    if (std::exchange(Registry::Get().globalEnabledState, state) == state) return;
    App::LogAt(DebugLevel::Info, "Groups.GlobalEnabledState = " + ToText(state));
    ForceUpdateGroups();
}

void InteractionGroups::ForceUpdateGroups() {
    // Names are copied out before any handler runs, as handlers may change the member list.
    std::vector<std::string> groups;
    for (const auto& member : Registry::Get().members) {
        if (member && !std::ranges::count(groups, member->GroupName())) groups.push_back(member->GroupName());
    }
    for (const std::string& group : groups) {
        if (!GroupsSettings().HasGroup(group)) {
            Logger::Warning("Unknown interaction group: " + group);
            continue;
        }
        if (Allow(App::DebugLevel(), DebugLevel::Warning)) Logger::Info("Updating Group: " + group);
        // Compares exactly, unlike `SetEnabled`. Members named "Menu" and "menu" make two entries
        // in the list, and a comparison in any case would notify each of them twice.
        Notify([&](const std::string& name) { return name == group; });
    }
}

}  // namespace Praxim
