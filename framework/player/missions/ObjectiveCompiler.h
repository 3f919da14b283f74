#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One objective line of a mission script, compiled into what the mission runtime needs: its kind, targets, count,
/// time limit, obligation, description token and the conditions of its branches.
///
/// Keywords ("must", "may", "within", "about", "not", "at", the kinds, the branch words) count only as whole words,
/// separated by spaces, so that a target or dialog name that happens to contain one ("mayor", "Plate") stays whole,
/// and a branch word inside a quoted description does not cut the line.
namespace Praxim {

class Condition;

/// Decides a leaf of a condition, "name:argument", by its argument.
class Validator {
public:
    virtual ~Validator() = default;
    virtual std::string Name() const = 0;
    virtual bool Validate(std::string_view param) const = 0;
};

/// "hastag": accepts every argument.
class HasTagValidator final : public Validator {
public:
    std::string Name() const override { return "hastag"; }
    bool Validate(std::string_view /*param*/) const override { return true; }
};

/// A node of a branch's condition tree: a group, a leaf with its token, or an operator.
class Condition {
public:
    Condition();
    virtual ~Condition() = default;

    /// Appends a child; its `Parent` stays as it was.
    void Add(std::shared_ptr<Condition> child) { Conditions.push_back(std::move(child)); }
    /// A leaf asks its validator of the name before the colon, with the text after it.
    virtual bool IsTrue() const;

    std::vector<std::shared_ptr<Condition>> Conditions;
    std::vector<std::shared_ptr<Validator>> validators;
    std::weak_ptr<Condition> Parent;
    /// The leaf's token, "AND" or "OR"; absent for groups and roots.
    std::optional<std::string> Content;
};

class And final : public Condition {
public:
    And() { Content = "AND"; }
    bool IsTrue() const override;
};

class Or final : public Condition {
public:
    Or() { Content = "OR"; }
    bool IsTrue() const override;
};

/// The branches of a line, each with the root of its conditions.
class ParsedObjective {
public:
    void Add(std::shared_ptr<ParsedObjective> branch) { Objectives.push_back(std::move(branch)); }
    void SetCondition(std::shared_ptr<Praxim::Condition> root) { Condition = std::move(root); }
    /// Every node below the root condition, depth first, each before its children.
    std::vector<std::shared_ptr<Praxim::Condition>> GetAllConditions() const;

    /// The root of the branch's conditions; absent when the branch has none.
    std::shared_ptr<Praxim::Condition> Condition;
    /// One for each branch; only the root record has them.
    std::vector<std::shared_ptr<ParsedObjective>> Objectives;
};

struct ObjectiveData {
    std::shared_ptr<Praxim::ParsedObjective> ParsedObjective;
    /// The kind, as the script spells it.
    std::string Type;
    int Count = 0;
    std::optional<std::vector<std::string>> Primaries;
    std::optional<std::vector<std::string>> Secondaries;
    /// A text token.
    std::optional<std::string> Description;
    /// The dialog that a talk-to target is to offer, untrimmed.
    std::optional<std::string> Meta;
    int Seconds = 0;
    bool Must = false;
    bool IsComment = false;
    /// The line as it was given.
    std::string Raw;
};

class ObjectiveCompiler {
public:
    /// The line, trimmed by the caller.
    explicit ObjectiveCompiler(std::string obj) : line(std::move(obj)) {}

    /// Fills `data` from the line and returns true. A line that breaks the format throws `FormatException`, which
    /// says what is wrong.
    bool TryCompile(ObjectiveData& data) const;

private:
    void CompileBranch(std::string branch, ObjectiveData& data, ParsedObjective& root) const;
    /// Reads the `<...>` condition, if any, into the branch, and returns the text without it.
    std::string TakeCondition(std::string text, ParsedObjective& branch) const;
    /// Reads a `within N seconds` or `minutes`, if any, and returns the text without it.
    std::string TakeTimeLimit(std::string text, ObjectiveData& data) const;
    /// A target of that kind: a `$name`, or a count and a name.
    void ReadTarget(std::string target, std::string_view kind, ObjectiveData& data) const;
    /// Whom to talk to, and what about.
    void ReadTalkTo(std::string text, ObjectiveData& data) const;
    /// Reads a `$name` into the primaries, or a leading count, after which `uncounted` fails unless a name follows:
    /// the text's words then, else none.
    std::vector<std::string> ReadNamedOrCounted(const std::string& text, std::string_view uncounted,
                                                ObjectiveData& data) const;
    [[noreturn]] void Fail(std::string_view what) const;

    std::string line;
};

}  // namespace Praxim
