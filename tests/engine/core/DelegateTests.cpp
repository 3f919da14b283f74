/*
 * Checks callbacks that are bound to an owner's lifetime, and the Ref that watches a single
 * object. Owners derive from Trackable, and once one is gone its delegates turn false and do
 * nothing when called, while going through a dead Ref throws.
 */
#include <gtest/gtest.h>

#include "engine/core/Delegate.h"

namespace Praxim {
namespace {

struct Counter : Trackable {
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }
    void Bump() { ++total; }
    int Total() const { return total; }
    int total = 0;
};

TEST(Delegate, ACapturingLambdaNeedsAnOwnerOrDetached) {
    auto capturing = [value = 1] { return value; };
    // A capturing lambda or a std::function may hold on to objects that die first, so neither
    // converts without an owner; a lambda that captures nothing does.
    static_assert(!std::is_constructible_v<Action, decltype(capturing)>);
    static_assert(!std::is_constructible_v<Action, std::function<void()>>);
    static_assert(std::is_constructible_v<Action, Counter*, decltype(capturing)>);
    EXPECT_EQ(Delegate<int()>(Detached(capturing))(), 1);
    EXPECT_EQ(Delegate<int()>([] { return 2; })(), 2);
}

TEST(Delegate, DoesNothingOnceItsOwnerIsGone) {
    auto counter = std::make_shared<Counter>();
    int calls = 0;
    const ActionOf<int> callbacks[] = {
        {counter.get(), &Counter::Add},
        {Ref(*counter), &Counter::Bump},
        {counter, &Counter::Add},
        {counter.get(), [&] { ++calls; }},
    };
    const Delegate<int()> total{counter.get(), &Counter::Total};
    for (const auto& callback : callbacks) callback(10);
    // Add runs twice with 10 and Bump, which ignores the argument, adds 1: 10 + 1 + 10 = 21.
    EXPECT_EQ(total(), 21);

    // This destroys the counter, because a delegate made from a shared pointer does not keep its
    // owner alive.
    counter.reset();
    for (const auto& callback : callbacks) {
        EXPECT_FALSE(callback);
        callback(10);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(total(), 0);
}

TEST(Delegate, IsEqualByOwnerAndMethodOrByBeingACopy) {
    Counter a, b;
    using Adder = ActionOf<int>;
    EXPECT_TRUE(Adder(&a, &Counter::Add) == Adder(Ref(a), &Counter::Add));
    EXPECT_FALSE(Adder(&a, &Counter::Add) == Adder(&b, &Counter::Add));
    EXPECT_FALSE(Adder(&a, &Counter::Add) == Adder(&a, &Counter::Subtract));

    const auto lambda = [&a](int amount) { a.Add(amount); };
    const Adder original{&a, lambda};
    EXPECT_TRUE(original == Adder(original));
    // Lambdas cannot be compared, so two delegates made from the same one differ; only a copy
    // counts as equal.
    EXPECT_FALSE(original == Adder(&a, lambda));
}

TEST(Delegate, SurvivesLettingGoOfItselfAndOfASharedOwner) {
    auto counter = std::make_shared<Counter>();
    Action action;
    // The callback clears its own delegate and drops the last outside owner, then still uses its
    // captures and the counter. That works only if the running call keeps both alive until it
    // returns.
    action = {counter, [&, raw = counter.get(), text = std::string(100, 'x')] {
                  action = nullptr;
                  counter.reset();
                  raw->Add(static_cast<int>(text.size()));
              }};
    action();
    EXPECT_FALSE(action.IsSet());
}

TEST(Ref, TurnsFalseAndThrowsOnceItsObjectIsGone) {
    auto counter = std::make_unique<Counter>();
    const Ref<Counter> ref = counter.get(), copy = ref;
    ref->Bump();
    counter.reset();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(ref == copy);
    EXPECT_THROW(ref->Bump(), NullReferenceException);
}

}  // namespace
}  // namespace Praxim
