/*
 * Checks the foundation's helpers for collections, random choice, text, numbers, colour, geometry,
 * components and reflection, mostly by comparing results for small literal inputs. No case
 * advances a frame, but the booted engine is needed wherever components or scene objects are made,
 * and `trace` and `log` come from the fixture. Several cases change a source between building a
 * sequence and walking it, because the moment at which a helper reads its input is part of what is
 * checked. The small types near the end exist to be searched for and described by reflection.
 */
#include <map>
#include <queue>

#include "engine/physics3d/Colliders.h"
#include "framework/foundation/collections/CollectionExtensions.h"
#include "framework/foundation/collections/GraphNode.h"
#include "framework/foundation/collections/Indexable.h"
#include "framework/foundation/collections/MoreEnumerable.h"
#include "framework/foundation/collections/WeightedSelector.h"
#include "framework/foundation/color/ColorExtensions.h"
#include "framework/foundation/components/ComponentExtensions.h"
#include "framework/foundation/components/SceneObjectExtensions.h"
#include "framework/foundation/geometry/BoundsExtensions.h"
#include "framework/foundation/geometry/CameraExtensions.h"
#include "framework/foundation/geometry/Line.h"
#include "framework/foundation/geometry/MathEx.h"
#include "framework/foundation/geometry/ScreenPositionUtility.h"
#include "framework/foundation/geometry/ScreenUtil.h"
#include "framework/foundation/geometry/VectorExtensions.h"
#include "framework/foundation/reflection/EnumExtensions.h"
#include "framework/foundation/reflection/PropertyUtils.h"
#include "framework/foundation/reflection/SerializableType.h"
#include "framework/foundation/reflection/TypeUtility.h"
#include "framework/foundation/text/NumberExtensions.h"
#include "framework/foundation/text/ReadSpeedGuestimator.h"
#include "framework/foundation/text/StringExtensions.h"
#include "tests/framework/foundation/FoundationTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

using HelperTest = FoundationTest;

TEST_F(HelperTest, SequencesPreferTheFirstAmongEquals) {
    using namespace MoreEnumerable;
    const std::vector<std::string> words{"a", "bb", "cc", "d"};
    const auto length = [](const std::string& word) { return word.size(); };
    std::vector<size_t> repeated;
    // The lengths are 1, 2, 2, 1. "cc" repeats 2 and "d" repeats 1, so the callback hears 2 and
    // then 1, in the order of the walk.
    EXPECT_THAT(ToVector(DistinctBy(words, length, [&](size_t key) { repeated.push_back(key); })),
                ElementsAre("a", "bb"));
    EXPECT_THAT(repeated, ElementsAre(2, 1));
    EXPECT_EQ(ToVector(DistinctBy(words, length)).size(), 2u);
    // "bb" and "cc" tie at 2 and "a" and "d" tie at 1; the earlier word wins both times.
    EXPECT_EQ(MaxBy(words, length), "bb");
    EXPECT_EQ(MinBy(words, length), "a");
    EXPECT_EQ(IndexOf(words, "cc"), 2);
    EXPECT_EQ(IndexOf(words, "x"), -1);
    EXPECT_EQ(FirstOr(std::vector<int>(), 3), 3);
    // There is no greatest element to return for empty input, so it throws, where FirstOr falls
    // back to the given value.
    EXPECT_THROW(MaxBy(std::vector<std::string>(), length), InvalidOperationException);

    int keys = 0;
    // Counting the calls guards against computing the key of the current best again at each
    // comparison.
    EXPECT_EQ(MaxBy(words, [&keys](const std::string& word) { return ++keys, word.size(); }), "bb");
    EXPECT_EQ(keys, 4) << "One key per element";
    // The callback hears the key of the element skipped, made anew from it.
    keys = 0;
    const auto distinct =
        DistinctBy(words, [&keys](const std::string& word) { return ++keys, word.size(); }, [](size_t) {});
    EXPECT_EQ(keys, 0) << "Nothing happens before the walk";
    ToVector(distinct);
    // Four elements need one key each, and the two skipped ones need another for the callback: 4 +
    // 2.
    EXPECT_EQ(keys, 6);
    // With the order reversed the shortest word counts as the greatest, and "a" comes before "d".
    EXPECT_EQ(MaxBy(words, length, std::greater{}), "a") << "The comparer decides what is greater";
}

