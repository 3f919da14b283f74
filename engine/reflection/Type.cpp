/*
 * Keeps the catalogue of type descriptions for the whole process and answers questions from it.
 * Constructing a `Type` makes it findable by id, and `Register` makes it findable by name. Its
 * bases, members and methods are filled in later, once, when `Described` is first asked and runs
 * the type's describe function, which reports through the `TypeBuilderBase` functions at the end.
 * `Member` and `Method` then work on an instance by first casting it to the class that declared
 * them.
 */
#include "engine/reflection/Type.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/ClassName.h"
#include "engine/core/Strings.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {
namespace {

// The mutex guards all the tables. They hold plain pointers and no entry is removed, so a `Type`
// has to live as long as lookups may happen.
struct Catalogue {
    std::mutex mutex;
    std::unordered_map<std::type_index, const Type*> byId;
    /// Null for a short name that several classes have.
    Strings::Map<const Type*> byShortName;
    Strings::Map<const Type*> byFullName;
    std::vector<const Type*> registered;
};

// Made on first use, so that a `Type` constructed during static initialisation already finds it.
Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

// The usual case costs one cast; only when that gives nothing is an empty instance told apart from
// one of the wrong class.
void* AddressAs(Instance self, const Type& declaringType) {
    if (void* address = self.As(declaringType).Address()) return address;
    if (!self) ThrowNullReference();
    throw InvalidCastException(fmt::format("{} is not a {}.", self.GetType().Name(), declaringType.Name()));
}

}  // namespace

// These defaults stand for what an accessor does not support: no address, an empty value, a write
// without effect, and an `Assign` that reports that nothing was copied.
void* Member::Access::Address(void*) const {
    return nullptr;
}

Value Member::Access::Get(void*) const {
    return {};
}

void Member::Access::Set(void*, const Value&) const {}

bool Member::Access::Assign(void*, const void*) const {
    return false;
}

Instance Member::In(Instance self) const {
    if (!IsField()) throw InvalidOperationException(fmt::format("{}.{} is no field.", declaringType->Name(), name));
    // The reader expects the address of the declaring class, which under multiple inheritance may
    // differ from that of the object.
    return {ValueType(), reader->Address(AddressAs(self, *declaringType))};
}

Value Member::Get(Instance self) const {
    if (!reader) throw InvalidOperationException(fmt::format("{}.{} cannot be read.", declaringType->Name(), name));
    return IsField() ? Value::From(In(self)) : reader->Get(AddressAs(self, *declaringType));
}

void Member::Set(Instance self, const Value& value) const {
    // The writer comes first, so a field that has one is not written behind its back.
    if (writer) {
        writer->Set(AddressAs(self, *declaringType), value);
    } else if (IsField()) {
        value.Store(In(self));
    } else {
        throw InvalidOperationException(fmt::format("{}.{} cannot be set.", declaringType->Name(), name));
    }
}

void Method::Invoke(Instance self, std::span<const Value> arguments) const {
    // The call receives a bare pointer without a length, so too few arguments must be caught here.
    // Surplus ones are let through.
    if (arguments.size() < parameters.size()) {
        throw ArgumentException(
            fmt::format("{}.{} takes {} argument(s).", declaringType->Name(), name, parameters.size()));
    }
    call->Invoke(AddressAs(self, *declaringType), arguments.data());
}

// Text is called "string", whatever name the standard library's class has on the platform.
Type::Type(const std::type_info& id, const Detail::TypeOperations& operations)
    : id(id),
      operations(operations),
      name(operations.kind == TypeKind::Text ? "string" : ShortClassName(id)),
      fullName(operations.kind == TypeKind::Text ? "string" : FullClassName(id)) {
    const std::scoped_lock lock(TheCatalogue().mutex);
    TheCatalogue().byId.emplace(id, this);
}

// Full names are tried before short ones. A short name shared by several classes is stored as
// null, so it gives the same answer as an unknown name.
const Type* Type::Find(std::string_view name) {
    Catalogue& catalogue = TheCatalogue();
    const std::scoped_lock lock(catalogue.mutex);
    for (const auto* table : {&catalogue.byFullName, &catalogue.byShortName}) {
        if (const auto found = table->find(name); found != table->end()) return found->second;
    }
    return nullptr;
}

const Type* Type::Find(const std::type_info& id) {
    Catalogue& catalogue = TheCatalogue();
    const std::scoped_lock lock(catalogue.mutex);
    const auto found = catalogue.byId.find(id);
    return found == catalogue.byId.end() ? nullptr : found->second;
}

void Type::Register() const {
    Catalogue& catalogue = TheCatalogue();
    const std::scoped_lock lock(catalogue.mutex);
    // A second registration must stop here: further down, the type would meet its own short name
    // and mark it as ambiguous.
    if (!catalogue.byFullName.emplace(fullName, this).second) return;
    catalogue.registered.push_back(this);
    // After `A::Door` and `B::Door`, "Door" leads to null while both full names still work.
    if (const auto [entry, isNew] = catalogue.byShortName.emplace(name, this); !isNew) entry->second = nullptr;
}

