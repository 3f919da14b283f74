/*
 * Keeps named values in one table per type and tells listeners about changes to numbers. Getters
 * and setters go through Read and Write, which hold the rules for missing names. The numeric
 * ModifyProperty forms read, store and then call Notify, while SetProperty and the text form
 * change the table silently.
 */
#include "framework/characters/behaviour/PropertyBag.h"

#include <algorithm>

namespace Praxim {
namespace {

// Looks up without inserting: a missing name yields 0, an empty text or false, and the table stays
// as it was.
template <class Table>
auto Read(const Table& table, std::string_view name) -> typename Table::mapped_type {
    const auto found = table.find(name);
    return found != table.end() ? found->second : typename Table::mapped_type{};
}

// Overwrites in place when the name exists, so a std::string key is built only for a new name.
template <class Table, class T>
void Write(Table& table, std::string_view name, T value) {
    const auto found = table.find(name);
    if (found != table.end()) {
        found->second = std::move(value);
    } else {
        table.emplace(std::string(name), std::move(value));
    }
}

}  // namespace

int PropertyBag::GetInt(std::string_view name) const {
    return Read(intProperties, name);
}
float PropertyBag::GetFloat(std::string_view name) const {
    return Read(floatProperties, name);
}
std::string PropertyBag::GetString(std::string_view name) const {
    return Read(stringProperties, name);
}
bool PropertyBag::GetBool(std::string_view name) const {
    return Read(boolProperties, name);
}

void PropertyBag::SetProperty(std::string_view name, int value) {
    Write(intProperties, name, value);
}
void PropertyBag::SetProperty(std::string_view name, float value) {
    Write(floatProperties, name, value);
}
void PropertyBag::SetProperty(std::string_view name, std::string value) {
    Write(stringProperties, name, std::move(value));
}
void PropertyBag::SetProperty(std::string_view name, bool value) {
    Write(boolProperties, name, value);
}

// Stores before notifying, so a handler that reads the bag sees the new value. With 3 stored and a
// delta of -1, the bag holds 2 and the handlers are told 2.
void PropertyBag::ModifyProperty(std::string_view name, int delta) {
    const int value = GetInt(name) + delta;
    SetProperty(name, value);
    Notify(name, value);
}

void PropertyBag::ModifyProperty(std::string_view name, float delta) {
    const float value = GetFloat(name) + delta;
    SetProperty(name, value);
    Notify(name, value);
}

void PropertyBag::ModifyProperty(std::string_view name, std::string_view suffix) {
    SetProperty(name, GetString(name) + std::string(suffix));
}

void PropertyBag::Notify(std::string_view name, PropertyModifiedEventArgs::Value_t value) {
    const PropertyModifiedEventArgs args{std::string(name), std::move(value)};
    // Over the list as it stood, so that a handler may unsubscribe itself.
    const std::vector<Handler> current = handlers;
    for (const Handler& handler : current) handler(*this, args);
}

void PropertyBag::UnsubscribePropertyModified(const Handler& handler) {
    // Removes the first equal handler, so one subscribed twice needs two calls; an unknown handler
    // is ignored.
    const auto found = std::ranges::find(handlers, handler);
    if (found != handlers.end()) handlers.erase(found);
}

}  // namespace Praxim