TEST_F(HelperTest, AViewWalksTheSourceAsItIsThen) {
    using namespace MoreEnumerable;
    std::vector<int> numbers{1, 2, 1, 3};
    // Both views are built before the 4 is added. Growing the vector may move its elements, so a
    // view has to hold on to the vector itself and not to iterators taken at the call.
    auto others = Exclude(numbers, 1);
    // The predicate names what is left out, so 3 and 4 are dropped and the repeated 1 stays.
    auto small = Exclude(numbers, [](int number) { return number > 2; });
    numbers.push_back(4);
    EXPECT_THAT(ToVector(others), ElementsAre(2, 3, 4));
    EXPECT_THAT(ToVector(small), ElementsAre(1, 2, 1));

    const auto one = std::make_shared<int>(1);
    std::vector<std::shared_ptr<int>> held{nullptr, one, nullptr};
    // Drops the null pointers and keeps the rest.
    EXPECT_THAT(ToVector(Pruned(held)), ElementsAre(one));
    int sum = 0;
    ForEach(numbers, [&sum](int number) { sum += number; });
    EXPECT_EQ(sum, 11);
}

TEST_F(HelperTest, DeferredSequencesWorkAnewAtEveryWalk) {
    using namespace MoreEnumerable;
    // A fixed seed makes the comparison of the two shuffles below repeatable.
    RandomHelper::Shared().Seed(3);
    std::vector<int> numbers{1, 2, 3, 4, 5, 6, 7, 8};
    auto shuffled = Randomized(numbers);
    // Converting to a vector is what walks the sequence, so each conversion shuffles again.
    const std::vector<int> first = shuffled;
    numbers.push_back(9);
    const std::vector<int> second = shuffled;
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(second.size(), 9u) << "The source as it is at the walk";
    // Compares the first eight entries only, since the second walk also includes the 9.
    EXPECT_NE(std::vector<int>(second.begin(), second.begin() + 8), first);

    const std::vector<std::string> letters{"a", "b", "a", "c"};
    EXPECT_THAT(ToVector(Exclude(letters, {"c"})), ElementsAre("a", "b")) << "A set difference drops repeats";
    // Excluding one value is a plain filter and keeps both "a" entries, unlike the list form
    // above.
    EXPECT_THAT(ToVector(Exclude(letters, std::string("c"))), ElementsAre("a", "b", "a"));
    // The excluded items are of another type and are turned into strings by the function before
    // they are compared.
    EXPECT_THAT(ToVector(Exclude(letters, [](char c) { return std::string(1, c); }, {'a'})), ElementsAre("b", "c"));
    std::vector<int> reported;
    // The source is a temporary, so the sequence has to keep it alive until the walk. The value 1
    // is met twice more, hence two reports.
    EXPECT_THAT(
        ToVector(DistinctBy(std::vector{1, 2, 1, 1}, std::identity{}, [&](int key) { reported.push_back(key); })),
        ElementsAre(1, 2));
    EXPECT_THAT(reported, ElementsAre(1, 1));

    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    const auto derived = std::make_shared<Derived>();
    std::vector<std::shared_ptr<Base>> objects{std::make_shared<Base>(), nullptr, derived};
    // Keeps the elements whose actual type is Derived; the plain Base and the null are skipped.
    // Clearing the source afterwards has no effect on the result.
    auto instances = OfType<Derived>(objects);
    objects.clear();
    EXPECT_THAT(ToVector(instances), ElementsAre(derived)) << "Copied at the call";
    // Joins sequences of different element types in argument order and converts each element to
    // double.
    EXPECT_THAT(ToVector(CastMany<double>(std::vector{1, 2}, std::vector<float>{0.5f})), ElementsAre(1.0, 2.0, 0.5));
}

TEST_F(HelperTest, ListsQueuesAndArraysHaveTheirSmallOperations) {
    std::vector<int> list;
    // An empty list gives -1, so a loop running down from the last index does not start.
    EXPECT_EQ(CollectionExtensions::LastIndex(list), -1);
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty(&list));
    EXPECT_TRUE(CollectionExtensions::IsNullOrEmpty<std::vector<int>>(nullptr));
    // Built over an empty list and read after an element was added, so it must refer to the list
    // and not copy it.
    const Indexable<int> view(list);
    list.push_back(4);
    EXPECT_EQ(view[0], 4) << "The view shows later changes";
    EXPECT_EQ(CollectionExtensions::LastIndex(list), 0);

    std::queue<int> queue;
    QueueExtensions::EnqueueRange(queue, std::vector{1, 2});
    EXPECT_EQ(queue.front(), 1);
    EXPECT_EQ(queue.size(), 2u);

    // The rows start with different lengths and other values, so any leftover would show in the
    // comparison.
    std::vector<std::vector<int>> grid{{1}, {2, 3}};
    const auto* outer = &grid;
    ArrayExtensions::Init(grid, 2, 3, 7);
    EXPECT_EQ(&grid, outer);
    EXPECT_EQ(grid, (std::vector<std::vector<int>>(2, {7, 7, 7}))) << "Every row replaced";
    std::vector<std::vector<std::vector<int>>> cube;
    // The sizes go from the outermost dimension inwards: two layers of one row with two cells.
    ArrayExtensions::Init(cube, 2, 1, 2, 0);
    EXPECT_EQ(cube, (std::vector<std::vector<std::vector<int>>>(2, {{0, 0}})));
}

