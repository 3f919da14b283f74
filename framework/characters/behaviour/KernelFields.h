#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Praxim {

class AIEvent;
class AISequenceItem;
class AIStateExit;

/// What a part of a kernel reads of its element: each member is a child element of that name, and one that is
/// missing leaves the member as it was made. A value that does not read as its type is refused with the line.
class KernelFields {
public:
    virtual ~KernelFields() = default;

    virtual void Text(std::string_view name, std::string& value) = 0;
    virtual void Int(std::string_view name, int& value) = 0;
    /// In the invariant notation, with a point.
    virtual void Float(std::string_view name, float& value) = 0;
    virtual void Bool(std::string_view name, bool& value) = 0;
    virtual void IntList(std::string_view name, std::string_view item, std::vector<int>& values) = 0;
    virtual void Items(std::string_view name, std::vector<std::unique_ptr<AISequenceItem>>& items) = 0;
    virtual void Exits(std::string_view name, std::vector<std::unique_ptr<AIStateExit>>& exits) = 0;
    /// The members of a combined event, each an "AIEvent" element typed by `xsi:type`.
    virtual void Events(std::string_view name, std::vector<std::unique_ptr<AIEvent>>& events) = 0;
    /// Refuses the element, naming the document and line.
    [[noreturn]] virtual void Fail(const std::string& message) = 0;
};

}  // namespace Praxim
