#pragma once

#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/PerThread.h"

namespace Praxim {
namespace Detail {

/// What `KnownCast` has worked out on one thread: where each class of object holds each class cast to, from the
/// start of the whole object, or `None` where it holds none.
class KnownOffsets {
public:
    static constexpr std::ptrdiff_t None = std::numeric_limits<std::ptrdiff_t>::min();
    using Classes = std::pair<const std::type_info*, const std::type_info*>;

    /// The offset of `to` in objects of class `of`, which `work` gives the first time it is asked.
    template <class Work>
    std::ptrdiff_t Find(const std::type_info& of, const std::type_info& to, Work&& work) {
        auto [entry, isNew] = offsets.try_emplace(Classes(&of, &to), None);
        if (isNew) entry->second = work();
        return entry->second;
    }

private:
    struct Hash {
        size_t operator()(const Classes& classes) const {
            const std::hash<const void*> hash;
            return hash(classes.first) ^ (hash(classes.second) * 0x9e3779b97f4a7c15u);
        }
    };
    std::unordered_map<Classes, std::ptrdiff_t, Hash> offsets;
};

}  // namespace Detail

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
    using Detail::KnownOffsets;

    if (!from) return nullptr;
    // Each thread keeps its own, so that no cast waits for another. Once the thread has ended them, as it ends,
    // the cast is asked again each time.
    KnownOffsets* known = PerThread<KnownOffsets>::Get();
    if (!known) return dynamic_cast<To>(from);
    const auto* whole = static_cast<const std::byte*>(dynamic_cast<const void*>(from));
    const std::ptrdiff_t offset = known->Find(typeid(*from), typeid(Target), [&] {
        const To cast = dynamic_cast<To>(from);
        return cast ? reinterpret_cast<const std::byte*>(cast) - whole : KnownOffsets::None;
    });
    // The const that is taken away here is the one that was put on above.
    return offset == KnownOffsets::None ? nullptr : reinterpret_cast<To>(const_cast<Byte*>(whole + offset));
}

}  // namespace Praxim
