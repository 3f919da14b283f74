#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace Praxim {

namespace Volatile {

/// A counter alone on its cache line: 64 bytes before the value and 56 after it, so that two of them side by side
/// never share a line, and the thread that writes one does not slow the thread that reads the other.
class alignas(64) PaddedLong {
public:
    explicit PaddedLong(int64_t initial = 0) : value(initial) {}

    /// A load that later reads and writes cannot move before.
    int64_t ReadAcquireFence() const {
        const int64_t read = value.load(std::memory_order_acquire);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        return read;
    }
    /// A load that earlier reads and writes cannot move after.
    int64_t ReadFullFence() const {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        return value.load(std::memory_order_acquire);
    }
    /// A store that earlier reads and writes cannot move after.
    void WriteReleaseFence(int64_t newValue) {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        value.store(newValue, std::memory_order_release);
    }

private:
    [[maybe_unused]] char before[64]{};
    std::atomic<int64_t> value;
    [[maybe_unused]] char after[56]{};
};

static_assert(sizeof(PaddedLong) == 128);

}  // namespace Volatile

/// A bounded queue between exactly one producer thread and one consumer thread, without locks: the producer writes a
/// slot before it publishes its cursor, and the consumer reads a slot before it publishes its own.
template <class T>
class RingBuffer {
public:
    /// The capacity is the smallest power of two that is at least the request and at least 2.
    explicit RingBuffer(int requestedCapacity)
        : _entries(std::bit_ceil(static_cast<uint32_t>(requestedCapacity < 2 ? 2 : requestedCapacity))),
          _modMask(static_cast<int32_t>(_entries.size()) - 1) {}

    int Capacity() const { return static_cast<int>(_entries.size()); }

    /// The slot of that sequence number, unchecked: only the side that owns the slot may touch it.
    T& Item(int64_t index) { return _entries[static_cast<size_t>(index & _modMask)]; }

    /// Producer side. Spins while the buffer is full, until the consumer has taken one, or `stillWanted` says no more.
    /// Returns whether the element went in.
    template <class Condition>
    bool Enqueue(T element, Condition stillWanted) {
        const int64_t next = _producerCursor.ReadAcquireFence();
        while (next - _consumerCursor.ReadAcquireFence() >= Capacity()) {
            if (!stillWanted()) return false;
            std::this_thread::yield();
        }
        Item(next) = std::move(element);
        _producerCursor.WriteReleaseFence(next + 1);
        return true;
    }
    void Enqueue(T element) {
        Enqueue(std::move(element), [] { return true; });
    }

    /// Consumer side. Spins while the buffer is empty.
    T Dequeue() {
        std::optional<T> taken;
        while (!(taken = TryDequeue())) std::this_thread::yield();
        return std::move(*taken);
    }

    /// Consumer side. None, at once, when the buffer is empty.
    std::optional<T> TryDequeue() {
        const int64_t next = _consumerCursor.ReadAcquireFence();
        if (next >= _producerCursor.ReadAcquireFence()) return std::nullopt;
        std::optional<T> taken(std::move(Item(next)));
        Item(next) = T();
        _consumerCursor.WriteReleaseFence(next + 1);
        return taken;
    }

    int Count() const { return static_cast<int>(_producerCursor.ReadFullFence() - _consumerCursor.ReadFullFence()); }

private:
    std::vector<T> _entries;
    int32_t _modMask;
    Volatile::PaddedLong _consumerCursor;
    Volatile::PaddedLong _producerCursor;
};

}  // namespace Praxim
