/*
 * Reads, writes, copies and converts to text a value known only by its type and address. Most
 * calls go through the type's table of functions, which `Operation` fetches after checking that
 * there is a value and that the type supports the call; the rest switch on the kind. `Parse` and
 * `Print` prefer the type's own text form, and `CopyFrom` descends through `CopyFields`, `At`,
 * `Entry` and `Emplace` until it reaches values that can be copied directly. `OwnedInstance` makes
 * the new objects that `Emplace` puts into shared and unique pointers.
 */
#include "engine/reflection/Instance.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {
namespace {

using Table = Detail::TypeOperations;

// The separator changes after its first use, so an enumeration of Red and Green ends in ":
// expected Red, Green." while a type without enumerators gets just the full stop.
[[noreturn]] void ThrowBadText(std::string_view text, const Type& type) {
    std::string message = fmt::format("\"{}\" is not a valid {}", text, type.Name());
    for (const char* separator = ": expected "; const Enumerator& enumerator : type.Enumerators()) {
        message += std::exchange(separator, ", ") + enumerator.name;
    }
    throw FormatException(message + ".");
}

[[noreturn]] void ThrowUnsuited(const Type& type) {
    throw InvalidOperationException(fmt::format("The description of {} does not allow that.", type.FullName()));
}

// Other text, such as "2" or "yes", gives no number, which `Parse` turns into a `FormatException`.
std::optional<int64_t> ParseFlag(std::string_view text) {
    text = Strings::Trim(text);
    if (text == "1" || Strings::EqualsIgnoringAsciiCase(text, "true")) return 1;
    if (text == "0" || Strings::EqualsIgnoringAsciiCase(text, "false")) return 0;
    return std::nullopt;
}

// A number is taken as it is, whether or not an enumerator has it. Names are combined bit by bit:
// with A = 1 and C = 4, "A|C" gives 5. One unknown name refuses the whole text, and text without
// names stays empty rather than becoming 0.
std::optional<int64_t> ParseEnumerators(std::string_view text, const Type& type) {
    if (const auto number = Strings::ParseNumber<int64_t>(text)) return number;
    std::optional<int64_t> combined;
    for (const std::string_view name : Strings::Words(text, " \t\r\n|,")) {
        const auto found = std::ranges::find_if(type.Enumerators(), [&](const Enumerator& enumerator) {
            return Strings::EqualsIgnoringAsciiCase(enumerator.name, name);
        });
        if (found == type.Enumerators().end()) return std::nullopt;
        combined = combined.value_or(0) | found->number;
    }
    return combined;
}

// Only an exact match gets a name. A combination such as 5 from 1 and 4 is printed as "5", which
// `ParseEnumerators` reads back as a number.
std::string PrintEnumerator(int64_t number, const Type& type) {
    const auto found = std::ranges::find(type.Enumerators(), number, &Enumerator::number);
    return found == type.Enumerators().end() ? std::to_string(number) : found->name;
}

}  // namespace

// The address is checked first, because an empty instance may have no type whose table could be
// looked at.
template <class Function>
Function Instance::Operation(Function Detail::TypeOperations::* operation) const {
    if (!address) ThrowNullReference();
    if (!(Operations().*operation)) ThrowUnsuited(*type);
    return Operations().*operation;
}

// Searches the bases depth first and takes the first path that leads to `base`. Each step goes
// through `upcast`, since a base may lie at another address than the object that contains it.
Instance Instance::As(const Type& base) const {
    if (!address || type == &base) return *this;
    for (const Type::Base& direct : type->Bases()) {
        if (const Instance found = Instance(*direct.type, direct.upcast(address)).As(base)) return found;
    }
    return {};
}

// Keeps the present view when the object's real class has no description, or has one that does not
// lead back to this type. Comparing the ids first spares `Type::Find`, which takes the catalogue's
// lock.
Instance Instance::MostDerived() const {
    if (!address || !Operations().mostDerived) return *this;
    const auto [id, whole] = Operations().mostDerived(address);
    const Type* derived = *id == type->Id() ? type : Type::Find(*id);
    return derived && derived->IsA(*type) ? Instance(*derived, whole) : *this;
}

// Flags, integers and enumerations leave the switch with a number and share the check at the end.
// So "300" for an eight-bit integer fails there like malformed text: it parses, but `SetInteger`
// does not accept it.
void Instance::Parse(std::string_view text) const {
    std::optional<int64_t> number;
    if (const auto& form = GetType().Described().textForm) return form->Parse(address, text);
    switch (Kind()) {
        case TypeKind::Text: *static_cast<std::string*>(address) = text; return;
        case TypeKind::Real:
            if (const auto real = Strings::ParseNumber<double>(text)) return SetReal(*real);
            break;
        case TypeKind::Bool: number = ParseFlag(text); break;
        case TypeKind::Integer: number = Strings::ParseNumber<int64_t>(text); break;
        case TypeKind::Enum: number = ParseEnumerators(text, *type); break;
        default: throw FormatException(fmt::format("A {} cannot be written as one text.", type->Name()));
    }
    if (!number || !SetInteger(*number)) ThrowBadText(text, *type);
}

