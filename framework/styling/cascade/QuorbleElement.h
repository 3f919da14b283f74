#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace Praxim {

/// A component that gives its object style classes.
class ICssClass {
public:
    virtual void AppendClasses(std::vector<std::string>& classes) const = 0;

protected:
    ~ICssClass() = default;
};

/// A component that gives its object a style id.
class ICssId {
public:
    virtual const std::string& Id() const = 0;

protected:
    ~ICssId() = default;
};

/// An object's style classes and id; the `class` attribute of markup makes one. Styles stay until another replaces
/// them: taking a class away does not undo what it set.
class QuorbleElement final : public Component, public ICssClass, public ICssId {
public:
    static void Describe(TypeBuilder<QuorbleElement>& type);

    /// Replaces the object's classes and id. With `forceUpdate` it is styled again before the frame is drawn.
    static Ref<QuorbleElement> AddComponentInitializedWith(SceneObject& object, std::vector<std::string> classes,
                                                           std::string id = {}, bool forceUpdate = true);

    std::span<const std::string> Class() const { return classes; }
    /// Adds the classes in a text that has spaces between them.
    void AddClasses(std::string_view names);

    /// Further classes that come and go, such as "positive-score": what a binding sets. It restyles the object.
    const std::string& State() const { return state; }
    void SetState(std::string value);

    void AppendClasses(std::vector<std::string>& all) const override;
    const std::string& Id() const override { return id; }

private:
    void Restyle() const;

    std::string id;
    std::vector<std::string> classes;
    std::string state;
};

/// Gives a text one of the typographic classes.
class QuorbleTextClass final : public Component, public ICssClass {
public:
    enum class TextClass { h1, h2, h3, h4, h5, h6, subtitle1, subtitle2, body1, body2, button, caption, overline };

    static void Describe(TypeBuilder<QuorbleTextClass>& type);

    void AppendClasses(std::vector<std::string>& classes) const override;

private:
    TextClass textClass = TextClass::body1;
};

}  // namespace Praxim