std::vector<const Type*> Type::RegisteredKinds() const {
    std::unique_lock lock(TheCatalogue().mutex);
    std::vector<const Type*> kinds = TheCatalogue().registered;
    // Unlocked before `IsA` runs, so that no description is worked out under the lock: a `Type`
    // made meanwhile takes the same mutex, which is not recursive.
    lock.unlock();
    std::erase_if(kinds, [this](const Type* kind) { return !kind->IsA(*this); });
    return kinds;
}

const Type& Type::Element() const {
    if (!operations.element) throw InvalidOperationException(name + " holds no other type.");
    return operations.element();
}

const Type& Type::Key() const {
    if (!operations.key) throw InvalidOperationException(name + " is no map.");
    return operations.key();
}

bool Type::IsA(const Type& other) const {
    return this == &other || std::ranges::any_of(Bases(), [&](const Base& base) { return base.type->IsA(other); });
}

const Member* Type::FindMember(std::string_view memberName) const {
    // From the end, so that a class's own member hides an inherited one.
    const std::span<const Member* const> all = Members();
    const auto found =
        std::find_if(all.rbegin(), all.rend(), [&](auto member) { return member->Name() == memberName; });
    return found == all.rend() ? nullptr : *found;
}

// Gives every overload, the class's own first and then those of its bases; inherited ones are not
// hidden. `bases` may be read directly here because `Described` has already run.
std::vector<const Method*> Type::FindMethods(std::string_view methodName) const {
    std::vector<const Method*> found;
    for (const Method& method : Described().methods) {
        if (method.Name() == methodName) found.push_back(&method);
    }
    for (const Base& base : bases) std::ranges::copy(base.type->FindMethods(methodName), std::back_inserter(found));
    return found;
}

bool Type::HasTextForm() const {
    // Relies on the order of `TypeKind`: the kinds up to `Enum` are those that have a text form
    // without one being described.
    return Kind() <= TypeKind::Enum || Described().textForm;
}

// The acquiring load pairs with the releasing store below, so a thread that sees the flag also
// sees the finished lists. Other threads wait in `call_once` meanwhile. A describe function must
// not ask for the description of its own type, as it would wait for itself.
const Type& Type::Described() const {
    if (described.load(std::memory_order_acquire)) return *this;
    std::call_once(describing, [this] {
        Type& self = const_cast<Type&>(*this);
        if (operations.describe) operations.describe(self);
        // Inherited members go first, which `FindMember` relies on. Pointers to the type's own
        // members are taken only now, when no more will be added.
        for (const Base& base : bases) std::ranges::copy(base.type->Members(), std::back_inserter(self.allMembers));
        for (const Member& member : members) self.allMembers.push_back(&member);
        described.store(true, std::memory_order_release);
    });
    return *this;
}

void TypeBuilderBase::AddBase(const Type& base, void* (*upcast)(void*)) {
    type.bases.push_back({&base, upcast});
}

// Takes over both accessors. A null `writer` leaves a field to be set directly and makes any other
// member read-only.
void TypeBuilderBase::AddMember(std::string_view name, Member::Role role, TypeGetter valueType,
                                const Member::Access* reader, const Member::Access* writer) {
    Member& member = type.members.emplace_back();
    member.name = name;
    member.role = role;
    member.valueType = valueType;
    member.declaringType = &type;
    member.reader.reset(reader);
    member.writer.reset(writer);
}

void TypeBuilderBase::AddMethod(std::string_view name, std::initializer_list<TypeGetter> parameters,
                                const Method::Call* call) {
    Method& method = type.methods.emplace_back();
    method.name = name;
    method.declaringType = &type;
    method.parameters = parameters;
    method.call.reset(call);
}

void TypeBuilderBase::SetTextForm(const Detail::TextForm* form) {
    type.textForm.reset(form);
}

void TypeBuilderBase::AddEnumerator(std::string_view name, int64_t number) {
    type.enumerators.push_back({std::string(name), number});
}

void TypeBuilderBase::AddEnumeratorFromSignature(std::string_view signature, int64_t number) {
    // A signature ends in "= Scope::Name]", or in "= (Scope)7]" when the number has no name.
    signature.remove_suffix(1);
    // "Shade::Red" leaves "Red", and "(Shade)7" leaves "7", which is dropped for starting with a
    // digit. A name such as "Level2" is kept, because only its start is tested.
    const std::string_view name = signature.substr(signature.find_last_of(":) ") + 1);
    if (!name.empty() && name.find_first_of("-0123456789") != 0) AddEnumerator(name, number);
}

void TypeBuilderBase::AnnotateType(std::any annotation) {
    type.annotated.annotations.push_back(std::move(annotation));
}

// Belongs to the member added last, so it has to follow that member's `AddMember` before another
// is added.
void TypeBuilderBase::AnnotateMember(std::any annotation) {
    type.members.back().annotations.push_back(std::move(annotation));
}

// Like `AnnotateMember`, this needs at least one method to have been added.
void TypeBuilderBase::AnnotateMethod(std::any annotation) {
    type.methods.back().annotations.push_back(std::move(annotation));
}

}  // namespace Praxim
