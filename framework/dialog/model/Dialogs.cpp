/*
 * Turns XML text into the set of dialogs that the current engine holds, and answers lookups in it.
 * Initialize picks the source, a bundle or the packaged files, has it read whole, and only then is
 * the old set taken apart and replaced. ResolveDialogs has to follow the replacement, because
 * links are looked up through GetNodeFor, which searches just what is loaded. ValidateDialogs
 * comes last, after the renaming that may settle name collisions. Reading errors and malformed
 * links travel as exceptions and become a rejected promise in Initialize, while a link that leads
 * nowhere is only logged.
 */
#include "framework/dialog/model/Dialogs.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Logger.h"
#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "framework/dialog/requirements/Requirement.h"
#include "framework/foundation/serialization/SerializationException.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/services/config/App.h"
#include "framework/services/resources/ResourceException.h"

namespace Praxim::Dialogs {
namespace {

/// Lets go of dialogs whose links may lead back to an earlier line, which would otherwise keep each other alive.
void Release(std::vector<std::shared_ptr<Dialog>>& dialogs) {
    // A tree link can put a node below its own descendant, and shared pointers in such a ring
    // never reach a count of zero. Emptying the child lists breaks the ring; whoever still holds
    // one of these dialogs loses the branches too.
    for (const std::shared_ptr<Dialog>& dialog : dialogs) {
        for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) node->Children.clear();
    }
    dialogs.clear();
}

struct Repository {
    Repository() = default;
    // A copy would share its nodes with the original, and the destructor of either would strip the
    // children from both.
    Repository(const Repository&) = delete;
    Repository& operator=(const Repository&) = delete;
    ~Repository() { Release(all); }

    std::vector<std::shared_ptr<Dialog>> all;
};

std::vector<std::shared_ptr<Dialog>>& Loaded() {
    return Engine::Current().State<Repository>().all;
}

/// How an error names a dialog of a bundle that could not be read: its id and name, as far as they can be found.
std::string Describe(std::string_view document, size_t number) {
    // Plain text search instead of parsing, since the converter may just have refused this text.
    // If either mark is missing the result is empty, and that part is left out of the label. A
    // third dialog with id 12 and name Intro becomes: Dialog 3 of the bundle (id 12) 'Intro'.
    const auto between = [document](std::string_view from, std::string_view to) -> std::string {
        const size_t start = document.find(from);
        if (start == std::string_view::npos) return {};
        const size_t end = document.find(to, start + from.size());
        return end == std::string_view::npos
                   ? std::string()
                   : std::string(document.substr(start + from.size(), end - start - from.size()));
    };
    std::string label = fmt::format("Dialog {} of the bundle", number);
    if (const std::string id = between("id=\"", "\""); !id.empty()) label += fmt::format(" (id {})", id);
    if (const std::string name = between("<Name>", "</Name>"); !name.empty()) label += fmt::format(" '{}'", name);
    return label;
}

std::shared_ptr<Dialog> ReadDialog(std::string_view document, size_t number = 1) {
    std::optional<std::shared_ptr<Dialog>> dialog;
    try {
        dialog = XmlConverter::Deserialize<std::shared_ptr<Dialog>>(document);
    } catch (const SerializationException& error) {
        throw XmlException(Describe(document, number) + ": " + error.what());
    }
    // Refuses both no value and a null pointer, so callers can use the result unchecked.
    if (!dialog || !*dialog) throw XmlException(Describe(document, number) + " holds no dialog");
    return *dialog;
}

std::string NodeLabel(const Dialog& dialog, const DialogNode& node) {
    return fmt::format("Dialog '{}' ({}) node {}", dialog.Name, dialog.Id, node.Id);
}

/// Dialogs whose requirements hold something else than requirements: the bench's topics.
bool IsTopics(const Dialog& dialog) {
    return dialog.Name.find("Topics") != std::string::npos;
}

void SetBackReferences(const std::shared_ptr<Dialog>& dialog) {
    for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) node->Dialog = dialog;
}

std::shared_ptr<DialogNode> FindLinked(const Dialog& dialog, const DialogNode& node, std::string_view link) {
    try {
        return GetNodeFor(link);
    } catch (const FormatException& error) {
        throw FormatException(NodeLabel(dialog, node) + ": " + error.what());
    }
}