TEST_F(HelperTest, RandomChoicesAreFairAndCheckTheirSizes) {
    using namespace MoreEnumerable;
    RandomHelper::Shared().Seed(1);
    const std::vector numbers{1, 2, 3};
    // The weights 1, 0 and 3 make 4 in all, so 3 should be drawn three times out of four: 900 of
    // 1200.
    const auto selector = WeightedSelector<int>().With(1, 1).With(2, 0).With(3, 3);
    std::map<std::vector<int>, int> subsets;
    std::map<int, int> selections;
    for (int i = 0; i < 1200; ++i) {
        ++subsets[RandomSubset(numbers, 2)];
        ++selections[selector.Select().value()];
    }
    // Two of three numbers in either order make 3 * 2 = 6 outcomes, so order is part of a subset.
    // Each is expected 1200 / 6 = 200 times.
    EXPECT_EQ(subsets.size(), 6u);
    for (const auto& [subset, count] : subsets) EXPECT_NEAR(count, 200, 50);
    EXPECT_NEAR(selections[3], 900, 50);
    EXPECT_EQ(selections[2], 0);

    // With 1 and 3 left out, 2 is the sole candidate and is returned in spite of its zero weight.
    EXPECT_EQ(selector.SelectWithout({1, 3}), 2);
    EXPECT_EQ(selector.RestrictSelectionTo({9}).Select(), std::nullopt);
    // A size beyond the source can be judged only against the source at the walk, while a negative
    // size is refused at the call.
    auto tooMany = RandomSubset(numbers, 4);
    EXPECT_THROW(ToVector(tooMany), ArgumentOutOfRangeException) << "Only when walked";
    EXPECT_THROW(RandomSubset(numbers, -1), ArgumentOutOfRangeException);
    EXPECT_TRUE(ToVector(RandomSubset(numbers, 0)).empty());
    EXPECT_THROW(RandomElement(std::vector<int>()), ArgumentOutOfRangeException);
}

TEST_F(HelperTest, AWeightedSelectionOwnsAStretchOfTheDrawPerEntry) {
    // The weight given with a list applies to each element: 1 + 3 * 2 = 7.
    auto selector = RandomHelper::WeightedRandomSelector<char>().With('a', 1).With(std::vector{'b', 'c', 'd'}, 2);
    EXPECT_FLOAT_EQ(selector.TotalWeight(), 7);
    EXPECT_EQ(selector.Count(), 4);
    // The new weight replaces the old one, so the total becomes 3 + 6 = 9 and not 10.
    selector.ModifyWeight('a', 3);
    EXPECT_FLOAT_EQ(selector.TotalWeight(), 9);
    const auto restricted = selector.RestrictSelectionTo({'a', 'b'});
    EXPECT_FLOAT_EQ(restricted.TotalWeight(), 5);
    EXPECT_EQ(selector.Count(), 4) << "Restricting makes a new selector";

    std::map<char, int> drawn;
    // Results goes on for as long as something can be selected, so the walk has to be cut off. The
    // shares are 3/5 and 2/5 of 1000.
    for (const char element : restricted.Results() | std::views::take(1000)) ++drawn[element];
    EXPECT_NEAR(drawn['a'], 600, 60);
    EXPECT_NEAR(drawn['b'], 400, 60);

    // No entry matches 'x'. This is logged and gives an empty selector, not an exception.
    const auto none = selector.RestrictSelectionTo({'x'});
    EXPECT_EQ(log.Take("None..."), 1);
    EXPECT_EQ(none.Select(), std::nullopt);
    EXPECT_TRUE(std::ranges::empty(none.Results())) << "Ends when nothing can be selected";
    // A single entry is chosen whatever its weight, but several entries that all weigh zero leave
    // nothing to draw from.
    EXPECT_EQ(RandomHelper::WeightedRandomSelector<char>().With('z', 0).Select(), 'z');
    EXPECT_EQ(RandomHelper::WeightedRandomSelector<char>().With('y', 0).With('z', 0).Select(), std::nullopt);
    EXPECT_EQ(selector.SelectWithout({'a', 'b', 'c'}), 'd');

    // The first value is the start itself, and each later one is made from the one before. The
    // sequence has no end of its own, so four are taken.
    EXPECT_THAT(MoreEnumerable::ToVector(RandomHelper::Generate(1, [](int n) { return n * 2; }) | std::views::take(4)),
                ElementsAre(1, 2, 4, 8));
    EXPECT_EQ(RandomHelper::SelectRandom('q'), 'q');
    EXPECT_TRUE(MiscellaneousExtensions::IsAnyOf(RandomHelper::SelectRandom('q', 'r'), 'q', 'r'));
    EXPECT_FLOAT_EQ(ReadSpeedGuestimator::Guestimate("", ReadSpeedGuestimator::TextType::CorrectingInformation), 1.1f);
    // The cast makes a value outside the enumeration, which must be refused.
    EXPECT_THROW(ReadSpeedGuestimator::Guestimate("", static_cast<ReadSpeedGuestimator::TextType>(2)),
                 ArgumentOutOfRangeException);
}

