/*
 * Checks that described types keep their exact XML form when read and written, and that bad
 * documents fail with a message saying where. Quiz is the root under test and gathers the
 * mappings: attributes, wrapped and unwrapped lists, text content, polymorphic pointers and a
 * property with a setter. Most tests go through Read, which unwraps the optional result, and then
 * inspect members or serialize again. Dot is registered in the fixture's constructor, so the type
 * is known before a test body converts anything.
 */
#include <thread>

#include <gmock/gmock.h>

#include "engine/core/Strings.h"
#include "framework/foundation/serialization/XmlConverter.h"

namespace Praxim {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

enum class Level { Easy, Hard };

struct Shape {
    // Only declared here, because the body names Circle, which cannot be declared before its base
    // Shape.
    static void Describe(TypeBuilder<Shape>& type);
    virtual ~Shape() = default;
    virtual double Width() const = 0;
};

struct Circle : Shape {
    static void Describe(TypeBuilder<Circle>& type) { type.Base<Shape>().Field("Radius", &Circle::Radius); }
    double Width() const override { return 2 * Radius; }
    double Radius = 0;
};

struct Dot : Shape {
    double Width() const override { return 0; }
};

void Shape::Describe(TypeBuilder<Shape>& type) {
    // Dot is not in this list. It is reached through the Item entry on Shapes and through
    // registration for Marker.
    type.Annotate(Xml::Kinds<Circle>());
}

struct Label {
    static void Describe(TypeBuilder<Label>& type) {
        type.Annotate(Xml::TypeName{"Tag"})
            .Field("Weight", &Label::Weight, Xml::Attribute{"weight"})
            .Field("Text", &Label::Text, Xml::Text{});
    }
    float Weight = 0;
    std::string Text;
};

struct Quiz {
    static void Describe(TypeBuilder<Quiz>& type) {
        // Ids and Labels have a wrapping element, while Link has Xml::Element and repeats directly
        // under the root. Marker's element is named after the registered kind, so a Dot there is
        // written as <Dot />, not <Marker>. An attribute without a name, like Language, takes the
        // field's name.
        type.Annotate(Xml::Root{"Sheet"})
            .Field("Id", &Quiz::Id, Xml::Attribute{"id"})
            .Field("Language", &Quiz::Language, Xml::Attribute{})
            .Field("Level", &Quiz::Level)
            .Field("Open", &Quiz::Open, Xml::Element{"IsOpen"})
            .Field("Cache", &Quiz::Cache, Xml::Ignore{})
            .Field("Ids", &Quiz::Ids)
            .Field("Labels", &Quiz::Labels, Xml::Array{"Tags"})
            .Field("Link", &Quiz::Links, Xml::Element{})
            .Field("Shapes", &Quiz::Shapes, Xml::Kinds<Circle>(), Xml::Item<Dot>("Point"))
            .Field("Hotspot", &Quiz::Hotspot)
            .Field("Marker", &Quiz::Marker, Xml::RegisteredKinds{})
            .Field("Next", &Quiz::Next)
            .Property(
                "Token", [](Quiz& quiz) { return quiz.token; },
                [](Quiz& quiz, std::string_view token) { quiz.token = Strings::Trim(token); });
    }
    int Id = -1;
    std::optional<std::string> Language;
    Praxim::Level Level = Level::Easy;
    bool Open = false;
    int Cache = 9;
    std::vector<int> Ids;
    std::vector<Label> Labels;
    std::vector<std::string> Links;
    std::vector<std::shared_ptr<const Shape>> Shapes;
    std::unique_ptr<Shape> Hotspot;
    std::shared_ptr<Shape> Marker;
    std::shared_ptr<Quiz> Next;
    std::string token;
};

// Layout matters as much as content: indentation, the space in <Link />, member order and the
// missing final line break are compared character by character. Next is null and has no element
// here.
constexpr std::string_view Document = R"(<?xml version="1.0" encoding="utf-8"?>
<Sheet id="7" Language="a&quot;b">
  <Level>Hard</Level>
  <IsOpen>true</IsOpen>
  <Ids>
    <int>1</int>
    <int>-2</int>
  </Ids>
  <Tags>
    <Tag weight="0.1">Blåbær &amp; &lt;b&gt;</Tag>
  </Tags>
  <Link>a</Link>
  <Link />
  <Shapes>
    <Point />
    <Circle>
      <Radius>1.5</Radius>
    </Circle>
  </Shapes>
  <Hotspot xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:type="Circle">
    <Radius>0.25</Radius>
  </Hotspot>
  <Dot />
  <Token>t</Token>
</Sheet>)";