// Works in three passes over a list of nodes taken beforehand, since the second pass edits the
// tree; the list also keeps replaced nodes alive until the end. Only the first entry of Links
// counts, and clearing Links marks a node as resolved, so the last pass can report whatever
// remains.
void ResolveLinks(const std::shared_ptr<Dialog>& dialog) {
    const std::vector<std::shared_ptr<DialogNode>> nodes = dialog->GetAllNodes();
    for (const std::shared_ptr<DialogNode>& node : nodes) {
        node->Dialog = dialog;
        if (node->Links.empty() || node->Links.front().NodeLink.empty()) continue;
        const std::string link = node->Links.front().NodeLink;
        // A node link borrows content: the node keeps its place and its children, takes over the
        // target's language specifications and speaker flag, and remembers the link in
        // AudioFileLink.
        if (const std::shared_ptr<DialogNode> found = FindLinked(*dialog, *node, link)) {
            node->AudioFileLink = link;
            node->LanguageSpecifications = found->LanguageSpecifications;
            node->IsPlayer = found->IsPlayer;
            node->Links.clear();
        } else {
            Logger::Info("COULD NOT FIND LINK FOR: " + link);
        }
    }
    // A tree link puts the target node itself, not a copy, in place of the linking node, so the
    // whole branch is shared. Nodes settled by the first pass have no Links any more and are
    // skipped.
    for (const std::shared_ptr<DialogNode>& node : nodes) {
        if (node->Links.empty() || node->Links.front().TreeLink.empty()) continue;
        const std::shared_ptr<DialogNode> found = FindLinked(*dialog, *node, node->Links.front().TreeLink);
        if (!found) continue;
        // A node without a parent is treated as a root. The target joins at the end: siblings a,
        // link, c become a, c, target.
        const std::shared_ptr<DialogNode> parent = dialog->GetParent(*node);
        std::vector<std::shared_ptr<DialogNode>>& family = parent ? parent->Children : dialog->Roots;
        std::erase(family, node);
        family.push_back(found);
        node->Links.clear();
    }
    for (const std::shared_ptr<DialogNode>& node : nodes) {
        if (node->Links.empty()) continue;
        Logger::Warning("Found unresolved content link after resolve " + node->Links.front().TreeLink + " " +
                        node->Links.front().NodeLink + " (" + NodeLabel(*dialog, *node) + ")");
    }
}

// Keeps load order between and within groups: ids 3, 5, 3 give group 3 with two dialogs, then
// group 5 with one. Keys are copied, so renaming a dialog later does not disturb the groups.
template <class Key>
std::vector<std::pair<Key, std::vector<std::shared_ptr<Dialog>>>> GroupBy(Key Dialog::* key) {
    std::vector<std::pair<Key, std::vector<std::shared_ptr<Dialog>>>> groups;
    for (const std::shared_ptr<Dialog>& dialog : Loaded()) {
        const auto group =
            std::ranges::find(groups, (*dialog).*key, &std::pair<Key, std::vector<std::shared_ptr<Dialog>>>::first);
        if (group == groups.end()) {
            groups.push_back({(*dialog).*key, {dialog}});
        } else {
            group->second.push_back(dialog);
        }
    }
    return groups;
}

}  // namespace

Promise Initialize(const std::string& serializedDialogData) {
    Logger::Info("Dialogs downloaded! Clearing cached dialogs and loading new dialog data");
    try {
        if (Strings::Trim(serializedDialogData).empty()) {
            const std::string folder = Strings::ToLowerAscii(App::Info::ModuleName()) + "/all_dialogs/";
            const std::vector<std::string> names = Resources::List(folder, ".xml");
            if (names.empty()) {
                const std::string message = "No Dialog resources found @ " + folder;
                Logger::Error(message);
                return Promise::Rejected(MissingResourceException(message));
            }
            // Collected aside first: if one file fails, ReadDialog throws past the swap below and
            // the old set remains.
            std::vector<std::shared_ptr<Dialog>> dialogs;
            for (const std::string& name : names)
                dialogs.push_back(ReadDialog(Resources::TryReadText(name).value_or("")));
            Release(Loaded());
            Loaded() = std::move(dialogs);
            ResolveDialogs();
        } else {
            ParseDialogs(serializedDialogData);
        }
    } catch (...) {
        return Promise::Rejected(Error::Current());
    }
    // By this point the new set is in place; a failed validation rejects the promise without
    // bringing the previous set back.
    if (!ValidateDialogs()) return Promise::Rejected(InvalidResourceException("Failed to validate Dialogs"));
    Logger::Info(fmt::format("{} dialogs loaded", Loaded().size()));
    return Promise::Resolved();
}