TEST_F(HelperTest, TextsAreHandledAsCharacters) {
    using namespace StringExtensions;
    // Ignoring case has to work for letters outside ASCII too: "BÆR" matches "bær", and the "å"
    // before it stays whole.
    EXPECT_EQ(TrimSuffix("BlåBÆR", "bær", StringComparison::OrdinalIgnoreCase), "Blå");
    // Without a comparison argument case counts, so nothing is trimmed.
    EXPECT_EQ(TrimSuffix("BlåBÆR", "bær"), "BlåBÆR");
    // A suffix longer than the text leaves it unchanged.
    EXPECT_EQ(TrimSuffix("a", "aaa"), "a");
    EXPECT_EQ(TrimBoundaries("'x'", "'"), "x");
    EXPECT_EQ(FirstCharToUpper("ære"), "Ære");
    // The non-breaking space U+00A0 counts as white space, just like the plain space and the line
    // break.
    EXPECT_EQ(RemoveWhiteSpace("+47\u00A012 34\n"), "+471234");
    // A run of capitals stays together except for its last letter, which starts the next word; a
    // digit starts a word as well.
    EXPECT_EQ(SplitCamelCase("HTMLParser2"), "HTML Parser 2");
    EXPECT_EQ(LineIndexOf("a\r\n\nb\rc", "c"), 4);
    EXPECT_EQ(LineIndexOf("a\n", "c"), -1);
    // Two upper-case digits per byte with a leading zero: 0 is 00, 15 is 0F and 171 is AB.
    EXPECT_EQ(ToHex(std::vector<uint8_t>{0, 15, 171}), "000FAB");
    // A missing entry becomes an empty piece and keeps its separator.
    EXPECT_EQ(Join(", ", std::vector<std::optional<std::string>>{"a", std::nullopt, "b"}), "a, , b");
    EXPECT_EQ(Join('-', std::vector<std::string>()), "");
    EXPECT_THROW(Contains("a", "a", static_cast<StringComparison>(9)), ArgumentException);
    EXPECT_TRUE(EndsWithAny("Vrai", {"x", "AI"}, StringComparison::CurrentCultureIgnoreCase));
    // Shows the difference between the two checks: a blank text is white space but not empty, and
    // a null pointer counts as empty.
    const std::string blank = " \t";
    EXPECT_TRUE(IsNullOrWhiteSpace(&blank) && !IsNullOrEmpty(&blank) && IsNullOrEmpty(nullptr));
    EXPECT_TRUE(CharExtensions::IsDirectorySeparator('/'));
    // The result fits a count of neighbouring letter pairs without regard to case: each word has
    // five, FR and NC are shared, and 2 * 2 / 10 is 0.4.
    EXPECT_FLOAT_EQ(StringSimilarityTool::PercentMatchTo("France", "french"), 0.4f);
    EXPECT_FLOAT_EQ(ReadSpeedGuestimator::Guestimate(std::string(840, 'x')), 60.9f);
}

