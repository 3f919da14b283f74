/*
 * Compiles requirement texts into trees of constraints and evaluates them against named
 * predicates. Compile normalizes the text, tokenizes it, lower-cases the names and has
 * GenerateScopes nest the tokens, join operators with their operands and remove the brackets;
 * Create then turns the scopes into constraints. Problem runs over the same normalized tokens but
 * builds nothing. Leaves ask their provider at evaluation, and RequirementProperty supplies such
 * predicates for an integer. The default registry, the scope counter and the never-met requirement
 * are kept in the current engine's state.
 */
#include "framework/dialog/requirements/Requirement.h"

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"

namespace Praxim {
namespace {

struct RequirementState {
    Requirement::Functions registry;
    int scopes = 0;
    // A plain Requirement without sides, which evaluates to false. Trees share this one object, so
    // its sides must stay null.
    std::shared_ptr<Requirement> never = std::make_shared<Requirement>();
};

RequirementState& State() {
    return Engine::Current().State<RequirementState>();
}

using Token = std::shared_ptr<RequirementToken>;
using Scope = std::shared_ptr<RequirementScope>;

std::shared_ptr<RequirementToken> Shared(RequirementToken::Kind kind, std::string description) {
    return std::make_shared<RequirementToken>(RequirementToken{kind, std::move(description)});
}

// A child is owned through its parent's Scopes, while Parent is a weak pointer, so the tree has no
// ownership cycle; the caller must hold on to the root.
Scope NewScope(const Scope& parent, Token token = nullptr) {
    auto scope = std::make_shared<RequirementScope>();
    scope->Id = State().scopes++;
    scope->Parent = parent;
    scope->Token = std::move(token);
    if (parent) parent->Scopes.push_back(scope);
    return scope;
}

bool IsOperator(const Scope& scope) {
    return scope->Token &&
           (scope->Token->kind == RequirementToken::Kind::Or || scope->Token->kind == RequirementToken::Kind::And);
}

/// At one bracket level, operators take their neighbours from the left: a op1 b op2 c is op2(op1(a, b), c). One pass,
/// so that a long chain of alternatives costs its length and not its square.
void CombineOperators(const Scope& scope) {
    std::vector<Scope>& list = scope->Scopes;
    std::vector<Scope> combined;
    combined.reserve(list.size());
    size_t next = 0;
    if (!list.empty()) combined.push_back(list[next++]);
    // For a=1|b=2&c=3 the list is [a, |, b, &, c]. The first step replaces a, | and b by | with
    // those two as its sides; the second makes that the left side of &, which gives &(|(a, b), c).
    while (next + 1 < list.size()) {
        const Scope& op = list[next];
        if (!IsOperator(op) || !op->Scopes.empty()) {
            combined.push_back(op);
            ++next;
            continue;
        }
        const Scope left = combined.back(), right = list[next + 1];
        left->Parent = op;
        right->Parent = op;
        op->Scopes = {left, right};
        combined.back() = op;
        next += 2;
    }
    combined.insert(combined.end(), list.begin() + static_cast<std::ptrdiff_t>(next), list.end());
    list = std::move(combined);
    for (const Scope& child : list) CombineOperators(child);
}

void DissolveBrackets(const Scope& scope) {
    std::vector<Scope> kept;
    for (const Scope& child : scope->Scopes) {
        // Children go first, so a bracket within a bracket is already flat when its contents move
        // up: for ((a=1)) the comparison rises level by level until it sits in the root.
        DissolveBrackets(child);
        if (child->Token) {
            kept.push_back(child);
            continue;
        }
        for (const Scope& grandchild : child->Scopes) {
            grandchild->Parent = scope;
            kept.push_back(grandchild);
        }
    }
    scope->Scopes = std::move(kept);
}

}  // namespace

std::shared_ptr<RequirementToken> RequirementToken::Function(std::string text) {
    return Shared(Kind::Function, std::move(text));
}

// One token serves every text, here and in the four functions below; changing its description
// would change it for each list that holds it.
const std::shared_ptr<RequirementToken>& RequirementToken::ScopeBegin() {
    static const Token token = Shared(Kind::ScopeBegin, "scope_begin");
    return token;
}

const std::shared_ptr<RequirementToken>& RequirementToken::ScopeEnd() {
    static const Token token = Shared(Kind::ScopeEnd, "scope_end");
    return token;
}

const std::shared_ptr<RequirementToken>& RequirementToken::EqualsToken() {
    static const Token token = Shared(Kind::Equals, "eq");
    return token;
}

const std::shared_ptr<RequirementToken>& RequirementToken::OrToken() {
    static const Token token = Shared(Kind::Or, "or");
    return token;
}

const std::shared_ptr<RequirementToken>& RequirementToken::AndToken() {
    static const Token token = Shared(Kind::And, "and");
    return token;
}

std::vector<Token> RequirementsTokenizer::Tokenize(std::string_view input) {
    // Always in a bracket of its own, so that the last argument is closed off even after a leading bracket.
    const std::string text = "(" + std::string(input) + ")";
    std::vector<Token> tokens;
    std::string current;
    for (const char c : text) {
        if (c == ' ') continue;
        current += c;
        if (c == '(') {
            tokens.push_back(RequirementToken::ScopeBegin());
            current.clear();
            continue;
        }
        if (c != ')' && c != '=' && c != '|' && c != '&') continue;
        // `current` still ends in the delimiter, so a size of 1 means that no text came before it,
        // as at the second bracket of "))". The input "tag=busy" gives scope_begin, tag, eq, busy,
        // scope_end.
        if (current.size() > 1) tokens.push_back(RequirementToken::Function(current.substr(0, current.size() - 1)));
        tokens.push_back(c == ')'   ? RequirementToken::ScopeEnd()
                         : c == '=' ? RequirementToken::EqualsToken()
                         : c == '|' ? RequirementToken::OrToken()
                                    : RequirementToken::AndToken());
        current.clear();
    }
    return tokens;
}

std::shared_ptr<RequirementScope> RequirementsScopifier::GenerateScopes(const std::vector<Token>& tokens) {
    const Scope root = NewScope(nullptr);
    Scope current = root;
    for (size_t i = 0; i < tokens.size(); ++i) {
        switch (tokens[i]->kind) {
            case RequirementToken::Kind::ScopeBegin: current = NewScope(current); break;
            case RequirementToken::Kind::ScopeEnd:
                // The root has no parent, so a surplus closing bracket leaves the position at the
                // root.
                if (const Scope parent = current->Parent.lock()) current = parent;
                break;
            // Names and arguments make no scope when they are met; the equals sign takes them from
            // its two sides. For tag=busy it becomes a scope with the children tag and busy.
            case RequirementToken::Kind::Equals: {
                const Scope comparison = NewScope(current, tokens[i]);
                if (i > 0) NewScope(comparison, tokens[i - 1]);
                if (i + 1 < tokens.size()) NewScope(comparison, tokens[i + 1]);
                break;
            }
            case RequirementToken::Kind::Or:
            case RequirementToken::Kind::And: NewScope(current, tokens[i]); break;
            default: break;
        }
    }
    // Brackets have to stand while operators combine: in a=1&(b=2|c=3) the bracket counts as one
    // operand, which gives &(a, |(b, c)). Dissolved first, its contents would lie at the outer
    // level and group from the left as |(&(a, b), c).
    CombineOperators(root);
    DissolveBrackets(root);
    return root;
}

Requirement::Functions& Requirement::Functions::Default() {
    return State().registry;
}

void Requirement::Functions::AddFunction(std::string_view name, Predicate predicate) {
    std::vector<Predicate>& list = functions[std::string(name)];
    if (!list.empty()) Logger::Warning("Function " + std::string(name) + " override");
    // Goes behind the earlier ones, and GetFunction takes the front, so this predicate answers
    // only after those are removed.
    list.push_back(std::move(predicate));
}

bool Requirement::Functions::RemoveFunction(std::string_view name, const Predicate& predicate) {
    const auto found = functions.find(name);
    if (found == functions.end()) return false;
    const auto place = std::ranges::find(found->second, predicate);
    if (place == found->second.end()) return false;
    found->second.erase(place);
    return true;
}

bool Requirement::Functions::Has(std::string_view name, const Predicate& predicate) const {
    const auto found = functions.find(name);
    return found != functions.end() && std::ranges::find(found->second, predicate) != found->second.end();
}

Requirement::Predicate Requirement::Functions::GetFunction(std::string_view name) {
    const auto found = functions.find(name);
    if (found != functions.end() && !found->second.empty()) return found->second.front();
    // The returned predicate can outlive the view it was asked with, so it keeps its own copy of
    // the name.
    return Detached([name = std::string(name)](std::string_view argument) {
        Logger::Warning("No function named '" + name + "' found. args =" + std::string(argument));
        return false;
    });
}

std::shared_ptr<Requirement> Requirement::Default() {
    return State().never;
}

namespace {

std::shared_ptr<Requirement> Create(Requirement::IRequirementFunctionProvider& provider, const Scope& scope) {
    // A part without a token or without two children becomes the requirement that is never met:
    // beside "|" the other side still decides, beside "&" the whole is false.
    if (!scope->Token || scope->Scopes.size() < 2) return Requirement::Default();
    const auto operands = [&](std::shared_ptr<Requirement> made) {
        made->Left = Create(provider, scope->Scopes[0]);
        made->Right = Create(provider, scope->Scopes[1]);
        return made;
    };
    switch (scope->Token->kind) {
        case RequirementToken::Kind::Or: return operands(std::make_shared<OrConstraint>());
        case RequirementToken::Kind::And: return operands(std::make_shared<AndConstraint>());
        case RequirementToken::Kind::Equals: {
            const Token& name = scope->Scopes[0]->Token;
            const Token& argument = scope->Scopes[1]->Token;
            if (!name || !argument) return Requirement::Default();
            return std::make_shared<FunctionConstraint>(provider, name->Description, argument->Description);
        }
        default: return Requirement::Default();
    }
}

}  // namespace

namespace {

/// The text with its comparisons spelled as the names that predicates are registered under: "a>=1" is "agtoeq=1".
std::string Normalized(std::string_view input) {
    std::string text(input);
    std::erase(text, ' ');
    // The two-character signs come before the one-character ones: with ">" first, "a>=1" would
    // become "agt==1" instead of "agtoeq=1".
    for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"!=", "neq="},
                                   {">=", "gtoeq="},
                                   {"<=", "ltoeq="},
                                   {">", "gt="},
                                   {"<", "lt="}}) {
        text = Strings::Replace(text, from, to);
    }
    return text;
}

