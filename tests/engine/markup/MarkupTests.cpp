/*
 * Builds scene objects from markup text and checks the fields, references, templates and error
 * messages that come out. Lamp has one field of each kind the reader must handle, and its Describe
 * ties them to the names used in markup. The fixture writes a palette and a template as resources,
 * so tests can refer to them by path. The last test feeds in faulty markup and checks that each
 * fault names its place and that no object stays in the scene.
 */
#include <map>

#include "engine/scene/EngineEvent.h"
#include "engine/scene/Resources.h"
#include "tests/support/EngineTest.h"

namespace Praxim {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// The virtual destructor lets a palette own derived stops through pointers to the base, and makes
// the dynamic_cast in the first test possible.
struct Stop {
    static void Describe(TypeBuilder<Stop>& type) { type.Field("At", &Stop::At).Field("Tint", &Stop::Tint); }
    virtual ~Stop() = default;
    float At = 0;
    Color Tint;
};

// Adds nothing to Stop. It is there so that an element name inside a list can choose a derived
// class.
struct HardStop : Stop {};

struct Palette {
    // Field names are matched regardless of the case of the first letter: Stop describes "At" and
    // "Tint", while the markup writes at and tint.
    static void Describe(TypeBuilder<Palette>& type) {
        type.Field("stops", &Palette::stops).Field("fallback", &Palette::fallback);
    }
    std::vector<std::unique_ptr<Stop>> stops;
    std::shared_ptr<Palette> fallback;
};

class Lamp : public Component {
public:
    // Names given here are what markup can reach: the event member flicked is written as onFlick,
    // and Dim and Link become callable from event attributes. Dim can take its number from the
    // event, while Link gets both arguments from the markup.
    static void Describe(TypeBuilder<Lamp>& type) {
        type.Base<Component>()
            .Field("label", &Lamp::label)
            .Field("stop", &Lamp::stop)
            .Field("levels", &Lamp::levels)
            .Field("named", &Lamp::named)
            .Field("palette", &Lamp::palette)
            .Field("next", &Lamp::next)
            .Field("host", &Lamp::host)
            .Field("onFlick", &Lamp::flicked)
            .Method("Dim", [](Lamp& lamp, int level) { lamp.levels.push_back(level); })
            .Method("Link",
                    [](Lamp& lamp, Ref<Lamp> other, const std::string& text) { other->label = lamp.label + text; });
    }