void ParseDialogs(std::string_view serializedDialogData) {
    // Read whole before anything is replaced, so that a broken bundle leaves no dialog without its back-references.
    std::vector<std::shared_ptr<Dialog>> dialogs = DeserializeFromXml(serializedDialogData);
    // Assigning alone would drop the old vector but not nodes that hold each other, so those are
    // taken apart first.
    Release(Loaded());
    Loaded() = std::move(dialogs);
    ResolveDialogs();
}

std::vector<std::shared_ptr<Dialog>> DeserializeFromXml(std::string_view xmlData) {
    std::string text(xmlData);
    // The 9 is the length of the opening root tag; whatever stands before it, such as an XML
    // declaration, goes with it.
    if (const size_t start = text.find("<Dialogs>"); start != std::string::npos) text.erase(0, start + 9);
    text = Strings::Replace(text, "</Dialogs>", "");
    std::vector<std::shared_ptr<Dialog>> dialogs;
    // Each dialog begins with "<Dialog " at the start of a line, after any indentation; whatever line ends and blanks
    // stand between dialogs belong to none of them.
    size_t at = text.find("<Dialog ");
    if (at == std::string::npos) {
        if (!Strings::Trim(text).empty())
            throw XmlException("The dialogs bundle holds no dialog: " + text.substr(0, 80));
        return dialogs;
    }
    if (!Strings::Trim(std::string_view(text).substr(0, at)).empty()) {
        throw XmlException("The dialogs bundle has something before its first dialog");
    }
    while (at != std::string::npos) {
        // Searching from 8 characters on, the length of the search text, avoids finding the
        // current dialog again. With dialogs at 0 and 500 the first slice is 500 long; for the
        // last one, npos as the length takes the rest of the text.
        const size_t next = text.find("<Dialog ", at + 8);
        dialogs.push_back(ReadDialog(std::string_view(text).substr(at, next == std::string::npos ? next : next - at),
                                     dialogs.size() + 1));
        at = next;
    }
    return dialogs;
}

// The loops stay separate because a link may lead to a dialog further down the list, so one step
// is finished for the whole set before the next begins. Family data comes after the links, since
// tree links change who is whose parent.
void ResolveDialogs() {
    for (const std::shared_ptr<Dialog>& dialog : Loaded()) SetBackReferences(dialog);
    for (const std::shared_ptr<Dialog>& dialog : Loaded()) ResolveLinks(dialog);
    // Parents and siblings are what choice analytics compare a choice with.
    for (const std::shared_ptr<Dialog>& dialog : Loaded()) dialog->ResolveFamily();
    const auto groups = GroupBy(&Dialog::Name);
    if (std::ranges::none_of(groups, [](const auto& group) { return group.second.size() > 1; })) return;
    std::string message = "Renaming dialogs to enforce unique name per dialog rule...\n";
    for (const auto& [name, members] : groups) {
        if (members.size() < 2) continue;
        // The first member of a colliding group is renamed too: two dialogs Intro with the NPCs
        // Nurse and Guard become Intro_Nurse and Intro_Guard. Members with the same NPCs, or none,
        // still collide afterwards, and ValidateDialogs refuses the set.
        for (const std::shared_ptr<Dialog>& dialog : members) {
            std::string renamed = dialog->Name;
            for (const DialogNPC& npc : dialog->NPCs) renamed += "_" + npc.Name;
            message += fmt::format("Dialog '{}' renamed to '{}' \n", dialog->Name, renamed);
            dialog->Name = std::move(renamed);
        }
    }
    Logger::Warning(message);
}

