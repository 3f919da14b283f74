/*
 * Compiles one line of mission script into ObjectiveData. TryCompile cuts the line into branches
 * at its if, elseif and else words; CompileBranch then strips each branch step by step, first the
 * condition in angle brackets, then the quoted description and the time limit, and reads the
 * targets from what is left. The branches share one ObjectiveData, so a field that a later branch
 * sets replaces the earlier value. Conditions become a tree that Tidy reshapes so that operators
 * stand above their operands. Malformed input throws a FormatException with the line in it.
 */
#include "framework/player/missions/ObjectiveCompiler.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Strings.h"

namespace Praxim {
namespace {

// Only spaces bound a word, so a quote, tab or bracket next to it prevents a match. In "look at
// cat" the word "at" is found at 5 but not inside "cat".
bool IsWordStart(std::string_view text, size_t at) {
    return at == 0 || text[at - 1] == ' ';
}

bool IsWordEnd(std::string_view text, size_t end) {
    return end >= text.size() || text[end] == ' ';
}

/// Where `word` stands as a whole word, from `from` on; `npos` when nowhere.
size_t FindWord(std::string_view text, std::string_view word, size_t from = 0) {
    for (size_t at = text.find(word, from); at != std::string_view::npos; at = text.find(word, at + 1)) {
        if (IsWordStart(text, at) && IsWordEnd(text, at + word.size())) return at;
    }
    return std::string_view::npos;
}

bool ContainsWord(std::string_view text, std::string_view word) {
    return FindWord(text, word) != std::string_view::npos;
}

/// Deletes every whole-word occurrence, leaving the spaces around it.
std::string RemoveWord(std::string text, std::string_view word) {
    // An empty word could match without anything being erased, and the loop would then stay in
    // place for good. Removing "must" from "must talkto Ann" leaves " talkto Ann", so the readers
    // trim afterwards.
    if (word.empty()) return text;
    for (size_t at = FindWord(text, word); at != std::string::npos; at = FindWord(text, word, at)) {
        text.erase(at, word.size());
    }
    return text;
}

/// The non-empty pieces around each whole-word occurrence.
std::vector<std::string> SplitAtWord(std::string_view text, std::string_view word) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = FindWord(text, word); at != std::string_view::npos; at = FindWord(text, word, at + word.size())) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + word.size();
    }
    pieces.emplace_back(text.substr(start));
    // Dropping empty pieces shifts the rest: "box at door" split at "at" gives "box " and " door",
    // but "at door" gives " door" alone. Callers check the count before they use the second piece.
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    return pieces;
}

std::string Trimmed(std::string_view text) {
    return std::string(Strings::Trim(text));
}

/// Split on single spaces, keeping the empty pieces between two spaces.
std::vector<std::string> SpaceSplit(std::string_view text) {
    std::vector<std::string> words;
    for (const std::string_view word : Strings::Split(text, ' ')) words.emplace_back(word);
    return words;
}

bool StartsWithDigit(std::string_view text) {
    // isdigit is undefined for negative values, which bytes outside ASCII can have as plain char.
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front()));
}

int WholeNumber(std::string_view text, std::string_view what, std::string_view line) {
    const std::optional<int> number = Strings::ParseNumber<int>(text);
    if (!number) throw FormatException(fmt::format("The {} \"{}\" is not a whole number in \"{}\"", what, text, line));
    return *number;
}

/// "[a, b]": the first and last characters go, the rest is cut at commas and each piece trimmed.
std::vector<std::string> ReadList(std::string_view text) {
    std::vector<std::string> names;
    // Shorter text has no two ends to drop, and size() - 2 would wrap around. The ends are not
    // checked to be brackets.
    if (text.size() < 2) return names;
    for (const std::string_view name : Strings::Split(text.substr(1, text.size() - 2), ',')) {
        names.push_back(Trimmed(name));
    }
    return names;
}

