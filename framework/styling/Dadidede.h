#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/styling/css/StyleSheet.h"

namespace Praxim {

class CssSource;
class HierarchyElement;
class HierarchyRoot;
class ICssSource;
class SelectorTree;
struct CompoundSelector;

/// Styles its object and everything below it from a style sheet: all of it when the text changes, and branch by branch
/// as elements report changes. The work is done once a frame, after the other components' late update.
class Dadidede final : public Component {
public:
    /// When it styles. There is no editor, so `EditMode` means never.
    enum class CssApplicationContext { PlayMode, EditMode, Both };

    static void Describe(TypeBuilder<Dadidede>& type);

    Dadidede();
    ~Dadidede() override;

    /// Styles what is pending above an object now, for code that has to measure text that it has just made.
    static void StyleNow(const SceneObject& object);

    /// The rules in force; none before the first text.
    const std::optional<Praxim::StyleSheet>& StyleSheet() const { return styleSheet; }
    /// Raised when a new text has been parsed, before it is applied.
    IEngineEvent& CssChanged() { return cssChanged; }

    /// When it is enabled it binds the source on its own object.
    void SetCssSource(Ref<ICssSource> source);

private:
    int ExecutionOrder() const override { return std::numeric_limits<int>::max(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override { StyleRequestedBranches(); }

    void OnCssChanged(ICssSource& source, const std::string& text);
    void OnBranchChanged(HierarchyElement& element);
    std::vector<Ref<SceneObject>> TakeRequestedBranches();
    void Request(SceneObject& object);
    void StyleRequestedBranches();
    void StyleBranch(SceneObject& object);
    void Trace(std::string_view message) const;

    bool debug = false;
    bool debugVerbose = false;
    CssApplicationContext cssApplicationContext = CssApplicationContext::PlayMode;
    /// Supplies what the bound sheet does not say, so that a client's sheet need hold only its own colours.
    Ref<CssSource> baseSource;

    Ref<HierarchyRoot> hierarchyRoot;
    Ref<ICssSource> cssSource;
    std::optional<Praxim::StyleSheet> styleSheet;
    std::unique_ptr<SelectorTree> selectorTree;
    InterfacedEngineEvent cssChanged;

    std::unordered_set<Ref<SceneObject>> requested;
    /// The same, in the order they asked, which is the order they are styled in: styling one can change another's
    /// layout, so an order that followed their addresses would lay them out otherwise in another build.
    std::vector<Ref<SceneObject>> requestedInOrder;
    std::vector<const CompoundSelector*> matches;
};

}  // namespace Praxim