class XmlConverterTest : public testing::Test {
protected:
    XmlConverterTest() { RegisterTypes<Dot>(); }

    // A blank document gives an empty optional, on which value() throws, so that case calls
    // Deserialize directly.
    static Quiz Read(std::string_view text) { return XmlConverter::Deserialize<Quiz>(text).value(); }
};

TEST_F(XmlConverterTest, EveryFormIsReadAndWrittenBackExactly) {
    const Quiz quiz = Read(Document);
    EXPECT_EQ(quiz.Language, "a\"b");
    EXPECT_EQ(quiz.Labels.at(0).Text, "Blåbær & <b>");
    EXPECT_THAT(quiz.Links, ElementsAre("a", ""));
    // Width is used to tell the kinds apart through the base class: a radius of 1.5 gives 3, while
    // a Dot would give 0.
    EXPECT_EQ(quiz.Shapes.at(1)->Width(), 3);
    EXPECT_EQ(quiz.Hotspot->Width(), 0.5);
    EXPECT_EQ(XmlConverter::Serialize(quiz), Document);
}

TEST_F(XmlConverterTest, WhatXmlCannotCarryIsReplacedAndSpacesAndReturnsComeBack) {
    Quiz quiz;
    quiz.Language = "a\x01\x1F\tb\r\n";
    // The last label holds a control character, then U+FFFE and U+FFFF, which XML 1.0 forbids, and
    // lastly U+FFFD, which is allowed and is itself the replacement. It therefore reads back as x,
    // four U+FFFD and y.
    quiz.Labels = {{0, "   "}, {0, "one\r\ntwo\rthree\n"}, {0, "x\x02\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBDy"}};
    const std::string text = XmlConverter::Serialize(quiz);
    // A raw carriage return must not be written, because an XML parser turns it into a line feed;
    // it has to travel as a character reference.
    EXPECT_THAT(text, Not(AnyOf(HasSubstr("\r"), HasSubstr("\xEF\xBF\xBE"), HasSubstr("\xEF\xBF\xBF"))));
    // Goes through the numeric references in the output and accepts only tab, line feed and
    // carriage return, so a forbidden character may not slip out in escaped form.
    for (size_t at = text.find("&#"); at != text.npos; at = text.find("&#", at + 1)) {
        EXPECT_THAT((std::array<std::string_view, 3>{"&#09;", "&#10;", "&#13;"}),
                    testing::Contains(std::string_view(text).substr(at, text.find(';', at) + 1 - at)));
    }

    const Quiz read = Read(text);
    EXPECT_EQ(read.Language, "a\xEF\xBF\xBD\xEF\xBF\xBD\tb\r\n");
    ASSERT_EQ(read.Labels.size(), 3u);
    EXPECT_EQ(read.Labels[0].Text, "   ");
    EXPECT_EQ(read.Labels[1].Text, "one\r\ntwo\rthree\n");
    EXPECT_EQ(read.Labels[2].Text, "x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDy");
    // A blank inside a text member is content, while the indentation around elements is not.
    EXPECT_TRUE(Read("<Sheet>\n  <Tags>\n    <Tag> </Tag>\n  </Tags>\n</Sheet>").Labels.at(0).Text == " ");

    // A document from outside that holds them raw reads as the writer would write it, so that it is stored and read
    // back the same, in the same order.
    const Quiz raw = Read("<Sheet Language='\x1A\x01x'><Tags><Tag>y\x02</Tag></Tags></Sheet>");
    EXPECT_EQ(raw.Language, "\xEF\xBF\xBD\xEF\xBF\xBDx");
    EXPECT_EQ(raw.Labels.at(0).Text, "y\xEF\xBF\xBD");
    EXPECT_EQ(XmlConverter::Serialize(Read(XmlConverter::Serialize(raw))), XmlConverter::Serialize(raw));
}