/// Cuts a line into its branches at "if ", "elseif " and "else " where they begin a word outside quotes.
std::vector<std::string> Branches(std::string_view line) {
    static constexpr std::string_view separators[] = {"if ", "elseif ", "else "};
    std::vector<std::string> branches;
    size_t start = 0;
    bool quoted = false;
    for (size_t at = 0; at < line.size();) {
        if (line[at] == '"') quoted = !quoted;
        size_t cut = 0;
        if (!quoted && IsWordStart(line, at)) {
            for (const std::string_view separator : separators) {
                if (line.substr(at).starts_with(separator)) {
                    cut = separator.size();
                    break;
                }
            }
        }
        if (cut == 0) {
            ++at;
            continue;
        }
        // The separator itself is dropped. "if < a:b > must talkto $ann else must talkto $bob"
        // becomes "< a:b > must talkto $ann " and "must talkto $bob"; the empty piece before "if"
        // is erased below.
        branches.emplace_back(line.substr(start, at - start));
        at += cut;
        start = at;
    }
    branches.emplace_back(line.substr(start));
    std::erase_if(branches, [](const std::string& branch) { return branch.empty(); });
    return branches;
}

/// A node with three children (left, operator, right) keeps only the operator, which takes the other two.
void Restack(const std::shared_ptr<Condition>& start) {
    std::shared_ptr<Condition> node = start;
    while (node && !node->Conditions.empty()) {
        if (node->Conditions.size() != 3) {
            node = node->Conditions.front();
            continue;
        }
        const std::shared_ptr<Condition> left = node->Conditions[0], op = node->Conditions[1],
                                         right = node->Conditions[2];
        // For "< a:1 and b:2 >" the group held a:1, and, b:2; now it holds the "and", which holds
        // the two operands. The operator's own Parent is already the group.
        node->Conditions = {op};
        op->Conditions = {left, right};
        left->Parent = op;
        right->Parent = op;
        Restack(left);
        node = right;
    }
}

