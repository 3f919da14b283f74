/*
 * Checks that objects can be read, set, called, copied and parsed through their described types,
 * that KnownCast agrees with dynamic_cast, and that Value converts without loss. The small types
 * below supply the cases: Circle joins two bases, Dot adds nothing of its own, and Drawing holds
 * parts by unique and by shared pointer. Tests wrap such objects in an Instance and then look at
 * the plain fields to see what the reflected call did. The thread tests depend on the replaced
 * __cxa_thread_atexit at the end, which counts registrations in threadEndRegistrations and passes
 * them on.
 */
#include <atomic>
#include <map>
#include <thread>

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Culture.h"
#include "engine/reflection/KnownCast.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

// The values leave gaps and start below zero, so a name's position does not give its value. Glossy
// and Rare are single bits that combine to 2 + 1024 = 1026.
enum class Finish { Unknown = -1, Matte, Glossy = 2, Rare = 1024 };

struct Unit {
    std::string name;
};

struct Shape {
    static void Describe(TypeBuilder<Shape>& type) {
        type.Field("finish", &Shape::finish).Field("tags", &Shape::tags).Method("Paint", &Shape::Paint);
    }
    virtual ~Shape() = default;
    void Paint(Finish value, std::string_view tag) {
        finish = value;
        tags.emplace_back(tag);
    }

    Finish finish = Finish::Matte;
    std::vector<std::string> tags;
};

struct Labelled {
    static void Describe(TypeBuilder<Labelled>& type) { type.Field("label", &Labelled::label); }
    std::optional<std::string> label;
};

// Neither base is empty, so the Labelled and Shape parts lie at different addresses and a cast
// from one to the other has to move the pointer.
struct Circle : Labelled, Shape {
    static void Describe(TypeBuilder<Circle>& type) {
        type.Base<Labelled, Shape>()
            .Field("radius", &Circle::radius, Unit{"m"})
            .Property(
                "Diameter", [](const Circle& circle) { return circle.radius * 2; },
                [](Circle& circle, float diameter) { circle.radius = diameter / 2; });
    }
    float radius = 1;
};

struct Dot : Circle {};

struct Drawing {
    static void Describe(TypeBuilder<Drawing>& type) {
        type.Field("owned", &Drawing::owned).Field("shared", &Drawing::shared).Field("colors", &Drawing::colors);
    }
    std::vector<std::unique_ptr<Shape>> owned;
    std::shared_ptr<const Shape> shared;
    std::map<Finish, Color> colors;
};

TEST(Reflection, MembersAndMethodsAreInheritedThroughEveryBase) {
    Dot dot;
    const Instance self = Instance::Of(dot);
    const Type& type = self.GetType();

    // 5 goes in as an int, and the setter halves it into a radius of 2.5.
    type.FindMember("Diameter")->Set(self, 5);
    type.FindMember("label")->Set(self, "full stop");
    type.FindMethods("Paint").at(0)->Invoke(self, std::array{Value(Finish::Rare), Value("red")});

    EXPECT_EQ(dot.radius, 2.5f);
    EXPECT_EQ(dot.label, "full stop");
    EXPECT_THAT(dot.tags, ElementsAre("red"));
    EXPECT_EQ(type.FindMember("finish")->Get(self).ToString(), "Rare");
    EXPECT_EQ(type.FindMember("radius")->Annotation<Unit>()->name, "m");
    EXPECT_THROW(type.FindMember("radius")->Set(self, "wide"), InvalidCastException);
    EXPECT_THROW(type.FindMethods("Paint").at(0)->Invoke(self, {}), ArgumentException);
}

TEST(Reflection, ACopyOwnsItsPartsAndSharesItsAssets) {
    // Drawing names no class but Shape, so Circle is registered by hand before the copy has to
    // make one.
    RegisterTypes<Circle>();
    Drawing original{.shared = std::make_shared<Circle>(), .colors = {{Finish::Glossy, Color::White()}}};
    auto circle = std::make_unique<Circle>();
    circle->radius = 7;
    original.owned.push_back(std::move(circle));

    Drawing copy;
    Instance::Of(copy).CopyFrom(Instance::Of(original));

    EXPECT_NE(copy.owned.at(0), original.owned.at(0));
    // The cast to a reference throws if the copy was made as a plain Shape, so this checks the
    // class as well as the radius.
    EXPECT_EQ(dynamic_cast<Circle&>(*copy.owned.at(0)).radius, 7);
    EXPECT_EQ(copy.shared, original.shared);
    EXPECT_EQ(copy.colors, original.colors);
}

// The answer is kept by class, so that each is asked twice: once to be worked out, once from what was kept.
TEST(Reflection, AKnownCastAnswersAsADynamicCastDoesForEveryClass) {
    Shape shape;
    Circle circle;
    Dot dot;
    for (int round = 0; round < 2; ++round) {
        // The list turns all four into Shape pointers, so the casts start from the Shape part;
        // null must stay null.
        for (Shape* each : std::initializer_list<Shape*>{&shape, &circle, &dot, nullptr}) {
            EXPECT_EQ(KnownCast<Circle*>(each), dynamic_cast<Circle*>(each));
            EXPECT_EQ(KnownCast<Dot*>(each), dynamic_cast<Dot*>(each));
            // Across to the other base, which lies elsewhere in the object.
            EXPECT_EQ(KnownCast<Labelled*>(each), dynamic_cast<Labelled*>(each));
            EXPECT_EQ(KnownCast<const Labelled*>(static_cast<const Shape*>(each)), dynamic_cast<Labelled*>(each));
        }
    }
    // Labelled and Shape pointers cannot be compared directly, so both become void pointers, which
    // hold the bare addresses.
    EXPECT_NE(static_cast<void*>(KnownCast<Labelled*>(static_cast<Shape*>(&dot))),
              static_cast<void*>(static_cast<Shape*>(&dot)));
}

