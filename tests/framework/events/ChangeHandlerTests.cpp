/*
 * Feeds values to change handlers described in markup and checks the text that reaches a recording
 * component. Deliver builds a new object with one mapper and one handler, sends the values in
 * order and returns what arrived. Other tests call a mapper, a handler class or a Converter
 * directly. Where a value is refused, the tests expect an exception or count log entries with
 * log.Take.
 */
#include "engine/world/Renderers.h"
#include "framework/events/binding/ValueChangeEventMapper.h"
#include "framework/events/handlers/Converter.h"
#include "tests/support/FrameworkTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;

/// Writes down what reaches it.
struct Sink : Component {
    static void Describe(TypeBuilder<Sink>& type) {
        type.Base<Component>().Field("mapper", &Sink::mapper).Method("Take", [](Sink& sink, const Value& value) {
            sink.taken.push_back(value.ToString());
        });
    }

    ValueChangeEventMapper mapper;
    std::vector<std::string> taken;
};

struct Doubler : ValueModifier<int> {
    int ModifyValue(int value) const override { return value * 2; }
};

class ChangeHandlerTest : public FrameworkTest {
protected:
    // The markup below names Sink and Doubler as elements, so both are registered before a test
    // builds it.
    ChangeHandlerTest() { RegisterTypes<Sink, Doubler>(); }

    /// What a handler with those settings delivers for the values.
    std::vector<std::string> Deliver(const std::string& target, const std::string& settings,
                                     std::initializer_list<Value> values, const std::string& beside = "") {
        // The target fills {0} twice, so the mapper's conversionTarget and the handler's element
        // name always agree. The settings go in as an argument, so braces inside them, as in
        // {0,3}, are not read as placeholders here.
        const auto sink = Markup::Create(fmt::format(R"(<Object><Sink><mapper conversionTarget="{0}">
                <{0}ChangeEventHandler onChanged="@.Take" {1}/></mapper></Sink>{2}</Object>)",
                                                     target, settings, beside))
                              ->GetComponent<Sink>();
        for (const Value& value : values) sink->mapper.MapChange(value, value.GetType(), false, *sink);
        return sink->taken;
    }
};

TEST_F(ChangeHandlerTest, ConvertsAndTransforms) {
    struct Case {
        std::string target, settings;
        Value value;
        std::string expected;
    };
    // Ties round to the even number: 2.5 gives 2 and 3.5 gives 4. The multiplier comes before the
    // offset, 5 * 2 + 10 = 20, and an offset past INT32_MAX wraps to the lowest int. GreaterThan
    // is strict, so 3 against pivot 3 is False, while Equals accepts 2.999995 as 3. A formatString
    // has no effect until valueModification is On; its {0,3} pads 7 to three places.
    for (const Case& each : std::vector<Case>{
             {"boolean", "invertValue='true'", true, "False"},
             {"boolean", "numberToBoolPivot='3' numberToBoolConversionMode='GreaterThan'", 3, "False"},
             {"boolean", "numberToBoolPivot='3' numberToBoolConversionMode='Equals'", 2.999995f, "True"},
             {"boolean", "", " TRUE ", "True"},
             {"boolean", "", nullptr, "False"},
             {"boolean", "stringToBoolConversionMode='NonEmptyTrue'", "no", "True"},
             {"integer", "", 2.5f, "2"},
             {"integer", "", 3.5f, "4"},
             {"integer", "", " -12 ", "-12"},
             {"integer", "valueModification='On' offset='10' multiplier='2'", 5, "20"},
             {"integer", "valueModification='On' offset='1'", INT32_MAX, "-2147483648"},
             {"single", "", true, "1"},
             {"string", "formatString='%'", 42, "42"},
             {"string", "valueModification='On' formatString='%'", 42, "42%"},
             {"string", R"(valueModification='On' formatString='Score\n{0,3}!')", 7, "Score\n  7!"},
             {"color", "overrideAlpha='true' alphaOverride='0'", false, Value(Color(1, 0, 0, 0)).ToString()},
             {"vector2", "", Vector3(1, 2, 3), Value(Vector2(1, 2)).ToString()}}) {
        EXPECT_THAT(Deliver(each.target, each.settings, {each.value}), ElementsAre(each.expected)) << each.settings;
    }
}