/// A node with a single child gives its place to it. The node after a removed one is passed over in the same pass.
void Collapse(ParsedObjective& branch) {
    std::vector<std::shared_ptr<Condition>> nodes = branch.GetAllConditions();
    for (size_t i = 0; i < nodes.size(); ++i) {
        // The copied pointer keeps the node alive while its parent lets go of it. The branch's
        // root is not in the list, so it is not removed.
        const std::shared_ptr<Condition> node = nodes[i];
        const std::shared_ptr<Condition> parent = node->Parent.lock();
        if (node->Conditions.size() != 1 || !parent) continue;
        std::erase(parent->Conditions, node);
        parent->Add(node->Conditions.front());
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Tidy(ParsedObjective& branch) {
    if (!branch.Condition) return;
    Restack(branch.Condition);
    Collapse(branch);
}

}  // namespace

Condition::Condition() {
    validators.push_back(std::make_shared<HasTagValidator>());
}

bool Condition::IsTrue() const {
    // The content must read name:value. Without content, without a colon or with a name that no
    // validator bears, the condition is false; a second colon cuts the value short, so "a:b:c"
    // validates "b".
    if (!Content) return false;
    const std::vector<std::string_view> pieces = Strings::Split(*Content, ':');
    if (pieces.size() < 2) return false;
    for (const std::shared_ptr<Validator>& validator : validators) {
        if (validator->Name() == pieces[0]) return validator->Validate(pieces[1]);
    }
    return false;
}

bool And::IsTrue() const {
    // With no children this is true, while Or without children is false.
    return std::ranges::all_of(Conditions, [](const auto& child) { return child->IsTrue(); });
}

bool Or::IsTrue() const {
    return std::ranges::any_of(Conditions, [](const auto& child) { return child->IsTrue(); });
}

std::vector<std::shared_ptr<Condition>> ParsedObjective::GetAllConditions() const {
    std::vector<std::shared_ptr<Praxim::Condition>> all;
    // The branch's own root is left out: the walk starts at its children.
    if (!Condition) return all;
    // Depth first, each node before its children; a node reached twice is listed once.
    std::vector<std::shared_ptr<Praxim::Condition>> pending(Condition->Conditions.rbegin(),
                                                            Condition->Conditions.rend());
    while (!pending.empty()) {
        std::shared_ptr<Praxim::Condition> node = std::move(pending.back());
        pending.pop_back();
        if (std::ranges::find(all, node) != all.end()) continue;
        all.push_back(node);
        pending.insert(pending.end(), node->Conditions.rbegin(), node->Conditions.rend());
    }
    return all;
}

bool ObjectiveCompiler::TryCompile(ObjectiveData& data) const {
    // An empty line has no branches and yields just Raw and an empty root. The root is attached at
    // the very end, so after a throw ParsedObjective is unchanged although other fields may
    // already be set.
    data.Raw = line;
    auto root = std::make_shared<ParsedObjective>();
    for (std::string& branch : Branches(line)) {
        CompileBranch(std::move(branch), data, *root);
        for (const std::shared_ptr<ParsedObjective>& compiled : root->Objectives) Tidy(*compiled);
    }
    data.ParsedObjective = root;
    return true;
}

// Never returns, which callers rely on when they index pieces right after a check.
void ObjectiveCompiler::Fail(std::string_view what) const {
    throw FormatException(fmt::format("{} in the objective \"{}\"", what, line));
}

void ObjectiveCompiler::CompileBranch(std::string text, ObjectiveData& data, ParsedObjective& root) const {
    auto branch = std::make_shared<ParsedObjective>();
    text = TakeCondition(std::move(text), *branch);
    root.Add(branch);

    // The description goes before the words are read, so that an "at" or "within" inside it is not
    // taken for a keyword. A lone quote stays in the text.
    if (const size_t first = text.find('"'); first != std::string::npos) {
        if (const size_t second = text.find('"', first + 1); second != std::string::npos) {
            data.Description = text.substr(first + 1, second - first - 1);
            text.erase(first, second - first + 1);
            text = Trimmed(text);
        }
    }

    // Words are found by position, with single spaces between them: in "must pickup 3 Coin" word 0
    // is the obligation and word 1 the kind. Any obligation other than "must" makes Must false.
    const std::vector<std::string> words = SpaceSplit(Strings::Trim(text));
    if (words.size() < 2) Fail("An objective needs at least an obligation and a kind");
    data.Must = words[0] == "must";
    text = RemoveWord(RemoveWord(text, "must"), "may");
    data.Type = words[1];
    // The time limit has to go before the targets are read; otherwise "at Dock within 30 seconds"
    // would make all of it after "at" the place.
    text = TakeTimeLimit(std::move(text), data);

    if (data.Type == "talkto") {
        ReadTalkTo(std::move(text), data);
    } else if (data.Type == "interactwith" || data.Type == "pickup") {
        ReadTarget(text, data.Type, data);
    } else if (data.Type == "place") {
        const std::vector<std::string> pieces = SplitAtWord(text, "at");
        if (pieces.size() < 2 || Strings::Trim(pieces[1]).empty()) Fail("\"place\" has no place after \"at\"");
        // "must place 2 Crate at Dock" gives Count 2, Primaries Crate and Secondaries Dock.
        ReadTarget(pieces[0], "place", data);
        data.Secondaries = std::vector{Trimmed(pieces[1])};
    } else if (data.Type == "trigger") {
        if (words.size() < 3 || words[2].empty()) Fail("The trigger has no name");
        // "must trigger 3 Bell" counts 3 and names Bell, while "must trigger Bell" leaves Count as
        // it was.
        if (StartsWithDigit(words[2])) {
            data.Count = WholeNumber(words[2], "count", line);
            if (words.size() < 4 || words[3].empty()) Fail("The trigger has no name");
            data.Primaries = std::vector{words[3]};
        } else {
            data.Primaries = std::vector{words[2]};
        }
    }
}

std::string ObjectiveCompiler::TakeCondition(std::string text, ParsedObjective& branch) const {
    const size_t open = text.find('<');
    if (open == std::string::npos) return text;
    const size_t close = text.rfind('>');
    if (close == std::string::npos || close < open) Fail("A \"<\" has no \">\" after it");
    const std::string conditionText = text.substr(open, close - open + 1);
    auto current = std::make_shared<Condition>();
    branch.SetCondition(current);
    // Each piece between single spaces becomes a node, so brackets need spaces around them: "<a:1"
    // would be plain content.
    for (const std::string& token : SpaceSplit(conditionText)) {
        if (token == "<") {
            auto group = std::make_shared<Condition>();
            group->Parent = current;
            current->Add(group);
            current = group;
        } else if (token == ">") {
            // Parent is a weak link, the tree being owned downwards through Conditions. A surplus
            // ">" at the root has no parent to go to and changes nothing.
            if (const std::shared_ptr<Condition> parent = current->Parent.lock()) current = parent;
        } else {
            std::shared_ptr<Condition> node = token == "and"  ? std::make_shared<And>()
                                              : token == "or" ? std::make_shared<Or>()
                                                              : std::make_shared<Condition>();
            if (token != "and" && token != "or") node->Content = token;
            node->Parent = current;
            current->Add(node);
        }
    }
    return Strings::Replace(text, conditionText, "");
}

std::string ObjectiveCompiler::TakeTimeLimit(std::string text, ObjectiveData& data) const {
    if (!ContainsWord(text, "within")) return text;
    for (const auto& [unit, factor] : {std::pair<std::string_view, int>{"seconds", 1}, {"minutes", 60}}) {
        const size_t within = FindWord(text, "within");
        const size_t unitAt = FindWord(text, unit);
        if (within == std::string::npos || unitAt == std::string::npos || unitAt < within + 7) continue;
        // The 7 is "within" and its space. In "within 2 minutes" the number runs up to the space
        // before the unit, which gives "2" and 60 * 2 = 120 seconds.
        const size_t numberStart = within + 7;
        const std::string number = text.substr(numberStart, unitAt - 1 - numberStart);
        data.Seconds = factor * WholeNumber(number, "time limit", line);
        text.erase(numberStart, unitAt - 1 - numberStart);
        text = RemoveWord(text, unit);
    }
    return RemoveWord(text, "within");
}

void ObjectiveCompiler::ReadTarget(std::string target, std::string_view kind, ObjectiveData& data) const {
    target = Trimmed(RemoveWord(std::move(target), kind));
    if (target.empty()) Fail("The objective names no target");
    const std::vector<std::string> pieces = ReadNamedOrCounted(target, "A count is not followed by a name", data);
    // An empty result means that a "$" name is already stored or that no count was found;
    // otherwise the word after the count is the target: "3 Coin" gives Count 3 and Coin.
    if (!pieces.empty()) data.Primaries = std::vector{pieces[1]};
}

std::vector<std::string> ObjectiveCompiler::ReadNamedOrCounted(const std::string& text, std::string_view uncounted,
                                                               ObjectiveData& data) const {
    if (text.starts_with('$')) {
        data.Primaries = std::vector{text};
        return {};
    }
    if (!StartsWithDigit(text)) return {};
    std::vector<std::string> pieces = SpaceSplit(text);
    data.Count = WholeNumber(pieces[0], "count", line);
    if (pieces.size() < 2 || pieces[1].empty()) Fail(uncounted);
    return pieces;
}

void ObjectiveCompiler::ReadTalkTo(std::string text, ObjectiveData& data) const {
    text = Trimmed(RemoveWord(text, "talkto"));
    if (text.empty()) Fail("The objective names no one to talk to");
    if (ContainsWord(text, "about")) {
        const std::vector<std::string> pieces = SplitAtWord(text, "about");
        if (pieces.size() < 2 || Strings::Trim(pieces[0]).empty()) Fail("\"about\" has nothing before it");
        data.Meta = pieces[1];
        text = pieces[0];
    }
    if (const std::vector<std::string> pieces =
            ReadNamedOrCounted(text, "A count is not followed by one space and a word", data);
        !pieces.empty()) {
        // For "2 people not [Ann, Bob]" the count and its word go, which leaves "not [Ann, Bob]".
        // The empty piece before "not" is dropped, so the list is the first piece and Ann and Bob
        // become Secondaries.
        text = Trimmed(RemoveWord(RemoveWord(text, pieces[0]), pieces[1]));
        if (const std::vector<std::string> excluded = SplitAtWord(text, "not"); !excluded.empty()) {
            data.Secondaries = ReadList(Strings::Trim(excluded[0]));
        }
    }
    // After "about" is cut off, "[Ann, Bob] " still ends in a space. ReadList drops the last
    // character unseen, so without the trim the last name would be "Bob]".
    if (!text.empty() && text.starts_with('[')) data.Primaries = ReadList(Strings::Trim(text));
}

}  // namespace Praxim
