#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

/// The requirement language of dialogs and lines: "tag=busy&mood!=negative". A text compiles into a tree of
/// constraints whose leaves ask named predicates of a registry. "&" and "|" have the same rank and group from the
/// left; brackets group. Function names are compared in lower case, and arguments keep the case they are written in.
namespace Praxim {

class Requirement {
public:
    using Predicate = Delegate<bool(std::string_view)>;

    /// Finds the predicate of a name.
    class IRequirementFunctionProvider : public Trackable {
    public:
        virtual ~IRequirementFunctionProvider() = default;
        virtual Predicate GetFunction(std::string_view name) = 0;
    };

    /// Predicates by name; the first one registered under a name answers.
    class Functions final : public IRequirementFunctionProvider {
    public:
        /// The application's registry.
        static Functions& Default();

        void AddFunction(std::string_view name, Predicate predicate);
        bool RemoveFunction(std::string_view name, const Predicate& predicate);
        /// Whether that predicate is registered under the name.
        bool Has(std::string_view name, const Predicate& predicate) const;
        /// One that logs a warning and answers false when the name has none.
        Predicate GetFunction(std::string_view name) override;

    private:
        std::map<std::string, std::vector<Predicate>, std::less<>> functions;
    };

    virtual ~Requirement() = default;

    /// The tree of a text. One that cannot be built is the default requirement, which is never met.
    static std::shared_ptr<Requirement> Compile(IRequirementFunctionProvider& provider, std::string_view input);
    /// The requirement that is never met.
    static std::shared_ptr<Requirement> Default();
    /// What keeps a text from being a well-formed requirement, or none: comparisons joined by "&" and "|", in
    /// brackets that are closed.
    static std::optional<std::string> Problem(std::string_view text);

    /// True when the left side holds, else the right side's value; false when either is absent.
    virtual bool Evaluate() const;

    std::shared_ptr<Requirement> Left;
    std::shared_ptr<Requirement> Right;
};

class OrConstraint final : public Requirement {};

class AndConstraint final : public Requirement {
public:
    bool Evaluate() const override;
};

class FunctionConstraint final : public Requirement {
public:
    FunctionConstraint(IRequirementFunctionProvider& provider, std::string functionName, std::string argument)
        : FunctionName(std::move(functionName)), Argument(std::move(argument)), provider(&provider) {}

    /// False once the provider is gone.
    bool Evaluate() const override;

    std::string FunctionName;
    std::string Argument;

private:
    Ref<IRequirementFunctionProvider> provider;
};

struct RequirementToken {
    enum class Kind { ScopeBegin, ScopeEnd, Equals, Or, And, Function, Scope };

    Kind kind = Kind::Function;
    /// "scope_begin", "scope_end", "eq", "or", "and", the text read, or "Scope".
    std::string Description;

    /// A new token of a name or an argument.
    static std::shared_ptr<RequirementToken> Function(std::string text);
    static const std::shared_ptr<RequirementToken>& ScopeBegin();
    static const std::shared_ptr<RequirementToken>& ScopeEnd();
    static const std::shared_ptr<RequirementToken>& EqualsToken();
    static const std::shared_ptr<RequirementToken>& OrToken();
    static const std::shared_ptr<RequirementToken>& AndToken();
};

/// A node of the tree between the tokens and the constraints.
struct RequirementScope {
    int Id = 0;
    std::weak_ptr<RequirementScope> Parent;
    std::vector<std::shared_ptr<RequirementScope>> Scopes;
    /// Null for a bracket.
    std::shared_ptr<RequirementToken> Token;
};

namespace RequirementsTokenizer {
std::vector<std::shared_ptr<RequirementToken>> Tokenize(std::string_view text);
}

namespace RequirementsScopifier {
std::shared_ptr<RequirementScope> GenerateScopes(const std::vector<std::shared_ptr<RequirementToken>>& tokens);
}

/// An integer that requirements compare: name + "eq", "gt", "lt", "gtoeq" and "ltoeq".
class RequirementProperty final : public Trackable {
public:
    RequirementProperty(std::string name, Delegate<int()> value) : Name(std::move(name)), value(std::move(value)) {}
    ~RequirementProperty() { Detach(); }

    /// Leaves any registry it was attached to first.
    void AttachTo(Requirement::Functions& registry);
    void Detach();
    int PropertyValue() const { return value(); }

    std::string Name;
    bool IsDebugEnabled = false;

private:
    std::vector<std::pair<std::string, Requirement::Predicate>> Comparisons();

    Delegate<int()> value;
    Ref<Requirement::Functions> registry;
    std::vector<std::pair<std::string, Requirement::Predicate>> registered;
};

}  // namespace Praxim