TEST_F(ChangeHandlerTest, RefusesWhatDoesNotConvert) {
    EXPECT_THROW(Deliver("boolean", "", {"yes"}), FormatException);
    EXPECT_THROW(Deliver("boolean", "", {int64_t{1}}), ValueConversionNotSupportedException);
    EXPECT_THROW(Deliver("integer", "", {"1.5"}), FormatException);
    // A double is accepted as a type; 1e12 fails only because it lies outside the int range, and
    // NAN is refused the same way rather than turned into some number.
    EXPECT_THROW(Deliver("integer", "", {1e12}), ArgumentOutOfRangeException);
    EXPECT_THROW(Deliver("integer", "", {NAN}), ArgumentOutOfRangeException);
    EXPECT_THROW(Deliver("single", "", {Color()}), InvalidCastException);
    EXPECT_THROW(Deliver("sprite", "", {1}), ValueConversionNotSupportedException);
    EXPECT_THROW(Deliver("color", "", {Value()}), ValueConversionNotSupportedException);
}

TEST_F(ChangeHandlerTest, SkipsRepeatsOfPlainValuesOnly) {
    // The second 5 equals the value before it and is dropped; with the object target the same
    // repeat goes through.
    EXPECT_THAT(Deliver("integer", "", {5, 5, 6}), ElementsAre("5", "6"));
    EXPECT_THAT(Deliver("object", "", {5, 5}), ElementsAre("5", "5"));
}

TEST_F(ChangeHandlerTest, EachValueTypeHasOneHandlerClass) {
    const IntChangeEventHandler handler;
    EXPECT_TRUE(handler.SupportsType(TypeOf<std::string>()));
    EXPECT_FALSE(Vector2ChangeEventHandler().SupportsType(TypeOf<Color>()));
    EXPECT_TRUE(Vector2ChangeEventHandler().SupportsType(TypeOf<Vector3>()));
    TypedChangeEventHandler::RegisterConversionTargetType(TypeOf<int>());
    EXPECT_EQ(log.Take("Error: Converter for type Int32 already defined."), 1);
}

TEST_F(ChangeHandlerTest, APluginIsUsedWhereItSuitsAndPassedByOtherwise) {
    const std::string plugin = R"(<PluggablePropertyBinderValueModifier>
        <valueModifiers><Doubler/></valueModifiers></PluggablePropertyBinderValueModifier>)";
    const std::string settings = "valueModification='OnWithPlugin' valueEventPlugin='@'";
    // The offset is applied before the plugin: (4 + 1) * 2 = 10, where the other order would give
    // 9. Formatting comes after it, so the next line gets 8%.
    EXPECT_THAT(Deliver("integer", settings + " offset='1'", {4}, plugin), ElementsAre("10"));
    EXPECT_THAT(Deliver("string", settings + " formatString='%'", {4}, plugin), ElementsAre("8%"));
    // Doubler works on int, so a float passes through unchanged and the log says why.
    EXPECT_THAT(Deliver("single", settings, {4.0f}, plugin), ElementsAre("4"));
    EXPECT_EQ(log.Take("does not support Single"), 1);
    EXPECT_THAT(Deliver("integer", "valueModification='OnWithPlugin' offset='1'", {4}), ElementsAre("5"));
    EXPECT_EQ(log.Take("no modifier assigned"), 1);
}

