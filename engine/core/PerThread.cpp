/*
 * Has a function called with a held pointer when the current thread ends, through one pthread key
 * for each function, made under a lock at its first use.
 */
#include "engine/core/PerThread.h"

#include <map>
#include <mutex>
#include <system_error>

#include <pthread.h>

namespace Praxim::Detail {

void EndWithThread(void (*end)(void*), void* held) {
    static std::mutex mutex;
    // A key for each kind, never deleted, since threads may still end.
    static auto& keys = *new std::map<void (*)(void*), pthread_key_t>;
    pthread_key_t key;
    {
        const std::scoped_lock lock(mutex);
        auto found = keys.find(end);
        if (found == keys.end()) {
            if (const int error = pthread_key_create(&key, end)) {
                throw std::system_error(error, std::generic_category(), "No more can be kept for each thread");
            }
            found = keys.emplace(end, key).first;
        }
        key = found->second;
    }
    // A second call on the same thread with the same function replaces the pointer without ending
    // the old one, and a null pointer is not passed to the function.
    pthread_setspecific(key, held);
}

}  // namespace Praxim::Detail
