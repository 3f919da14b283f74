#pragma once

namespace Praxim {
namespace Detail {

/// Has `end(held)` called as this thread ends, after its `thread_local` objects have been destroyed. The main thread
/// never ends this way, so what it holds lasts to the end of the process.
void EndWithThread(void (*end)(void*), void* held);

}  // namespace Detail

/// A `T` for each thread, made at the thread's first `Get` and destroyed as the thread ends, after its `thread_local`
/// objects, which may still use it. Unlike a `thread_local` object that has a destructor, a first use registers nothing
/// with the runtime: that registration waits for the dynamic loader, which a thread that opens a library holds
/// meanwhile, as the window's thread holds it for tens of milliseconds while the graphics driver loads.
template <class T>
class PerThread {
public:
    /// This thread's, or none once the thread has ended it.
    static T* Get() {
        if (T* held = mine) [[likely]]
            return held;
        return gone ? nullptr : Make();
    }

private:
    static T* Make() {
        mine = new T();
        Detail::EndWithThread(&End, mine);
        return mine;
    }

    static void End(void* held) {
        delete static_cast<T*>(held);
        mine = nullptr;
        gone = true;
    }

    static inline thread_local T* mine = nullptr;
    static inline thread_local bool gone = false;
};

}  // namespace Praxim