/// A token as it is written.
std::string Shown(const RequirementToken& token) {
    switch (token.kind) {
        case RequirementToken::Kind::ScopeBegin: return "(";
        case RequirementToken::Kind::ScopeEnd: return ")";
        case RequirementToken::Kind::Equals: return "=";
        case RequirementToken::Kind::Or: return "|";
        case RequirementToken::Kind::And: return "&";
        default: return token.Description;
    }
}

}  // namespace

// Walks the tokens once, wanting either an operand or an operator, and stops at the first
// mismatch. For "tag=busy&" the comparison is accepted, "&" asks for another operand, and the
// closing bracket that Tokenize adds gives "'&' has nothing after it".
std::optional<std::string> Requirement::Problem(std::string_view input) {
    using Kind = RequirementToken::Kind;
    const std::vector<Token> tokens = RequirementsTokenizer::Tokenize(Normalized(input));
    if (tokens.empty()) return "it is empty";
    int depth = 0;
    // Expected next: a comparison or an opening bracket, and after either of those an operator or a closing one.
    bool wantsOperand = true;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Kind kind = tokens[i]->kind;
        if (wantsOperand) {
            if (kind == Kind::ScopeBegin) {
                ++depth;
                continue;
            }
            if (kind == Kind::ScopeEnd && i > 0 &&
                (tokens[i - 1]->kind == Kind::And || tokens[i - 1]->kind == Kind::Or)) {
                return fmt::format("'{}' has nothing after it", Shown(*tokens[i - 1]));
            }
            if (kind != Kind::Function) return fmt::format("a comparison is missing before '{}'", Shown(*tokens[i]));
            // "tag" alone arrives as scope_begin, tag, scope_end: fewer than two tokens follow the
            // name. The bounds test comes first, as it keeps the accesses after it in range.
            if (i + 2 >= tokens.size() || tokens[i + 1]->kind != Kind::Equals ||
                tokens[i + 2]->kind != Kind::Function) {
                return fmt::format("'{}' is not compared with anything", Shown(*tokens[i]));
            }
            i += 2;
            wantsOperand = false;
            continue;
        }
        if (kind == Kind::ScopeEnd) {
            // Tokenize's outer bracket counts too: "a=1)" is read as "(a=1))", where the second
            // closing bracket takes the depth from 0 to -1.
            if (--depth < 0) return "a bracket is closed that was never opened";
            continue;
        }
        if (kind != Kind::And && kind != Kind::Or) {
            return fmt::format("'&' or '|' is missing before '{}'", Shown(*tokens[i]));
        }
        wantsOperand = true;
    }
    if (wantsOperand) return "it ends in an operator";
    if (depth > 0) return "a bracket is never closed";
    return std::nullopt;
}