// Atomic because any thread may register. The constant initial value is in place before globals
// are constructed that may already call the hook.
std::atomic<int> threadEndRegistrations = 0;

// A thread's first casts and its culture register nothing to be destroyed with the thread: a registration waits for the
// dynamic loader, which a thread that opens a library holds meanwhile, as the window's thread does while the graphics
// driver loads and the scene is read.
TEST(Reflection, AThreadsFirstCastsAndCultureRegisterNothingForItsEnd) {
    Dot dot;
    Shape* shape = &dot;
    int registered = -1;
    Labelled* across = nullptr;
    const Circle* down = nullptr;
    std::string culture;
    std::thread([&] {
        // Read inside the thread, so that whatever was registered before this point is not
        // counted.
        const int before = threadEndRegistrations;
        across = KnownCast<Labelled*>(shape);
        down = KnownCast<const Circle*>(static_cast<const Shape*>(shape));
        Culture::SetCurrent(Culture("de-CH"));
        culture = Culture::Current().Name();
        registered = threadEndRegistrations - before;
    }).join();
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(across, dynamic_cast<Labelled*>(shape));
    EXPECT_EQ(down, dynamic_cast<Circle*>(shape));
    EXPECT_EQ(culture, "de-CH");
    // The culture set in the other thread is not seen by this one.
    EXPECT_TRUE(Culture::Current().IsInvariant());
}

/// Casts as its thread ends, when the thread's other objects are destroyed.
struct CastsAsItsThreadEnds {
    Shape* shape = nullptr;
    bool* right = nullptr;
    ~CastsAsItsThreadEnds() {
        if (shape) *right = KnownCast<Labelled*>(shape) == dynamic_cast<Labelled*>(shape);
    }
};

TEST(Reflection, AThreadKeepsItsOwnCastsToItsEnd) {
    Dot dot;
    bool right = false;
    for (int thread = 0; thread < 2; ++thread) {
        right = false;
        Circle* first = nullptr;
        std::thread([&] {
            first = KnownCast<Circle*>(static_cast<Shape*>(&dot));
            thread_local CastsAsItsThreadEnds ending;
            // The braces make a temporary whose destructor writes the result at once. The
            // thread_local object's destructor writes it again as the thread ends, before join
            // returns, and that last answer is the one checked.
            ending = {.shape = &dot, .right = &right};
        }).join();
        EXPECT_EQ(first, &dot);
        EXPECT_TRUE(right);
    }
}

TEST(Reflection, TextsAreReadStrictly) {
    const auto read = []<class T>(T value, std::string_view text) {
        Instance::Of(value).Parse(text);
        return value;
    };
    EXPECT_EQ(read(Finish(), "unknown"), Finish::Unknown);
    EXPECT_EQ(static_cast<int>(read(Finish(), "Glossy|Rare")), 1026);
    // A fourth inset left out repeats the second, so 1 2 3 ends in 2.
    EXPECT_EQ(read(Insets(), "1 2 3"), (Insets{1, 2, 3, 2}));
    EXPECT_EQ(read(Vector3(), "2"), Vector3(2));
    EXPECT_THROW(read(Finish(), "Shiny"), FormatException);
    EXPECT_THROW(read(0, "3000000000"), FormatException);
    EXPECT_THROW(read(0, "1.5"), FormatException);
    EXPECT_THROW(read(false, "yes"), FormatException);
    EXPECT_THROW(read(Vector2(), "1 2 3"), FormatException);
}

TEST(Value, ConvertsOnlyWhatLosesNothing) {
    EXPECT_EQ(Value(3).As<float>(), 3);
    EXPECT_EQ(Value(size_t{3}).As<int>(), 3);
    EXPECT_EQ(std::get<Vector2>(Value(Vector2(1, 2)).Held()), Value(Vector2(1, 2)).As<Vector2>());
    // An empty Value reads as an empty string but, further down, not as an int.
    EXPECT_EQ(Value().As<std::string>(), "");
    EXPECT_EQ(Value(std::optional<int>()).As<std::optional<int>>(), std::nullopt);
    EXPECT_THAT(Value(std::vector{1, 2}).As<std::vector<int>>(), ElementsAre(1, 2));
    EXPECT_FALSE(Value(3.5f).TryAs<int>());
    // Even a 1 is no bool, and an enum is no int: the kinds differ, though no number would be
    // lost.
    EXPECT_FALSE(Value(1).TryAs<bool>());
    EXPECT_FALSE(Value(Finish::Glossy).TryAs<int>());
    EXPECT_FALSE(Value().TryAs<int>());

    RegisterTypes<Circle>();
    const std::shared_ptr<Shape> shape = std::make_shared<Circle>();
    EXPECT_EQ(Value(shape).As<std::shared_ptr<Circle>>(), shape);
    EXPECT_FALSE(Value(shape).TryAs<std::shared_ptr<Drawing>>());
}

}  // namespace
}  // namespace Praxim

// Counts what is registered to be destroyed with a thread, and registers it as the runtime does.
extern "C" int __cxa_thread_atexit(void (*destroy)(void*), void* object, void* module) noexcept {
    ++Praxim::threadEndRegistrations;
    using Register = int (*)(void (*)(void*), void*, void*);
    // RTLD_NEXT finds the definition that this one hides. The static keeps it after the first
    // call.
    static const auto next = reinterpret_cast<Register>(dlsym(RTLD_NEXT, "__cxa_thread_atexit"));
    // Without this call the objects registered here would not be destroyed at their thread's end.
    return next(destroy, object, module);
}
