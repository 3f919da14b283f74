#pragma once

#include <memory>
#include <utility>

namespace Praxim {

template <auto Release>
struct Releaser {
    template <class T>
    void operator()(T* object) const {
        if constexpr (requires { Release(object); }) {
            Release(object);
        } else {
            Release(&object);
        }
    }
};

/// An object of a C library, released by one of its functions, which takes the pointer or the pointer's address.
template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

/// An open file or socket, closed with this object.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : number(number) {}
    Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(number, other.number);
        return *this;
    }
    ~Descriptor();

    explicit operator bool() const { return number >= 0; }
    int Number() const { return number; }

private:
    int number;
};

/// Writing to a socket that the peer has closed then fails instead of ending the program. TLS libraries need this.
void IgnoreBrokenPipesOnThisThread();

}  // namespace Praxim
