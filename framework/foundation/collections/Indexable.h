#pragma once

#include <vector>

namespace Praxim {

/// A sequence that can be read by position.
template <class T>
class IIndexableRead {
public:
    virtual ~IIndexableRead() = default;

    /// By zero-based position.
    virtual const T& operator[](int index) const = 0;
    virtual typename std::vector<T>::const_iterator begin() const = 0;
    virtual typename std::vector<T>::const_iterator end() const = 0;
};

/// A read-only view of a list that copies nothing, so it shows the list's later changes. The list must outlive it.
template <class T>
class Indexable : public IIndexableRead<T> {
public:
    explicit Indexable(const std::vector<T>& inner) : inner(&inner) {}

    const T& operator[](int index) const override { return inner->at(index); }
    typename std::vector<T>::const_iterator begin() const override { return inner->cbegin(); }
    typename std::vector<T>::const_iterator end() const override { return inner->cend(); }
    int Count() const { return static_cast<int>(inner->size()); }

private:
    const std::vector<T>* inner;
};

}  // namespace Praxim