std::string Instance::Print() const {
    std::string text;
    // A form may decline to print by returning false; the kind then decides, and a record ends in
    // the exception below.
    if (const auto& form = GetType().Described().textForm; form && form->Print(address, text)) return text;
    switch (Kind()) {
        case TypeKind::Text: return *static_cast<const std::string*>(address);
        // A float is formatted as a float, so that 0.1f gives "0.1" and not the longer digits of
        // its value as a double.
        case TypeKind::Real: return As<float>() ? fmt::format("{}", *As<float>()) : fmt::format("{}", Real());
        case TypeKind::Bool: return Integer() ? "true" : "false";
        case TypeKind::Integer: return std::to_string(Integer());
        case TypeKind::Enum: return PrintEnumerator(Integer(), *type);
        default: ThrowUnsuited(*type);
    }
}

// Without a remap, references in the copy point at the same objects as those in the source.
void Instance::CopyFrom(Instance source) const {
    CopyFrom(source, [](EngineObject* object) { return object; });
}

void Instance::CopyFrom(Instance source, Remap remap) const {
    // The types must be the very same: a derived source is refused too.
    if (source.type != type) throw InvalidCastException("Only a value of the same type can be copied.");
    // Copying onto itself has to stop here, because the map case below clears the target before it
    // reads the source.
    if (source.address == address) return;
    // A type with a copy function is copied whole by it, and `remap` is not consulted.
    if (const auto copy = Operations().copy) return copy(address, source.address);
    switch (Kind()) {
        case TypeKind::Record: return CopyFields(source, remap);
        // A null reference stays null without a call to `remap`, which therefore need not handle
        // null.
        case TypeKind::Reference: Refer(source.Referent() ? remap(source.Referent()) : nullptr); return;
        case TypeKind::List:
            Resize(source.Size());
            for (size_t index = 0; index < source.Size(); ++index) At(index).CopyFrom(source.At(index), remap);
            return;
        case TypeKind::Map:
            // Cleared first, so that keys which the source lacks do not survive.
            Clear();
            return source.ForEachEntry([&](Instance key, Instance value) { Entry(key).CopyFrom(value, remap); });
        case TypeKind::Optional:
        case TypeKind::Unique:
            // `Pointee` reports the held object's own class where that is described, so `Emplace`
            // makes one of the same class and the type check of the nested copy holds.
            if (const Instance held = source.Pointee()) return Emplace(held.type).CopyFrom(held, remap);
            return Clear();
        case TypeKind::Dynamic: {
            const Value& value = *source.As<Value>();
            // Only a value that holds a non-null object is remapped; others, a null reference
            // included, are copied as they are.
            const auto* object = std::get_if<Ref<EngineObject>>(&value.Held());
            *As<Value>() = object && *object ? Value::FromObject(remap(object->Get())) : value;
            return;
        }
        default: throw InvalidOperationException(type->FullName() + " cannot be copied: it has no description.");
    }
}

// Goes through the bases and then only the members that this class declares itself, so that no
// inherited field is copied twice along one path. Bases are entered by `CopyFields`, at the
// address that `upcast` gives for each side.
void Instance::CopyFields(Instance source, Remap remap) const {
    const Type& described = type->Described();
    if (described.textForm && described.allMembers.empty()) return described.textForm->Copy(address, source.address);
    for (const Type::Base& base : described.bases) {
        Instance(*base.type, base.upcast(address)).CopyFields({*base.type, base.upcast(source.address)}, remap);
    }
    for (const Member& member : described.members) {
        // `Assign` returns true when it has copied the field. Otherwise the field is copied
        // through its description, which is where `remap` gets its chance. Members that are not
        // fields are passed over.
        if (member.IsField() && !member.reader->Assign(address, source.address)) {
            member.In(*this).CopyFrom(member.In(source), remap);
        }
    }
}

int64_t Instance::Integer() const {
    return Operation(&Table::getInteger)(address);
}

bool Instance::SetInteger(int64_t number) const {
    return Operation(&Table::setInteger)(address, number);
}

double Instance::Real() const {
    if (Kind() != TypeKind::Real) ThrowUnsuited(*type);
    // The kind covers two widths, so what is not a float is read as a double.
    return type == &TypeOf<float>() ? *static_cast<float*>(address) : *static_cast<double*>(address);
}

