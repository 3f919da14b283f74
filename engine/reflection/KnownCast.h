#pragma once

#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace Praxim {

/// `dynamic_cast<To*>(from)`, with the answer kept for each class of object. A cast that fails, or that crosses from
/// one base to another, walks the whole class tree and compares the classes' names on the way; layout and drawing ask
/// it of every component of every object. The answer for a class is where its `To` lies in it, which is the same for
/// every object of that class, so one cast per class and thread is done and the rest look the class up.
template <class To, class From>
    requires std::is_polymorphic_v<From> && std::is_pointer_v<To>
To KnownCast(From* from) {
    using Target = std::remove_pointer_t<To>;
    using Byte = std::conditional_t<std::is_const_v<Target>, const std::byte, std::byte>;
    static_assert(std::is_const_v<Target> || !std::is_const_v<From>, "A cast may not drop const.");
    constexpr std::ptrdiff_t None = std::numeric_limits<std::ptrdiff_t>::min();

    if (!from) return nullptr;
    // Where `To` lies from the start of the whole object, by the object's class. A thread's table goes before what
    // static objects still hold at the program's end, whose components are cast as they are destroyed: from then on
    // the cast is asked again each time.
    struct Table {
        std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        bool* gone;
        ~Table() { *gone = true; }
    };
    thread_local bool gone = false;
    if (gone) return dynamic_cast<To>(from);
    thread_local Table table{.gone = &gone};
    std::unordered_map<const std::type_info*, std::ptrdiff_t>& offsets = table.offsets;
    const auto* whole = static_cast<const std::byte*>(dynamic_cast<const void*>(from));
    auto [entry, isNew] = offsets.try_emplace(&typeid(*from), None);
    if (isNew) {
        if (To cast = dynamic_cast<To>(from)) entry->second = reinterpret_cast<const std::byte*>(cast) - whole;
    }
    // The const that is taken away here is the one that was put on above.
    return entry->second == None ? nullptr : reinterpret_cast<To>(const_cast<Byte*>(whole + entry->second));
}

}  // namespace Praxim