TEST_F(HelperTest, NumbersAreComparedAndShown) {
    using namespace FloatExtensions;
    // The bounds may come in either order and are themselves outside the range.
    EXPECT_TRUE(IsBetween(5, 10, 0) && !IsBetween(0, 0, 10));
    EXPECT_EQ(IsBetweenCompare(0, 0, 10), 1);
    // In C++ the remainder of -3 by 2 is -1, so a test for a remainder of exactly 1 would miss
    // negative odd numbers.
    EXPECT_TRUE(IntExtensions::IsOdd(-3) && IntExtensions::IsEven(-4) && !IntExtensions::IsEven(7));
    // Nearness is relative to the size of the numbers: 1e-8 is negligible beside 1, but 1e-9 is
    // not near 0.
    EXPECT_TRUE(NearlyEqual(1.0, 1 + 1e-8) && !NearlyEqual(1e-9, 0));
    // 25 h and 307 s is one day, 1 h, 5 min and 7 s. The day is dropped, as the hours wrap at 24.
    EXPECT_EQ(MiscellaneousExtensions::ToHoursMinutesSecondsString(std::chrono::seconds(25 * 3600 + 307)), "01:05:07");

    // Starting from NAN, setting NAN must count as no change even though NAN differs from itself
    // under ==. Only the first 2 calls back, and the second is equal again.
    float stored = NAN;
    const auto changed = [&] { trace += std::to_string(static_cast<int>(stored)); };
    for (const float value : {NAN, 2.0f, 2.0f}) PropertyUtils::SetProperty(stored, value, changed);
    EXPECT_EQ(trace, "2");
}

TEST_F(HelperTest, DoublesValuesAndEnumerationsHaveTheSameTests) {
    EXPECT_TRUE(DoubleExtensions::IsBetween(5, 0, 10) && !DoubleExtensions::IsBetween(0, 0, 10));
    EXPECT_EQ(DoubleExtensions::IsBetweenCompare(-1, 0, 10), -1);
    EXPECT_TRUE(DoubleExtensions::Equals(1, 1 + 1e-8) && !DoubleExtensions::Equals(1e-300, 0));
    // Measured relatively, any number differs from zero by its whole size, a ratio of 1. A
    // tolerance of 0.5 refuses that and 2 accepts it.
    EXPECT_FALSE(FloatExtensions::NearlyEqual(0.0f, 1e-45f, 0.5f)) << "Nothing but zero is near zero";
    EXPECT_TRUE(FloatExtensions::NearlyEqual(0.0f, 1e-45f, 2.0f));

    using namespace MiscellaneousExtensions;
    const auto object = std::make_shared<int>(3);
    std::string seen;
    IfNotNull(object, [&](const auto& value) { seen += std::to_string(*value); });
    // A null object skips the function, and an empty function below is skipped as well, so just
    // the first call adds to `seen`.
    IfNotNull(std::shared_ptr<int>(), [&](const auto&) { seen += "null"; });
    IfNotNull(object, std::function<void(const std::shared_ptr<int>&)>());
    EXPECT_EQ(seen, "3");
    EXPECT_EQ(IfNotNull(object, [](const auto& value) { return std::to_string(*value); }), "3");
    // With a null object there is nothing to call, and the result is the empty value of the
    // function's return type.
    EXPECT_EQ(IfNotNull(std::shared_ptr<int>(), [&object](const auto&) { return object.get(); }), nullptr);
    EXPECT_TRUE(IsNull(std::shared_ptr<int>()) && !IsNull(3));

    StringComparison kind{};
    EXPECT_TRUE(EnumExtensions::TryParseToEnum("OrdinalIgnoreCase", kind, StringComparison::Ordinal));
    EXPECT_EQ(kind, StringComparison::OrdinalIgnoreCase);
    // Names must match in case, and digits are not accepted as a value. On failure the output is
    // overwritten with the fallback, so the value parsed earlier does not linger.
    for (const char* wrong : {"ordinalignorecase", "5"}) {
        EXPECT_FALSE(EnumExtensions::TryParseToEnum(wrong, kind, StringComparison::Ordinal)) << wrong;
        EXPECT_EQ(kind, StringComparison::Ordinal);
    }
}

TEST_F(HelperTest, ColoursAreReadFromHexadecimalText) {
    using namespace ColorUtility;
    // Components beyond the byte range are clamped: 300 becomes 255 and -5 becomes 0, which
    // matches FF, 80, 00.
    EXPECT_EQ(FromHexString("#FF8000"), From8BitRgb(300, 128, -5));
    // The prefix may also be 0x, letter case is free, and the last pair is alpha: 80 in
    // hexadecimal is 128.
    EXPECT_EQ(FromHexString("0x00ff0080"), Color::FromBytes(0, 255, 0, 128));
    // The three-digit short form is not expanded but gives black, while a wrong digit in a text of
    // full length throws.
    EXPECT_EQ(FromHexString("#FFF"), Color::Black());
    EXPECT_THROW(FromHexString("#0G0000"), FormatException);
    // Mixes the colour with the background by its alpha: green is 0 * 0.25 + 1 * 0.75 = 0.75, and
    // red stays 1.
    EXPECT_EQ(FromRgbaToOpaqueRgb({1, 0, 0, 0.25f}, Color::White()), Color(1, 0.75f, 0.75f));
    EXPECT_EQ(ColorExtensions::GetContrastColor({0, 0, 1}), Color::White());
    EXPECT_EQ(Bit8IntColorComponentToEngineColorComponent(255), 1.0f);
    EXPECT_EQ(Bit8IntColorComponentToEngineColorComponent(-3), 0.0f);
}