// Does not consult Problem, so a caller that wants to refuse ill-formed text has to ask it
// separately.
std::shared_ptr<Requirement> Requirement::Compile(IRequirementFunctionProvider& provider, std::string_view input) {
    std::vector<Token> tokens = RequirementsTokenizer::Tokenize(Normalized(input));
    // Names are lower case, as they are registered; arguments keep their case, so that mixed-case tags can match.
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i]->kind == RequirementToken::Kind::Function &&
            tokens[i + 1]->kind == RequirementToken::Kind::Equals) {
            tokens[i] = RequirementToken::Function(Strings::ToLowerAscii(tokens[i]->Description));
        }
    }
    const Scope root = RequirementsScopifier::GenerateScopes(tokens);
    // An empty input arrives as "()", whose bracket dissolves into nothing, so the root has no
    // scope left.
    if (root->Scopes.empty()) {
        Logger::Error(fmt::format("No scopes in {}", root->Id));
        return Default();
    }
    return Create(provider, root->Scopes.front());
}

bool Requirement::Evaluate() const {
    if (!Left || !Right) return false;
    return Left->Evaluate() || Right->Evaluate();
}

bool AndConstraint::Evaluate() const {
    if (!Left || !Right) return false;
    return Left->Evaluate() && Right->Evaluate();
}