// Checks ids, then names, then requirements, and stops after the first kind that fails, so one
// report lists the offenders of one kind. The shared report string is still empty when the next
// check begins, because a filled one has already led to a return.
bool ValidateDialogs() {
    const auto failed = [](const std::string& report) {
        Logger::Error(report);
        Logger::Error("VALIDATION OF DIALOGS FAILED, FIND THE ERRORS ABOVE");
        return false;
    };
    std::string report;
    for (const auto& [id, members] : GroupBy(&Dialog::Id)) {
        if (members.size() < 2) continue;
        report += fmt::format("Id: {}, Files:\n", id);
        for (const std::shared_ptr<Dialog>& dialog : members) report += "  " + dialog->Name + "\n";
    }
    if (!report.empty()) return failed("Duplicate IDs" + report);
    for (const auto& [name, members] : GroupBy(&Dialog::Name)) {
        if (members.size() < 2) continue;
        report += fmt::format("Name: {}, Files:\n", name);
        for (const std::shared_ptr<Dialog>& dialog : members) report += "   " + dialog->Name + "\n";
    }
    if (!report.empty()) return failed("Duplicate Names:" + report);
    for (const std::shared_ptr<Dialog>& dialog : Loaded()) {
        if (IsTopics(*dialog)) continue;
        for (const std::shared_ptr<DialogNode>& node : dialog->GetAllNodes()) {
            const std::string& text = node->Requirement.Value;
            if (text.empty()) continue;
            if (const std::optional<std::string> problem = Requirement::Problem(text)) {
                report += fmt::format("\n{}: the requirement \"{}\" is not valid: {}", NodeLabel(*dialog, *node), text,
                                      *problem);
            }
        }
    }
    if (!report.empty()) return failed("Invalid requirements:" + report);
    return true;
}

const std::vector<std::shared_ptr<Dialog>>& All() {
    return Loaded();
}

// Compares with the names as they stand after renaming. Dialog 12 named Intro answers to Intro and
// to 12_Intro; the first match in load order wins, and no match gives null.
std::shared_ptr<Dialog> GetDialog(std::string_view dialogName) {
    for (const std::shared_ptr<Dialog>& dialog : Loaded()) {
        if (dialog->Name == dialogName || fmt::format("{}_{}", dialog->Id, dialog->Name) == dialogName) return dialog;
    }
    return nullptr;
}

std::shared_ptr<Dialog> GetDialog(int id) {
    const auto found = std::ranges::find(Loaded(), id, [](const auto& dialog) { return dialog->Id; });
    return found == Loaded().end() ? nullptr : *found;
}

std::shared_ptr<Dialog> GetDialogByResourceId(std::string_view resourceId) {
    const auto found = std::ranges::find(Loaded(), resourceId, [](const auto& dialog) { return dialog->ResourceId; });
    return found == Loaded().end() ? nullptr : *found;
}

// For D12F7, dialog 12 has the prefix D12; taking that out leaves F7, and dropping the letters
// leaves 7, the node id. A dialog id that is not loaded gives null without a message.
std::shared_ptr<DialogNode> GetNodeFor(std::string_view nodeName) {
    for (const std::shared_ptr<Dialog>& dialog : Loaded()) {
        const std::string prefix = fmt::format("D{}", dialog->Id);
        // The F closes the id: without it, dialog 1 would claim D12F7, as D1 is found in it.
        if (nodeName.find(prefix + "F") == std::string_view::npos) continue;
        std::string rest = Strings::Replace(nodeName, prefix, "");
        std::erase_if(rest, [](char c) { return c == 'M' || c == 'K' || c == 'F'; });
        const std::optional<int> nodeId = Strings::ParseNumber<int>(rest);
        if (!nodeId) throw FormatException(fmt::format("The node link \"{}\" does not end in a node number", nodeName));
        if (std::shared_ptr<DialogNode> node = dialog->GetNodeForId(*nodeId)) return node;
        Logger::Warning(fmt::format("GetNodeFor/Found no match for dialog {} node {}", dialog->Id, *nodeId));
        return nullptr;
    }
    return nullptr;
}

}  // namespace Praxim::Dialogs