TEST_F(XmlConverterTest, ReadingSkipsWhatItDoesNotKnowAndKeepsDefaults) {
    // Text before the first tag is skipped. The lower case level is an unknown name, so its
    // invalid value is never parsed. Comment and CDATA pieces join into one text, which the Token
    // setter trims. Square is not a listed kind and is dropped from Shapes.
    const Quiz quiz = Read(
        "\xEF\xBB\xBF junk\n<Sheet other='1' xmlns:i='x'><Token> a<!-- & --><![CDATA[<&b]]> </Token><Cache>1</Cache>"
        "<level>x</level><IsOpen> 1 </IsOpen><Shapes><Square/><Point/></Shapes><Next i:nil='true'/></Sheet>");
    EXPECT_EQ(quiz.Id, -1);
    EXPECT_EQ(quiz.Cache, 9);
    EXPECT_EQ(quiz.token, "a<&b");
    EXPECT_TRUE(quiz.Open && !quiz.Language && !quiz.Next);
    EXPECT_EQ(quiz.Shapes.size(), 1u);
    EXPECT_FALSE(XmlConverter::Deserialize<Quiz>(""));
}

TEST_F(XmlConverterTest, AListIsADocumentToo) {
    const std::string text = XmlConverter::Serialize(std::vector<Label>{{2, "x"}});
    // A list has no Describe of its own, so its root name is built from the item's XML name, Tag,
    // and not from the C++ name Label.
    EXPECT_THAT(text, testing::EndsWith("\n<ArrayOfTag>\n  <Tag weight=\"2\">x</Tag>\n</ArrayOfTag>"));
    EXPECT_EQ(XmlConverter::Deserialize<std::vector<std::shared_ptr<Label>>>(text)->at(0)->Text, "x");
}

TEST_F(XmlConverterTest, BadDocumentsAreErrorsThatSayWhere) {
    // The first pass appends the opening tags and the second the closing ones, so the document is
    // well formed and fails only because of its depth.
    std::string deep = "<Sheet>";
    for (const char* tag : {"<Next>", "</Next>"}) {
        for (int i = 0; i < 100'000; ++i) deep += tag;
    }
    // Enum text is case-sensitive, so hard is refused where Hard is read. Shape is abstract, so an
    // element without xsi:type leaves nothing to create, and a type outside its kinds is refused
    // even if it is described elsewhere.
    const std::pair<std::string, const char*> cases[]{
        {"no markup", "Malformed XML"},
        {"<Sheet>\n<Ids></Sheet>", "line 2"},
        {"<Sheet/><Sheet/>", "More than one root"},
        {"<Quiz/>", "should be <Sheet>"},
        {"<Sheet id='3000000000'/>", "id is not a valid Int32"},
        {"<Sheet><Ids><int>1.5</int></Ids></Sheet>", "/Sheet/Ids/int"},
        {"<Sheet><Level>hard</Level></Sheet>", "valid Level"},
        {"<Sheet><IsOpen/></Sheet>", "valid Boolean"},
        {"<Sheet><Hotspot/></Sheet>", "which kind of Shape"},
        {"<Sheet><Hotspot xsi:type='Quiz'/></Sheet>", "not a kind of Shape"},
        {"<Sheet><Token>a & b</Token></Sheet>", "Unknown entity"},
        {"<Sheet><Token>a&#0;b</Token></Sheet>", "Unknown entity"},
        {"<!DOCTYPE Sheet [<!ENTITY a SYSTEM 'file:///etc/passwd'>]><Sheet><Token>&a;</Token></Sheet>", "Entities"},
        {deep + "</Sheet>", "too deeply"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Read(text); }, ThrowsMessage<XmlException>(HasSubstr(message)));
    }
}

TEST_F(XmlConverterTest, AnObjectThatContainsItselfIsNotWritten) {
    const auto quiz = std::make_shared<Quiz>();
    quiz->Next = quiz;
    EXPECT_THROW(XmlConverter::Serialize(quiz), XmlException);
    // Breaks the ownership cycle; otherwise the shared pointer would keep the quiz alive after the
    // test.
    quiz->Next = nullptr;
}

TEST_F(XmlConverterTest, ThreadsReadSideBySide) {
    // The destructor of jthread joins, so the reads finish before the test ends. Document has
    // static storage and needs no capture.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([] { EXPECT_EQ(Read(Document).Id, 7); });
}

}  // namespace
}  // namespace Praxim