void Instance::SetReal(double number) const {
    if (Kind() != TypeKind::Real) ThrowUnsuited(*type);
    if (type == &TypeOf<float>()) {
        *static_cast<float*>(address) = static_cast<float>(number);
    } else {
        *static_cast<double*>(address) = number;
    }
}

size_t Instance::Size() const {
    return Operation(&Table::size)(address);
}

// Kinds other than text and references are emptied by `Resize(0)`, which throws where the type
// cannot hold nothing, as an array of fixed size cannot.
void Instance::Clear() const {
    switch (Kind()) {
        case TypeKind::Text: return static_cast<std::string*>(address)->clear();
        case TypeKind::Reference: Refer(nullptr); return;
        default: return Resize(0);
    }
}

void Instance::Resize(size_t size) const {
    if (!Operation(&Table::resize)(address, size)) {
        throw ArgumentOutOfRangeException(fmt::format("A {} cannot hold {} item(s).", type->Name(), size));
    }
}

Instance Instance::At(size_t index) const {
    return {GetType().Element(), Operation(&Table::at)(address, index)};
}

// With three items, the list is resized to four and the new one is `At(3)`.
Instance Instance::Append() const {
    const size_t index = Size();
    Resize(index + 1);
    return At(index);
}

// The key loses its const only because an `Instance` holds a plain pointer. A visitor must not
// write to it, as the map's arrangement depends on its keys.
void Instance::ForEachEntry(FunctionRef<void(Instance, Instance)> visit) const {
    Operation (&Table::forEach)(address, [&](const void* key, void* value) {
        visit({type->Key(), const_cast<void*>(key)}, {type->Element(), value});
    });
}

Instance Instance::Entry(Instance key) const {
    // `insert` gets a bare address and reads it as the map's key type, so another type has to be
    // stopped here.
    if (key.type != &GetType().Key()) throw InvalidCastException("The key is not of the map's type.");
    return {type->Element(), Operation(&Table::insert)(address, key.address)};
}

// Optionals and owning pointers are treated as lists of at most one item. With nothing held the
// address is null, and `MostDerived` passes that through.
Instance Instance::Pointee() const {
    return At(0).MostDerived();
}

Instance Instance::Emplace(const Type* derived) const {
    const Type& declared = GetType().Element();
    const Type& wanted = derived ? *derived : declared;
    // An optional stores its value in place, so unlike a pointer it cannot take a derived class.
    if (!wanted.IsA(declared) || (Kind() == TypeKind::Optional && wanted != declared)) {
        throw InvalidCastException(fmt::format("{} is not a {}.", wanted.Name(), declared.Name()));
    }
    if (Kind() == TypeKind::Shared) {
        const OwnedInstance made(wanted);
        // The pointer now shares ownership, so the object outlives `made`, and the returned view
        // stays valid for as long as some owner remains.
        Share(*made, made.Owner());
        return *made;
    }
    if (Kind() == TypeKind::Unique) {
        const Instance made = OwnedInstance::CreateUnowned(wanted);
        // `adopt` takes over the object through the declared class, whose part may lie at another
        // address. The caller still gets the view as the wanted class.
        Operations().adopt(address, made.As(declared).address);
        return made;
    }
    Resize(1);
    return At(0);
}

bool Instance::Share(Instance pointee, const std::shared_ptr<void>& owner) const {
    const Instance held = pointee.As(GetType().Element());
    // The shared pointer counts references with `owner` but points at the part of the declared
    // class. An unsuitable or empty `pointee` leaves the old value in place.
    if (held) Operation (&Table::setShared)(address, std::shared_ptr<void>(owner, held.address));
    return static_cast<bool>(held);
}

std::shared_ptr<void> Instance::Owner() const {
    return Operation(&Table::getShared)(address);
}

EngineObject* Instance::Referent() const {
    return Operation(&Table::getObject)(address);
}

bool Instance::Refer(EngineObject* object) const {
    return Operation(&Table::setObject)(address, object);
}

OwnedInstance::OwnedInstance(const Type& type) {
    const Table& operations = type.operations;
    // Without a `createShared` function, the object is made alone and `destroy` becomes the
    // deleter. That path goes through `CreateUnowned`, which refuses types that cannot be made.
    owner = operations.createShared ? operations.createShared()
                                    : std::shared_ptr<void>(CreateUnowned(type).Address(), operations.destroy);
    instance = {type, owner.get()};
}

// Nothing owns the result yet, so the caller must hand it to an owner at once, as `Emplace` does
// with `adopt`.
Instance OwnedInstance::CreateUnowned(const Type& type) {
    if (!type.CanCreate()) throw InvalidOperationException(fmt::format("A {} cannot be made by name.", type.Name()));
    return {type, type.operations.create()};
}

}  // namespace Praxim