bool FunctionConstraint::Evaluate() const {
    // The name is looked up at each evaluation, so functions added or removed after compiling take
    // effect without building the tree again.
    return provider && provider->GetFunction(FunctionName)(Argument);
}

// Each predicate reads PropertyValue when it is asked, not when it is registered. "level>=3"
// compiles to the name "levelgtoeq", which a property named "level" provides; with the value 3 it
// holds, while "level>3" does not. An argument that is no integer makes the comparison false.
std::vector<std::pair<std::string, Requirement::Predicate>> RequirementProperty::Comparisons() {
    const auto comparison = [this](const char* label, bool (*holds)(int, int)) {
        return Requirement::Predicate(this, [this, label, holds](std::string_view argument) {
            const std::optional<int> number = Strings::ParseNumber<int>(argument);
            if (IsDebugEnabled) {
                Logger::Info(fmt::format("{}{}{} ({})", Name, label, argument, PropertyValue()));
            }
            return number && holds(PropertyValue(), *number);
        });
    };
    return {
        {Name + "eq", comparison(".IsPropertyEqualTo:", [](int value, int v) { return value == v; })},
        {Name + "gt", comparison(".IsPropertyGreaterThan:", [](int value, int v) { return value > v; })},
        {Name + "lt", comparison(".IsPropertyLessThan:", [](int value, int v) { return value < v; })},
        {Name + "gtoeq", comparison(".IsPropertyGreaterThanOrEqualTo:", [](int value, int v) { return value >= v; })},
        {Name + "ltoeq", comparison(".IsPropertyLessThanOrEqualTo:", [](int value, int v) { return value <= v; })},
    };
}

void RequirementProperty::AttachTo(Requirement::Functions& target) {
    Detach();
    // The list is kept because RemoveFunction finds a predicate by equality: Detach has to hand
    // back the same delegates.
    registered = Comparisons();
    for (const auto& [name, predicate] : registered) target.AddFunction(name, predicate);
    registry = &target;
}

void RequirementProperty::Detach() {
    if (!registry) return;
    bool removedAll = true;
    // RemoveFunction is called before `removedAll` is tested; the other way round, && would skip
    // the remaining removals after the first failure.
    for (const auto& [name, predicate] : registered)
        removedAll = registry->RemoveFunction(name, predicate) && removedAll;
    if (!removedAll) Logger::Warning("Not all functions were removed successfully... PropertyName: " + Name);
    registry = nullptr;
    registered.clear();
}

}  // namespace Praxim
