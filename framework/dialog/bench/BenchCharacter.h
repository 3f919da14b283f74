#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/dialog/runtime/DialogCharacter.h"

namespace Praxim {

/// The stand-in that the dialog bench makes for each role of the dialog it plays: an archetype and tags, with its
/// own transform as its head, and neither a body nor an agent.
class BenchCharacter final : public Component, public DialogCharacter {
public:
    static void Describe(TypeBuilder<BenchCharacter>& type);

    std::string ArchetypeName() const override { return archetype; }
    void SetArchetype(std::string value) { archetype = std::move(value); }
    bool HasTag(std::string_view tag) const override;
    void AddTag(std::string_view tag) override;
    void RemoveTag(std::string_view tag) override;
    /// It has no moods to change.
    void ProcessTag(std::string_view) override {}
    bool IsMindset(std::string_view, int) const override { return false; }
    Transform* Head() const override;

    const std::vector<std::string>& Tags() const { return tags; }

protected:
    void OnEnabled() override { Register(); }
    void OnDestroyed() override { Unregister(); }

private:
    std::string archetype;
    std::vector<std::string> tags;
};

}  // namespace Praxim