TEST_F(HelperTest, LinesMeetRectanglesAndCircles) {
    // The hits lie half a unit outside the given rectangle. The diagonal passes through two
    // corners, and each is listed twice, once for each side that meets there.
    EXPECT_THAT(Line(0, 0, 10, 10).GetIntersections({0, 0, 10, 10}),
                ElementsAre(Vector2(-0.5f), Vector2(10.5f), Vector2(10.5f), Vector2(-0.5f)));
    // The endless lines would cross at (5, 5), but the first segment ends at (1, 1).
    EXPECT_FALSE(Line(0, 0, 1, 1).Intersection({0, 10, 10, 0}));
    // The two points only give the direction. At height 3 a circle of radius 5 is met at x = 4 and
    // -4, since 3, 4, 5 is a right triangle, though both points lie inside it.
    EXPECT_THAT(MathEx::FindLineCircleIntersections({}, 5, {0, 3}, {1, 3}), ElementsAre(Vector2(4, 3), Vector2(-4, 3)));
    // A line that touches the circle gives its point once and not twice.
    EXPECT_THAT(MathEx::FindLineCircleIntersections({}, 5, {0, 5}, {1, 5}), ElementsAre(Vector2(0, 5)));
    // Two circles of radius 5 pass through both points. Half the chord is 4, so their centres lie
    // 3 to either side of it.
    EXPECT_THAT(MathEx::CircleCenter({-4, 0}, {4, 0}, 5), ElementsAre(Vector2(0, 3), Vector2(0, -3)));

    const Ref<BoxCollider> box = Add<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->GetTransform().SetPosition({10, 0, 0});
    box->GetTransform().SetLocalScale(Vector3(2));
    // Size 2 scaled by 2 gives a half width of 2, so the box spans 8 to 12 on x and -2 to 2 on the
    // other axes.
    EXPECT_TRUE(MathEx::IsPointInBox({11.9f, 1.9f, -1.9f}, *box));
    EXPECT_FALSE(MathEx::IsPointInBox({12, 0, 0}, *box)) << "On the face is outside";

    // The second vector holds half sizes, so the left face is at 1 - 1 = 0, the top at 2 + 1 = 3
    // and the back at 3 - 1 = 2.
    const Bounds bounds{{1, 2, 3}, {1, 1, 1}};
    EXPECT_EQ(BoundsExtensions::LeftCenter(bounds), Vector3(0, 2, 3));
    EXPECT_EQ(BoundsExtensions::TopCenter(bounds), Vector3(1, 3, 3));
    EXPECT_EQ(BoundsExtensions::BackCenter(bounds), Vector3(1, 2, 2));
}

TEST_F(HelperTest, AnglesAndScreenPositionsConvert) {
    // Angles above 180 stand for negative pitch: 275 is -85 and is raised to -80, which reads as
    // 280. 30 and 300, that is -60, are within the limit and stay.
    for (const auto& [pitch, clamped] : {std::pair(85, 80), {275, 280}, {30, 30}, {300, 300}}) {
        EXPECT_NEAR(ToEuler(QuaternionExtensions::ClampPitch(FromEuler({pitch, 20, 0}), 80)).x, clamped, 0.01);
    }
    // Half the size over the distance is 1, whose arc tangent is 45 degrees; both halves make 90.
    EXPECT_FLOAT_EQ(CameraExtensions::CalculateFOVToFitSizeAtDistance(2, 1), 90);

    using namespace ScreenPositionUtility;
    const Vector2 rightEdge = ScreenPixelCenter() * Vector2(2, 1);
    EXPECT_EQ(ScreenCenterOffsetFromScreenPosition(rightEdge), Vector2(rightEdge.x, 0));
    // Takes the offset from the line above back to the position it came from.
    EXPECT_EQ(ScreenPositionFromScreenCenterOffset({rightEdge.x, 0}), rightEdge);

    const Resolution largest = ScreenUtil::MaxResolution();
    ScreenUtil::SetResolutionToMax(false);
    EXPECT_TRUE(ScreenUtil::Equals(Screen::Current().CurrentResolution(), largest));
}

