#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace Praxim {

class PropertyBag;

/// What a change of a property told its listeners: the name and the new value.
struct PropertyModifiedEventArgs {
    std::string Name;
    using Value_t = std::variant<int, float, std::string, bool>;
    Value_t Value;
};

/// The scope of a property: the NPC's own bag, the current player's, or the one the whole game shares.
enum class GamePropertyType { Character = 0, Player = 1, Game = 2 };

/// The operator texts of property terms, in the order terms try them, and of property arithmetic.
namespace AIPropertyOperators {
inline constexpr std::string_view CompareOperators[] = {"<", "<=", "==", ">=", ">", "!="};
inline constexpr std::string_view ManipulateOperators[] = {"+", "-", "*", "/"};
}  // namespace AIPropertyOperators

/// Named values of an NPC, the player or the game, in four tables that know nothing of each other: a name may hold
/// an int, a float, a text and a bool at once.
class PropertyBag final : public Trackable {
public:
    using Handler = Delegate<void(PropertyBag&, const PropertyModifiedEventArgs&)>;

    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    std::string GetString(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    /// Without notification.
    void SetProperty(std::string_view name, int value);
    void SetProperty(std::string_view name, float value);
    void SetProperty(std::string_view name, std::string value);
    void SetProperty(std::string_view name, const char* value) { SetProperty(name, std::string(value)); }
    void SetProperty(std::string_view name, bool value);

    /// Adds to the stored number (0 when absent) and notifies with the sum. Behaviour kernels keep their numbers as
    /// floats, so the float form notifies as the int form does.
    void ModifyProperty(std::string_view name, int delta);
    void ModifyProperty(std::string_view name, float delta);
    /// Appends to the stored text, without notification.
    void ModifyProperty(std::string_view name, std::string_view suffix);

    /// Tells the listeners of a change made some other way.
    void Notify(std::string_view name, PropertyModifiedEventArgs::Value_t value);

    void SubscribePropertyModified(Handler handler) { handlers.push_back(std::move(handler)); }
    void UnsubscribePropertyModified(const Handler& handler);

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    Table<int> intProperties;
    Table<float> floatProperties;
    Table<std::string> stringProperties;
    Table<bool> boolProperties;
    std::vector<Handler> handlers;
};

}  // namespace Praxim
