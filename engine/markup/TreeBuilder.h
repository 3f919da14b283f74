#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/markup/MarkupScope.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

/// Makes the dormant objects of one file in two stages: first the whole tree with its components, then their values,
/// so that a reference can point anywhere. What it has built is destroyed with it, unless it was finished.
class TreeBuilder {
public:
    explicit TreeBuilder(const MarkupFile& file) : file(file) {}
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;
    ~TreeBuilder();

    const std::vector<Ref<SceneObject>>& BuildStructure();
    std::vector<Ref<SceneObject>> Finish();

private:
    using Named = MarkupScope::Named;

    Named BuildObject(const MarkupElement& element, MarkupScope& scope, SceneObject* parent);
    /// Without an element that uses it, the parameters have their defaults.
    Named BuildFile(const MarkupFile& used, const MarkupElement* use, const MarkupScope* user, SceneObject* parent);
    /// Adds what an element holds to an object: a new one, the root of a template, or one that is overridden.
    void Fill(Named target, const MarkupElement& element, MarkupScope& scope, bool merging);
    void AddComponent(SceneObject& object, const MarkupElement& element, const MarkupScope& scope, size_t mergeable);
    static void SetAttribute(SceneObject& object, std::string_view name, const MarkupText& value);

    const MarkupFile& file;
    std::deque<MarkupScope> scopes;
    std::vector<Ref<SceneObject>> roots;
    std::vector<std::function<void()>> assignments;
};

}  // namespace Praxim