TEST_F(HelperTest, ATreeOfNodesIsSearchedAndRefusesCycles) {
    using Node = GraphNode<std::string>;
    const auto root = Node::Create("root"), a = Node::Create("a", root), b = Node::Create("same", root);
    // The value "same" is used at two depths, so that a search by value shows which node it
    // reaches first.
    const auto a1 = Node::Create("same", a), a2 = Node::Create("a2", a);
    // Leaves come depth first, so those under `a` precede `b`, which is closer to the root.
    EXPECT_THAT(root->GetLeafNodes(), ElementsAre(a1, a2, b));
    // The path starts with the node itself and ends at the root, whereas GetLeafNodes leaves out
    // the node it is called on.
    EXPECT_THAT(a2->Ancestors(), ElementsAre(a2, a, root));
    EXPECT_THAT(Node::GetAnchestors(root), ElementsAre(root));
    EXPECT_THAT(a1->GetLeafNodes(), testing::IsEmpty());
    EXPECT_EQ(root->GetNodeWithValue("same"), a1);
    // The root is an ancestor of `a1`, so hanging it below would close a loop that walks of the
    // tree could not leave.
    EXPECT_THROW(a1->AddChild(root), ArgumentException);
    // `a2` is a grandchild, so removal has to search below the direct children.
    EXPECT_TRUE(root->RemoveNode(a2));
    EXPECT_FALSE(root->ContainsValue("a2"));
}

constexpr const char* MarkerGuid = "8D24560E-0000-0000-0000-42773E5CC89D";

struct Marker : Component {
    static void Describe(TypeBuilder<Marker>& type) { type.Base<Component>().Annotate(ClassGuidAttribute(MarkerGuid)); }
};
// Has no annotation of its own, so looking up its GUID has to reach the one on Marker.
struct BigMarker : Marker {};

// Holds one member of each kind that reflection has to tell apart: a field, a computed property, a
// setter under an alias and a method.
struct Counter {
    static void Describe(TypeBuilder<Counter>& type) {
        type.Field("count", &Counter::count)
            .Property("Doubled", &Counter::Doubled)
            .Alias("start", &Counter::Start)
            .Method("Add", &Counter::Add);
    }
    int Doubled() const { return count * 2; }
    void Start(int value) { count = value; }
    void Add(int by, float) { count += by; }
    int count = 0;
};

TEST_F(HelperTest, SearchesLeaveOutTheObjectItself) {
    using namespace ComponentExtensions;
    const Ref<Marker> top = Add<Marker>();
    const Ref<SceneObject> middle = SceneObject::Create("Middle", top->Object());
    const Ref<Marker> bottom = SceneObject::Create("Bottom", middle)->AddComponent<Marker>();
    // Deactivating the middle object makes `bottom` inactive in the hierarchy without touching its
    // own flag, so the plain search from `top` finds nothing.
    middle->SetActive(false);
    EXPECT_FALSE(GetChildComponent<Marker>(*top));
    // The search starts above `bottom`, so its own Marker is not the answer.
    EXPECT_EQ(GetComponentOnAncestors<Marker>(*bottom, Inactive::Include), top);

    // Has to switch on the inactive parent as well, otherwise `bottom` would stay hidden from the
    // next search.
    SceneObjectExtensions::SetActiveInHierarchy(bottom->Object());
    EXPECT_THAT(GetChildComponents<Marker>(*top), ElementsAre(bottom));
    EXPECT_FALSE(GetComponentOnAncestors<Marker>(*top));
    EXPECT_EQ(log.Take("Object is root object"), 1);

    Ref<Marker> cached;
    // The first call fills the empty reference from the object. The second finds it filled and
    // does not look at `bottom`.
    EXPECT_EQ(NullCoalesceAssign(cached, top->Object()), top);
    EXPECT_EQ(NullCoalesceAssign(cached, *bottom), top);

    const SceneObject* gone = nullptr;
    EXPECT_EQ(NullCoalesce(cached, gone), top) << "A live component needs no source";
    // Only when the component is missing is the source needed, and then a null source throws.
    EXPECT_THROW(NullCoalesce(Ref<Marker>(), gone), ArgumentNullOrDestroyedException);
    EXPECT_EQ(NullCoalesce(Ref<Marker>(), &bottom->Object()), bottom);
    EXPECT_EQ(NullCoalesce<Marker>(nullptr, std::function<Ref<Marker>()>([&] { return top; })), top);
    EXPECT_TRUE(EngineObjectUtility::IsNullOrDestroyed(Ref<Marker>()));
    EXPECT_FALSE(EngineObjectUtility::IsNullOrDestroyed(&trace)) << "Not an engine object";
}