    std::string label;
    Stop stop;
    std::vector<int> levels;
    std::map<std::string, int> named;
    std::shared_ptr<Palette> palette;
    // Can point at a lamp in the same markup or at one in a template that has not been
    // instantiated.
    Ref<Lamp> next;
    Ref<SceneObject> host;
    EngineEvent<int> flicked;
};

class MarkupTest : public EngineTest {
protected:
    void SetUp() override {
        Boot();
        RegisterTypes<Lamp, Palette, HardStop>();
        WriteResource("palettes/Warm.xml",
                      R"(<Palette><stops><Stop at="1"/><HardStop tint="#F00"/></stops></Palette>)");
        // The attributes on Template are parameters with their defaults, and a dollar name puts
        // one in. Socket is made only if bulb is given, and Inside receives the children written
        // where the template is used.
        WriteResource("widgets/Shade.xml", R"(
            <Template label="plain" onFlick="" bulb="">
              <Object>
                <Lamp label="$label shade" next="@bulb" onFlick="$onFlick"/>
                <Object id="bulb"><Lamp label="$bulb"/></Object>
                <Object name="Socket" if="$bulb"/>
                <Object name="Inside" slot="true"/>
              </Object>
            </Template>)");
    }

    // Follows both references without a check, so the object must exist and have a Lamp.
    static Lamp& LampOn(const Ref<SceneObject>& object) { return *object->GetComponent<Lamp>(); }
};

TEST_F(MarkupTest, ReadsRecordsListsMapsAssetsAndReferences) {
    // The reference to later comes before that object is declared, so ids have to be resolved
    // after the whole tree is read. A bare @ means the object itself.
    const Ref<SceneObject> root = Markup::Create(R"(
        <Object rect="center 200 100">
          <Lamp stop.at="0.5" levels="1, 2" palette="palettes/Warm" next="@later" host="@">
            <stop tint="#00F"/>
            <named><entry key="low" value="3"/></named>
          </Lamp>
          <Object id="later" rect="bottom-right 20 10 5 5" active="false"><Lamp next="widgets/Shade"/></Object>
        </Object>)");

    const Lamp& lamp = LampOn(root);
    EXPECT_EQ(lamp.stop.At, 0.5f);
    // at comes from a dotted attribute and tint from a child element; both fill the same record,
    // and neither resets the other.
    EXPECT_EQ(lamp.stop.Tint, Color(0, 0, 1));
    EXPECT_THAT(lamp.levels, ElementsAre(1, 2));
    EXPECT_THAT(lamp.named, ElementsAre(Pair("low", 3)));
    // Compares pointers: the field and the resource loader must share one palette and not hold two
    // equal ones.
    EXPECT_EQ(lamp.palette, Resources::LoadAll<Palette>("palettes").at(0));
    EXPECT_TRUE(dynamic_cast<HardStop*>(lamp.palette->stops.at(1).get()));
    EXPECT_EQ(lamp.host, root);
    // The centred root spans -100 to 100 and -50 to 50. An inset of 5 from the bottom right puts
    // the left edge at 100 - 5 - 20 = 75 and the bottom at -50 + 5 = -45.
    EXPECT_EQ(lamp.next->GetRectTransform().WorldRect(), (Rect{75, -45, 20, 10}));
    EXPECT_FALSE(lamp.next->IsCreated());

    // A template path in a Ref field gives the template's own lamp, which is not created.
    // Instantiating it makes a live copy whose next points to a live bulb.
    const Ref<Lamp> prototype = lamp.next->next;
    EXPECT_FALSE(prototype->IsCreated());
    EXPECT_TRUE(Instantiate(prototype)->next->IsActiveAndEnabled());
}

TEST_F(MarkupTest, TemplatesTakeParametersOverridesAndChildren) {
    // The raw string needs a delimiter of its own because the onFlick value ends with a
    // parenthesis and a quote, which would close a plain one. The id bulb exists both here and
    // inside the template: @bulb is the one written here, and @first/bulb reaches into the
    // template.
    const Ref<SceneObject> root = Markup::Create(R"xml(
        <Object>
          <Lamp label="root" next="@first/bulb"/>
          <Object id="bulb"><Lamp/></Object>
          <Object id="first" template="widgets/Shade" label="silk" bulb="40 W"
                  onFlick="@bulb.Dim; @.Link(@bulb, '; hi, you')">
            <Lamp levels="9"/>
            <Override id="bulb" active="false"/>
            <Object name="Moth"/>
          </Object>
          <Object template="widgets/Shade"/>
        </Object>)xml");

    const Lamp& first = LampOn(root->Find("first"));
    // The Lamp element under the use of a template changes the template's lamp instead of adding
    // another, so label and next are kept.
    EXPECT_THAT(first.levels, ElementsAre(9));
    EXPECT_EQ(LampOn(root).next, first.next);
    EXPECT_EQ(first.next->label, "40 W");
    EXPECT_FALSE(first.next->Object().ActiveSelf());
    EXPECT_TRUE(root->Find("first/Inside/Moth") && root->Find("first/Socket"));
    // Without a name or an id the object is called after its template file. Its label falls back
    // to the default.
    EXPECT_EQ(LampOn(root->Find("Shade")).label, "plain shade");
    EXPECT_FALSE(root->Find("Shade/Socket"));

    // Dim receives the event's 4, while Link uses the arguments written in the markup. The
    // semicolon and the comma inside the quotes must not split the list of calls.
    first.flicked.Invoke(4);
    EXPECT_THAT(LampOn(root->Find("bulb")).levels, ElementsAre(4));
    EXPECT_EQ(LampOn(root->Find("bulb")).label, "silk shade; hi, you");
}

TEST_F(MarkupTest, ShorthandsGetTheirAttributes) {
    Markup::AddObjectAttribute(
        "lit", [](SceneObject& object, std::string_view text) { object.AddComponent<Lamp>()->label = text; });
    // Returning false declines the text, which is then set unchanged; that is why "{0}" turns up
    // as a label.
    Markup::AddBraceShorthand([](const BracedAttribute& attribute) {
        if (attribute.text == "Name") attribute.member.Set(attribute.owner, attribute.target.Object().Name());
        return attribute.text == "Name";
    });
    const Ref<SceneObject> root =
        Markup::Create(R"(<Object name="Desk" lit="on"><Lamp label="{Name}"/><Lamp label="{0}"/></Object>)");

    std::vector<std::string> labels;
    for (const Ref<Lamp>& lamp : root->GetComponents<Lamp>()) labels.push_back(lamp->label);
    // The lamp added by the lit attribute comes last, after those written as elements, although
    // the attribute stands before them.
    EXPECT_THAT(labels, ElementsAre("Desk", "{0}", "on"));
}

TEST_F(MarkupTest, AFaultNamesItsFileAndLineAndLeavesNothingBehind) {
    WriteResource("Loop.xml", "<Object>\n\n<Object template='Loop'/></Object>");
    WriteResource("Circular.xml", "<Palette fallback='Circular'/>");
    const std::pair<const char*, const char*> faults[]{
        {"<Object>", "Object:3: Start-end tags mismatch"},
        {"<Lantern/>", "Object:2: There is no class 'Lantern'"},
        {"<Lamp lable='x'/>", "Object:2: Lamp has no field 'lable'"},
        {"<Lamp levels='1, x'/>", "Object:2: \"x\" is not a valid int"},
        {"<Lamp next='@nobody'/>", "Object:2: There is no id 'nobody'"},
        {"<Object id='a'/><Lamp next='@a'/>", "Object:2: '@a' has no Lamp"},
        {"<Object id='a'/><Object id='a'/>", "Object:2: The id 'a' is taken"},
        {"<Lamp onFlick='@.Explode'/>", "Object:2: \"@.Explode\" finds no method"},
        {"<Lamp onFlick='@.label'/>", "takes a string, but the event gives a int"},
        {"<Lamp palette='palettes/../palettes/Warm'/>", "Object:2: There is no Palette named"},
        {"<Lamp palette='Circular'/>", "Circular.xml:1: Circular.xml includes itself"},
        {"<Lamp label='$who'/>", "Object:2: There is no parameter '$who'"},
        {"<Object rect='top'/>", "Object:2:"},
        {"<Object template='Nowhere'/>", "Object:2: There is no scene or template named 'Nowhere'"},
        {"<Object template='widgets/Shade' lable='x'/>", "Object:2: There is no attribute or parameter 'lable'"},
        {"<Object template='widgets/Shade' onFlick='@x.Dim'/>", "Object:2: There is no id 'x'"},
        {"<Object template='Loop'/>", "Loop.xml:3: Loop.xml includes itself"},
    };
    for (const auto& [markup, message] : faults) {
        EXPECT_THAT([&] { Markup::Create(fmt::format("<Object>\n{}\n</Object>", markup)); },
                    testing::ThrowsMessage<MarkupException>(HasSubstr(message)));
        Step();
        // Nothing of the partly built tree may be left once a step has passed.
        EXPECT_EQ(Scenes::ObjectCount(), 0) << markup;
    }
}

}  // namespace
}  // namespace Praxim
