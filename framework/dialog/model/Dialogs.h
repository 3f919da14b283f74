#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Promise.h"
#include "framework/dialog/model/Dialog.h"

/// Every loaded dialog: the signed-in moment's bundle (or the packaged dialogs) split into dialogs, with the links
/// between their lines resolved, colliding names made unique, and lookups by name, id, resource id and node link.
/// Main thread only.
namespace Praxim::Dialogs {

inline constexpr char ResourceName[] = "Dialogs";
/// Names the repository in the list of resource consumers.
inline constexpr char ConsumerGuid[] = "1335FE5A-32B7-4D5D-AF4F-90064F0492D1";

/// Loads the bundle, or the packaged dialogs when the text is empty, and validates them. Rejected with
/// `MissingResourceException` when there is nothing to load, `InvalidResourceException` when the set is not valid.
Promise Initialize(const std::string& serializedDialogData);

/// Replaces the loaded dialogs by those of the bundle. A bundle that is not well-formed throws `XmlException` and
/// leaves the loaded dialogs as they were.
void ParseDialogs(std::string_view serializedDialogData);
/// The dialogs of a bundle: "<Dialogs>", then each "<Dialog " at the start of a line, then "</Dialogs>". Line ends
/// may be CR LF or LF, and the dialogs may be indented.
std::vector<std::shared_ptr<Dialog>> DeserializeFromXml(std::string_view xmlData);
/// Back-references, links between dialogs and unique names.
void ResolveDialogs();
bool ValidateDialogs();

const std::vector<std::shared_ptr<Dialog>>& All();
/// By name, or by "id_name".
std::shared_ptr<Dialog> GetDialog(std::string_view dialogName);
std::shared_ptr<Dialog> GetDialog(int id);
std::shared_ptr<Dialog> GetDialogByResourceId(std::string_view resourceId);
/// By a node link name, "D12F7"; the letters "M" and "K" in it are ignored. Throws `FormatException` when what
/// names the node is not a number.
std::shared_ptr<DialogNode> GetNodeFor(std::string_view nodeName);

}  // namespace Praxim::Dialogs