TEST_F(HelperTest, TypesAreNamedAndFound) {
    const Type& table = TypeOf<std::map<std::string, std::vector<int>>>();
    // The two helpers spell the same type differently: the first writes the C++ keyword int, the
    // second the sized name int32.
    EXPECT_EQ(ReflectionUtility::GetCodeName(table), "Dictionary<String,List<int>>");
    EXPECT_EQ(TypeUtility::GetCodeName(table), "Dictionary<String,List<int32>>");
    // Neither the type itself nor the given upper limit is part of the result.
    EXPECT_THAT(TypeUtility::GetAncestorTypes(TypeOf<BigMarker>(), &TypeOf<Component>()),
                ElementsAre(&TypeOf<Marker>()));
    EXPECT_THAT(EnumExtensions::GetValues<Axis>(), ElementsAre(Axis::Horizontal, Axis::Vertical));
    EXPECT_EQ(EnumExtensions::TryParseToEnum<Axis>(EnumExtensions::GetName(Axis::Vertical)), Axis::Vertical);
    EXPECT_FALSE(EnumExtensions::TryParseToEnum<Axis>("vertical"));

    // The order matters further down: both types answer to MarkerGuid, and the lookup by GUID
    // returns the one registered first.
    RegisterTypes<Marker, BigMarker>();
    EXPECT_THAT(ReflectionUtility::FindAllDerivedTypes(TypeOf<Marker>()), ElementsAre(&TypeOf<BigMarker>()));
    EXPECT_THAT(ReflectionUtility::FindAllDerivedTypes(
                    TypeOf<Component>(), [](const Type& type) { return type.Name().ends_with("Marker"); }),
                ElementsAre(&TypeOf<Marker>(), &TypeOf<BigMarker>()));
    EXPECT_EQ(ReflectionUtility::GetType("BigMarker"), &TypeOf<BigMarker>());
    // The qualifier is part of the name, so a matching last part is not enough.
    EXPECT_EQ(ReflectionUtility::GetType("Nowhere.BigMarker"), nullptr);
    const Type& counter = TypeOf<Counter>();
    EXPECT_EQ(ReflectionUtility::GetCodeName(*counter.FindMethods("Add").front(), &counter),
              "void Counter.Add(int,float)");
    EXPECT_TRUE(ReflectionUtility::IsValueProvider(*counter.FindMember("count")));
    EXPECT_TRUE(ReflectionUtility::IsValueProvider(*counter.FindMember("Doubled")));
    // The alias stands for a setter that returns nothing, so there is no value to read.
    EXPECT_FALSE(ReflectionUtility::IsValueProvider(*counter.FindMember("start")));
    // The GUID is tried before the name, so a type is still found after its name has changed.
    EXPECT_EQ((SerializableType{"OldName", MarkerGuid}.Type()), &TypeOf<Marker>());
    // An unknown GUID falls back to the type name.
    EXPECT_EQ((SerializableType{"BigMarker", "unknown"}.Type()), &TypeOf<BigMarker>());
    EXPECT_FALSE(SerializableType().Type());
    EXPECT_EQ(log.Take("No serialized data to resolve to a type"), 1);
    EXPECT_EQ(SerializableTypeLookup::GetGuid(TypeOf<BigMarker>()), MarkerGuid) << "Inherited";
    EXPECT_EQ(SerializableTypeLookup::TryGetByGuid(MarkerGuid), &TypeOf<Marker>()) << "The first registered wins";

    SerializableType lost{"Nowhere", "unknown"};
    // Converting to a pointer looks the type up. It is done twice because each failed attempt has
    // to search again and log again.
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(static_cast<const Type*>(lost), nullptr);
    EXPECT_EQ(log.Take("Type not found, tried looking for GUID 'unknown' first, then searched for type-name: Nowhere"),
              2)
        << "A failure is not remembered";
    lost.FullyQualifiedTypeName = "Marker";
    EXPECT_EQ(lost.Type(), &TypeOf<Marker>());
    // The type found is cached, so a new name has no effect until ClearTypeCache is called.
    lost.FullyQualifiedTypeName = "BigMarker";
    EXPECT_EQ(lost.Type(), &TypeOf<Marker>()) << "Kept";
    SerializableType::ClearTypeCache(lost);
    EXPECT_EQ(lost.Type(), &TypeOf<BigMarker>());
    SerializableTypeLookup::Release();
    // The lookup must still answer after its data was released, with null for an unknown GUID.
    EXPECT_EQ(SerializableTypeLookup::TryGetByGuid("unknown"), nullptr);
}

}  // namespace
}  // namespace Praxim