TEST_F(ChangeHandlerTest, ANewMapperPicksItsTargetFromItsFirstValue) {
    const auto targetFor = [&](const Value& value, const Type* type = nullptr) {
        const auto sink = Add<Sink>();
        sink->mapper.MapChange(value, type, false, *sink);
        return sink->mapper.GetConversionTarget();
    };
    EXPECT_EQ(targetFor(true), ConversionTarget::Boolean);
    EXPECT_EQ(targetFor({}), ConversionTarget::String);
    // The declared type decides when given: an empty value with a Sprite type gives Sprite, and
    // Value as the type gives Custom although the content is an int.
    EXPECT_EQ(targetFor({}, &TypeOf<std::shared_ptr<Sprite>>()), ConversionTarget::Sprite);
    EXPECT_EQ(targetFor(1, &TypeOf<Value>()), ConversionTarget::Custom);
    EXPECT_EQ(log.Take("compatible fallback"), 0);
    // An enum and a Vector4 have no target of their own, so String and Object stand in and each
    // choice is logged.
    EXPECT_EQ(targetFor(LogKind::Info), ConversionTarget::String);
    EXPECT_EQ(targetFor(Vector4(1)), ConversionTarget::Object);
    EXPECT_EQ(log.Take("compatible fallback"), 2);
}

TEST_F(ChangeHandlerTest, AMapperOffersTheTargetsThatTakeItsType) {
    ValueChangeEventMapper mapper;
    EXPECT_EQ(mapper.GetCurrentSupportedConversionTargets().size(), 11u);
    EXPECT_EQ(mapper.BindingMode(), BindingMode::OneWay);
    mapper.SetIncomingType(TypeOf<int>());
    using Target = ConversionTarget;
    // Integer is expected twice, at the head of the list and again between Boolean and Single, so
    // entries are not unique.
    EXPECT_THAT(
        mapper.GetCurrentSupportedConversionTargets(),
        ElementsAre(Target::Integer, Target::String, Target::Boolean, Target::Integer, Target::Single, Target::Object));
}

TEST_F(ChangeHandlerTest, AConverterLogsAndDropsWhatDoesNotSuit) {
    const auto object = Markup::Create(R"(<Object><Sink/>
        <Converter convertToType="Boolean" invertValue="true" onBooleanPropertyChanged="@.Take"/></Object>)");
    // With invertValue on, the empty text and "false" arrive as True, and 2.5 counts as true and
    // arrives as False. The null and the colour deliver nothing and leave one log entry each.
    for (const Value& value : std::initializer_list<Value>{"", "false", 2.5f, Value(), Color()}) {
        object->GetComponent<Converter>()->ConvertPropertyChanged(value);
    }
    EXPECT_THAT(object->GetComponent<Sink>()->taken, ElementsAre("True", "True", "False"));
    EXPECT_EQ(log.Take("Value null?"), 1);
    EXPECT_EQ(log.Take("Could not convert value to Boolean"), 1);
}

TEST_F(ChangeHandlerTest, AConverterReadsItsFormerFieldNamesAndPaintsAMaterial) {
    const auto object = Markup::Create(R"(<Object><Sink/>
        <Converter _convertToType="Color" _invertValue="true" onColorPropertyChanged="@.SetMaterialColor"/></Object>)");
    const auto converter = object->GetComponent<Converter>();
    EXPECT_TRUE(converter->InvertValue);
    // Each call gets one step further: no renderer, then a renderer without materials, then a
    // material that is painted.
    converter->ConvertPropertyChanged(true);
    EXPECT_EQ(log.Take("No renderer found"), 1);

    const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    converter->ConvertPropertyChanged(true);
    EXPECT_EQ(log.Take("Renderer found, but no material to set color for"), 1);
    const auto shared = std::make_shared<Material>();
    renderer->SetSharedMaterials({shared});
    converter->ConvertPropertyChanged(false);
    EXPECT_TRUE(converter->ConvertFromBool());
    // GetMaterial gives the renderer's own material, so the colour does not spread to others that
    // use the shared one.
    EXPECT_EQ(renderer->GetMaterial()->MainColor(), Color(1, 0, 0));
    EXPECT_EQ(shared->MainColor(), Color::White()) << "the shared material stays as it was";
}

}  // namespace
}  // namespace Praxim
