/*
 * Writes the texts and elements of markup into fields, guided by the reflected type of each
 * target. Records hand their attributes to the reading of text and their children to the reading
 * of elements; both go on recursively through pointers, lists and maps until a type can parse its
 * text. References and event listeners share one search, which tries components and objects until
 * a callback accepts one. Ids are resolved in the scope that a text carries, so the tree and its
 * ids must be complete before anything here runs.
 */
#include "engine/markup/ValueReader.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "engine/scene/EngineEvent.h"
#include "engine/scene/Resources.h"

namespace Praxim {
namespace {

/// The trimmed, non-empty pieces between the separators that stand outside single quotes.
std::vector<std::string_view> SplitUnquoted(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    bool quoted = false;
    for (size_t start = 0, index = 0; index <= text.size(); ++index) {
        // Quotes stay in the piece, for the caller to strip. With commas, "a, 'b, c', , d" gives
        // "a", "'b, c'" and "d". The loop runs one step past the end to emit the last piece, even
        // when a quote is left open.
        if (index < text.size() && text[index] == '\'') quoted = !quoted;
        if (index < text.size() && (quoted || text[index] != separator)) continue;
        const std::string_view piece = Strings::Trim(text.substr(start, index - start));
        if (!piece.empty()) pieces.push_back(piece);
        start = index + 1;
    }
    return pieces;
}

std::string_view Unquote(std::string_view text) {
    // The size test keeps a single quote mark from counting as both ends.
    return text.size() >= 2 && text.front() == '\'' && text.back() == '\'' ? text.substr(1, text.size() - 2) : text;
}

bool IsHolder(Instance target) {
    return target.Kind() == TypeKind::Optional || target.Kind() == TypeKind::Shared ||
           target.Kind() == TypeKind::Unique;
}

/// What an optional or a pointer holds, made if need be. A shared asset is copied first: others may have it too.
Instance Contents(Instance target) {
    if (!IsHolder(target)) return target;
    const Instance held = target.Pointee();
    if (!held) return target.Emplace();
    if (target.Kind() != TypeKind::Shared) return held;
    // `Emplace` replaces what the target holds, and `held` only points at it. This extra owner
    // keeps the original alive until it has been copied.
    const std::shared_ptr<void> original = target.Owner();
    // The copy gets the class of the held object, which may be derived from the declared one.
    const Instance copy = target.Emplace(&held.GetType());
    copy.CopyFrom(held);
    return copy;
}

const Member& RequireMember(const Type& type, std::string_view name) {
    if (const Member* member = ValueReader::FindMember(type, name)) return *member;
    std::string known;
    for (const Member* member : type.Members()) known += (known.empty() ? "" : ", ") + member->Name();
    throw KeyNotFoundException(fmt::format("{} has no field '{}'. It has: {}.", type.Name(), name, known));
}

/// Whether an attribute speaks to the loader, and not of a field.
bool IsDirective(const MarkupAttribute& attribute, const Type& type) {
    if (attribute.name == "if" || attribute.name == "unless") return true;
    // A type with a field of its own called `type` or `key` gets the attribute as a value.
    return (attribute.name == "type" || attribute.name == "key") && !ValueReader::FindMember(type, attribute.name);
}

/// The class that an element asks a pointer to hold, by its `type` or by its own name; null for the declared one.
const Type* WantedClass(const Type& declared, const MarkupElement& source) {
    // A name that is no fitting class is passed over without a fault, since an element is often
    // named after a field.
    if (const Type* named = Type::Find(source.name); named && named->IsA(declared)) return named;
    const std::string* name = source.Attribute("type");
    if (!name || ValueReader::FindMember(declared, "type")) return nullptr;
    if (const Type* named = Type::Find(*name)) return named;
    throw KeyNotFoundException(fmt::format("There is no class '{}'.", *name));
}

/// The likeliest meaning of a text that stands where any value may.
Value GuessValue(std::string_view text) {
    if (text == "true" || text == "false") return text == "true";
    // Whole numbers are tried before real ones: "3" becomes an int, "3.5" a float, and "'3'" the
    // text 3.
    if (const auto whole = Strings::ParseNumber<int>(text)) return *whole;
    if (const auto real = Strings::ParseNumber<float>(text)) return *real;
    return Unquote(text);
}

bool IsNumber(const Type& type) {
    return type.Kind() == TypeKind::Integer || type.Kind() == TypeKind::Real;
}

/// Whether an event's argument can ever be passed to a parameter.
bool CanPass(const Type& argument, const Type& parameter) {
    const auto isPlain = [](const Type& type) { return type.Kind() <= TypeKind::Enum; };
    // This relies on the order of `TypeKind`. Kinds after `Enum` are let through here, as their
    // declared types do not settle the matter.
    if (!isPlain(argument) || !isPlain(parameter)) return true;
    // A number passes to a number whose kind does not come before its own.
    return argument == parameter || (IsNumber(parameter) && argument.Kind() <= parameter.Kind() && IsNumber(argument));
}

}  // namespace

const Member* ValueReader::FindMember(const Type& type, std::string_view name) {
    // The exact name wins; only then is `color` tried as `Color`. An empty name returns here,
    // before its first letter is asked for.
    if (const Member* member = type.FindMember(name); member || name.empty()) return member;
    std::string capitalised(name);
    capitalised.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return type.FindMember(capitalised);
}

void ValueReader::ReadRecord(Instance record, const MarkupElement& source, const MarkupScope& scope) const {
    // Attributes are read before children, so a child element has the last word on a field that
    // both set.
    for (const MarkupAttribute& attribute : source.attributes) {
        if (IsDirective(attribute, record.GetType())) continue;
        // A lone parameter that is empty leaves the field as it is.
        if (const auto value = scope.Expand(source, attribute.value)) ReadAttribute(record, attribute.name, *value);
    }
    for (const MarkupElement& child : source.children) {
        if (!scope.Includes(child)) continue;
        child.Blame([&] { ReadElement(RequireMember(record.GetType(), child.name).In(record), child, scope); });
    }
    if (!source.text.empty()) source.Fail(fmt::format("{} holds no text.", source.name));
}

void ValueReader::ReadAttribute(Instance record, std::string_view name, const MarkupText& value) const {
    value.element->Blame([&] {
        const size_t dot = name.find('.');
        const Member& member = RequireMember(record.GetType(), name.substr(0, dot));
        // For `shadow.offset.x`, `shadow` is entered and the rest, `offset.x`, is read from there.
        // A pointer on the way is filled if it is null, and a shared object is copied, so that
        // other owners do not see the change.
        if (dot != std::string_view::npos)
            return ReadAttribute(Contents(member.In(record)), name.substr(dot + 1), value);
        // Shorthands come before the checks on the member's role, so a handler can also take an
        // attribute that would be refused below.
        if (TryShorthand(record, member, value)) return;
        if (member.IsField()) return ReadText(member.In(record), value.text, *value.scope);
        if (member.GetRole() == Member::Role::Property) {
            throw InvalidOperationException(fmt::format("{}.{} is a property, and markup sets only fields and aliases.",
                                                        record.GetType().Name(), member.Name()));
        }
        // An alias has no storage to read into. The value is completed in a temporary and then set
        // in one go.
        const OwnedInstance given(member.ValueType());
        ReadText(*given, value.text, *value.scope);
        member.Set(record, Value::From(*given));
    });
}

bool ValueReader::TryShorthand(Instance record, const Member& member, const MarkupText& value) const {
    const std::string_view text = value.text;
    // Without an element there is nothing to give to a handler, and braces are ordinary text.
    if (!element || !text.starts_with('{') || !text.ends_with('}')) return false;
    const auto findObject = [&](std::string_view id) -> SceneObject& { return *value.scope->Find(id).object; };
    const BracedAttribute attribute{*element, record, member, text.substr(1, text.size() - 2), findObject};
    // The first handler that takes the attribute ends the search. `findObject` refers to a local,
    // so a handler must not keep it beyond the call.
    return std::ranges::any_of(Engine::Current().State<Shorthands>().braces,
                               [&](const auto& handler) { return handler(attribute); });
}

void ValueReader::ReadText(Instance target, std::string_view text, const MarkupScope& scope) const {
    const Type& type = target.GetType();
    // A type that parses its own text goes first, whatever its kind, and gets the empty text too.
    if (type.HasTextForm()) return target.Parse(text);
    if (auto* event = target.As<EngineEventBase>()) {
        for (const std::string_view listener : SplitUnquoted(text, ';')) {
            // Listeners join those that the event already has; none are removed.
            event->AddPersistentListener(ReadListener(*event, listener, scope));
        }
        return;
    }
    // An empty text resets the target. An optional is excepted: it comes to hold a value, and that
    // value reads the empty text.
    if (text.empty() && type.Kind() != TypeKind::Dynamic && type.Kind() != TypeKind::Optional) return target.Clear();
    switch (type.Kind()) {
        case TypeKind::Reference: return ReadReference(target, Strings::Trim(text), scope);
        case TypeKind::Dynamic: *target.As<Value>() = GuessValue(text); return;
        case TypeKind::List: {
            const std::vector<std::string_view> items = SplitUnquoted(text, ',');
            target.Resize(items.size());
            // Quotes come off one level at a time, which allows lists within lists: "'1,2','3,4'"
            // splits into two items, and each of them, unquoted, into two numbers.
            for (size_t index = 0; index < items.size(); ++index)
                ReadText(target.At(index), Unquote(items[index]), scope);
            return;
        }
        case TypeKind::Shared:
            // When the pointed-to type has no text form, the text names a resource to load.
            // Otherwise the pointer gets a new object that reads the text.
            if (!type.Element().HasTextForm())
                return Value(Resources::Erased::Load(type.Element(), text)).Store(target);
            [[fallthrough]];
        case TypeKind::Optional:
        case TypeKind::Unique: return ReadText(target.Emplace(), text, scope);
        default: return target.Parse(text);
    }
}

void ValueReader::ReadElement(Instance target, const MarkupElement& source, const MarkupScope& scope) const {
    const Type& type = IsHolder(target) ? target.GetType().Element() : target.GetType();
    // A type with a field called `value` or `Value` keeps that attribute for the field.
    const std::string* value = FindMember(type, "value") ? nullptr : source.Attribute("value");
    // A text is read even when the element is empty, so an empty element sets an empty string
    // instead of asking for a value.
    if (value || !source.text.empty() || type.Kind() == TypeKind::Text) {
        if (const auto text = scope.Expand(source, value ? *value : source.text)) {
            ReadText(target, text->text, *text->scope);
        }
    } else if (IsHolder(target)) {
        const Type* wanted = WantedClass(type, source);
        // Naming a class makes a new object, even where one is held. Without one, the held object
        // stays, or a copy of it if it is shared, and fields that the element leaves out keep
        // their values.
        ReadElement(wanted ? target.Emplace(wanted) : Contents(target), source, scope);
    } else if (type.Kind() == TypeKind::List || type.Kind() == TypeKind::Map) {
        ReadItems(target, source, scope);
    } else if (type.Kind() == TypeKind::Record) {
        ReadRecord(target, source, scope);
    } else {
        source.Fail(fmt::format("{} needs a value.", source.name));
    }
}

void ValueReader::ReadItems(Instance target, const MarkupElement& source, const MarkupScope& scope) const {
    std::vector<const MarkupElement*> items;
    for (const MarkupElement& child : source.children) {
        // Conditions are settled before the list is resized, so that items left out take no index:
        // of three children with one excluded, the list gets two elements, at 0 and 1.
        if (scope.Includes(child)) items.push_back(&child);
    }
    const bool isList = target.Kind() == TypeKind::List;
    if (isList) target.Resize(items.size());
    for (size_t index = 0; index < items.size(); ++index) {
        const MarkupElement& item = *items[index];
        item.Blame([&] {
            if (isList) return ReadElement(target.At(index), item, scope);
            if (!item.Attribute("key")) item.Fail("An entry needs a key.");
            const OwnedInstance key(target.GetType().Key());
            // The key is parsed as written; parameters are not filled in.
            key->Parse(*item.Attribute("key"));
            ReadElement(target.Entry(*key), item, scope);
        });
    }
}

SceneElement* ValueReader::Search(std::string_view reference, const MarkupScope& scope,
                                  FunctionRef<bool(SceneElement&)> accept) const {
    const size_t colon = reference.find(':');
    const std::string_view id = reference.substr(0, colon);
    const Type* wanted = nullptr;
    // In "menu:Button" the id is `menu` and the class `Button`. Without a colon, `substr` with
    // npos takes the whole text as the id.
    if (colon != std::string_view::npos && !(wanted = Type::Find(reference.substr(colon + 1)))) {
        throw KeyNotFoundException(fmt::format("There is no class '{}'.", reference.substr(colon + 1)));
    }
    // The class is tested first because `accept` may have effects: callers store the target or
    // collect parameters in it. It must not run for a candidate of the wrong class.
    const auto suits = [&](SceneElement& each) { return (!wanted || each.GetType().IsA(*wanted)) && accept(each); };

    SceneObject* object = id.empty() ? &Require(element).Object() : scope.Find(id).object;
    // An id gives one object and a single pass. Without an id, as in ":Panel", the search begins
    // at the reader's own object and climbs through its parents, so the nearest match wins.
    for (; object; object = id.empty() ? object->ParentOrNull() : nullptr) {
        for (const auto& component : object->ComponentList()) {
            if (suits(*component)) return component.get();
        }
    }
    // The object itself is tried after the components. Without an id that is the reader's own
    // object, never a parent.
    object = id.empty() ? &element->Object() : scope.Find(id).object;
    return suits(*object) ? object : nullptr;
}

void ValueReader::ReadReference(Instance target, std::string_view text, const MarkupScope& scope) const {
    const auto refer = [&](SceneElement& candidate) { return target.Refer(&candidate); };
    if (text.starts_with('@')) {
        if (Search(text.substr(1), scope, refer)) return;
    } else {
        // The reference goes to the dormant template itself, not to a copy. The returned `Ref` may
        // end here, as the template lives as long as the engine.
        SceneObject& root = *Markup::LoadTemplate(text);
        if (refer(root) || std::ranges::any_of(root.ComponentList(), [&](auto& each) { return refer(*each); })) return;
    }
    throw InvalidCastException(fmt::format("'{}' has no {}.", text, target.GetType().Element().Name()));
}

PersistentListener ValueReader::ReadListener(const EngineEventBase& event, std::string_view text,
                                             const MarkupScope& scope) const {
    const size_t open = text.find('(');
    // The last dot before the parenthesis parts target and method, so dots in arguments do no
    // harm: "@menu:Panel.Open(1.5, 'a, b')" has the target "menu:Panel", the method `Open` and two
    // arguments.
    const size_t dot = text.substr(0, open).rfind('.');
    const bool hasArguments = open != std::string_view::npos;
    if (!text.starts_with('@') || dot == std::string_view::npos || (hasArguments && !text.ends_with(')'))) {
        throw FormatException(fmt::format("\"{}\" should look like @id.Method or @id.Method(arguments).", text));
    }
    const std::string_view name = text.substr(0, open).substr(dot + 1);
    const std::vector<std::string_view> arguments =
        SplitUnquoted(hasArguments ? text.substr(open + 1, text.size() - open - 2) : "", ',');
    const std::vector<const Type*> offered = event.ArgumentTypes();
    // Without parentheses the event's own arguments are passed on. Empty parentheses ask for a
    // call with none.
    const size_t count = hasArguments ? arguments.size() : offered.size();

    PersistentListener listener{.name = std::string(name)};
    std::vector<const Type*> parameters;
    // The callback fills `parameters` as a side effect when it accepts a candidate, and leaves
    // them empty when it refuses one.
    listener.target = Search(text.substr(1, dot - 1), scope, [&](SceneElement& candidate) {
        if (const Method* method = PersistentListener::FindMethod(candidate.GetType(), name, count)) {
            for (const TypeGetter parameter : method->Parameters()) parameters.push_back(&parameter());
            return true;
        }
        const Member* member = candidate.GetType().FindMember(name);
        // A writable member serves as a method with one parameter, which takes the first argument.
        if (member && member->CanWrite() && count > 0) parameters = {&member->ValueType()};
        return !parameters.empty();
    });
    // This also catches a member that is given more than one argument in parentheses.
    if (!listener.target || arguments.size() > parameters.size()) {
        throw KeyNotFoundException(fmt::format("\"{}\" finds no method that takes {} argument(s).", text, count));
    }
    for (size_t index = 0; index < parameters.size(); ++index) {
        // Written arguments are read now and stored with the listener. For those of the event only
        // the types can be compared, so that a mismatch shows while the markup is read and not
        // when the event fires.
        if (hasArguments) {
            listener.arguments.push_back(ReadArgument(*parameters[index], arguments[index], scope));
        } else if (!CanPass(*offered[index], *parameters[index])) {
            throw InvalidCastException(fmt::format("\"{}\" takes a {}, but the event gives a {}.", text,
                                                   parameters[index]->Name(), offered[index]->Name()));
        }
    }
    return listener;
}

Value ValueReader::ReadArgument(const Type& type, std::string_view text, const MarkupScope& scope) const {
    const OwnedInstance argument(type);
    // A dynamic parameter gets the text with its quotes, because `GuessValue` needs them to tell
    // the text '3' from the number 3.
    ReadText(*argument, type.Kind() == TypeKind::Dynamic ? text : Unquote(text), scope);
    return Value::From(*argument);
}

}  // namespace Praxim
