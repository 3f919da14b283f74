#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/foundation/components/InterfacedEngineEvent.h"
#include "framework/styling/cascade/Styler.h"

namespace Praxim {

class ICssClass;
class ICssId;
struct CompoundSelector;

namespace CssInterfaceExtensions {

bool IsId(const ICssId& element, std::string_view id);
/// False without an element.
bool IsClassMember(const ICssClass* element, std::string_view className);

}  // namespace CssInterfaceExtensions

/// How the style engine sees one object: it answers the selectors' tests, and reports its branch when it is enabled or
/// its children change. An object is given one when it is first styled.
class HierarchyElement final : public Component {
public:
    /// Other component classes that a type selector's name stands for too: "Text" covers rich text.
    struct TypeNameAliases {
        static std::span<const std::string> GetAliases(std::string_view typeName);
        /// Lets a type selector for `T` match a `U` as well.
        template <class T, class U>
        static void RegisterAlias() {
            RegisterAlias(TypeOf<T>().Name(), TypeOf<U>().Name());
        }
        static void RegisterAlias(const std::string& typeName, const std::string& alias);

    private:
        static std::map<std::string, std::vector<std::string>, std::less<>>& Aliases();
    };

    static void Describe(TypeBuilder<HierarchyElement>& type);

    /// The object's element. One that has to be added does not report itself.
    static HierarchyElement& Equip(SceneObject& object);
    /// Makes every element read its classes and its parent again.
    static void Invalidate();

    /// Asks for this object and those below it to be styled again before the frame is drawn.
    void ReportChanged();
    bool DontReport() const { return dontReport; }
    void SetDontReport(bool value) { dontReport = value; }
    bool DontReportChildren() const { return dontReportChildren; }
    void SetDontReportChildren(bool value) { dontReportChildren = value; }

    /// Brings what follows up to date, once after each `Invalidate`.
    void CheckMatchGeneration();
    Ref<HierarchyElement> Parent();
    /// Each once.
    std::span<const std::string> Classes() const { return classMembership; }
    bool IsClassMember(std::string_view className) const;
    /// Whether the object has a component of that class or of one derived from it. "Text" covers rich text too.
    bool IsTypeMember(std::string_view typeName) const;
    bool HasId(std::string_view candidateId) const;

    void Apply(const CompoundSelector& rule) const;

private:
    int ExecutionOrder() const override { return std::numeric_limits<int>::min() + 1; }
    void OnEnabled() override;
    void OnChildrenChanged() override;
    void ReadComponents();

    bool dontReport = false;
    bool dontReportChildren = false;
    /// The generation in which it, or an element above it, last reported.
    uint32_t reportedGeneration = 0;
    uint32_t matchingGeneration = 0;

    /// The object's structure revision when its components were last looked through.
    uint64_t componentsRevision = 0;
    Ref<HierarchyElement> parent;
    std::vector<Ref<ICssClass>> classSources;
    std::vector<std::string> classMembership;
    StyleTarget target;
};

/// Sits on the top-most object of a styled tree, and passes its elements' reports on.
class HierarchyRoot final : public Component {
public:
    static void Describe(TypeBuilder<HierarchyRoot>& type);

    /// The root of the tree that an object is in, added if there is none.
    static Ref<HierarchyRoot> Initialize(SceneObject& object);
    /// Gives every object of the tree, switched off or not, its element; what they report meanwhile is dropped.
    void Initialize();
    /// Takes every element of the tree away at once.
    void Clear();

    IEngineEventOf<HierarchyElement&>& HierarchyBranchChanged() { return hierarchyBranchChanged; }
    void ReportHierarchyBranchChanged(HierarchyElement& hierarchyElement);

private:
    int ExecutionOrder() const override { return std::numeric_limits<int>::min(); }
    void OnEnabled() override { Initialize(); }
    void OnDestroyed() override { hierarchyBranchChanged.RemoveAllListeners(); }

    bool debug = false;
    bool ignoreEvents = false;
    InterfacedEngineEventOf<HierarchyElement&> hierarchyBranchChanged;
};

}  // namespace Praxim
