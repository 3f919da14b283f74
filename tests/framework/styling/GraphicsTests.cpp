/*
 * Checks the styling graphics by building small scenes from markup, changing properties through
 * setters and comparing the resulting vertices, indices, bounds and colours with worked-out
 * values. Most tests share one canvas whose style source can be given new CSS; the new rules are
 * looked at after a Step(). Setters are followed directly by GetMesh() in most places, so these
 * tests also rely on a mesh being up to date when it is asked for. A second fixture puts a circle
 * over a full-screen area and taps at chosen offsets to see which of the two gets the click.
 * Helper functions reduce meshes and shadow layers to plain values that matchers can compare.
 */
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/graphics/Canvas.h"
#include "framework/styling/Dadidede.h"
#include "framework/styling/css/CssSources.h"
#include "framework/styling/graphics/AlphaColor.h"
#include "framework/styling/graphics/BackgroundImage.h"
#include "framework/styling/graphics/CircleGraphic.h"
#include "framework/styling/graphics/GradientGraphic.h"
#include "framework/styling/graphics/GuiUtils.h"
#include "framework/styling/graphics/MaterialShadowCoordinator.h"
#include "framework/styling/graphics/RadialGradient.h"
#include "framework/styling/graphics/RoundedImage.h"
#include "framework/styling/graphics/Shadows.h"
#include "framework/styling/graphics/TooltipStem.h"
#include "framework/styling/graphics/UIGradient.h"
#include "framework/styling/graphics/UISkewer.h"
#include "tests/support/FrameworkTest.h"
#include "tests/support/ScreenTest.h"

namespace Praxim {
namespace {

using ::testing::ElementsAre;
using Corner = RoundedImage::Corner;

// Holds the canvas that Add() hangs its objects on. Tests that need CSS call SetCSS() on the
// source that sits on this same object.
class GraphicsTest : public FrameworkTest {
protected:
    // Boots the framework before any markup is parsed. The style source starts with an empty rule,
    // so graphics show their own defaults until a test replaces the text.
    void SetUp() override {
        Boot();
        canvas = Markup::Create(R"(<Object><Canvas/><Dadidede/><StringCssSource cssString="Canvas {}"/></Object>)");
    }

    template <class T>
    Ref<T> Add(std::string_view markup) {
        // The search takes in the created object itself and its children, inactive ones too, so
        // the markup may wrap the component in other objects.
        return Markup::Create(markup, canvas)->GetComponentInChildren<T>(Inactive::Include);
    }

    Ref<SceneObject> canvas;
};

float Rounded(float value) {
    return std::round(value * 1000) / 1000;
}

TEST_F(GraphicsTest, TheSharedMeshHelpersSnapQuadAndPlaceAsTheGraphicsExpect) {
    Mesh mesh;
    // The edges are given as left 0, top 10, right 20, bottom 0. Vertices come out as bottom left,
    // top left, top right, bottom right, an order that other tests here rely on when they index a
    // quad's corners.
    GuiUtils::DrawQuad(0, 10, 20, 0, mesh, Color::White());
    std::vector<std::pair<Vector2, Vector2>> corners;
    for (const Vertex& vertex : mesh.Vertices()) corners.emplace_back(vertex.Position, vertex.Uv);
    EXPECT_THAT(corners,
                ElementsAre(std::pair(Vector2(0, 0), Vector2(0, 0)), std::pair(Vector2(0, 10), Vector2(0, 1)),
                            std::pair(Vector2(20, 10), Vector2(1, 1)), std::pair(Vector2(20, 0), Vector2(1, 0))));
    // Two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_THAT(mesh.Indices(), ElementsAre(0, 1, 2, 2, 3, 0));

    const Ref<Canvas> perfect = canvas->GetComponent<Canvas>();
    perfect->SetPixelPerfect(true);
    // On a pixel-perfect canvas the full length is cut toward zero, so -3.9 gives -3 and not -4,
    // while the half is rounded to a whole pixel: 9.7 gives 5 and -3.9 gives -2. With no canvas
    // nothing is snapped, and the half of 9.7 stays 4.85.
    const std::tuple<const Canvas*, float, float, float> lengths[]{
        {perfect.Get(), 9.7f, 9, 5},
        {perfect.Get(), 10.2f, 10, 5},
        {perfect.Get(), -3.9f, -3, -2},
        {nullptr, 9.7f, 9.7f, 4.85f},
    };
    for (const auto& [on, f, whole, half] : lengths) {
        EXPECT_FLOAT_EQ(GuiUtils::GetPixelAdjustedFloat(on, f), whole) << f;
        EXPECT_FLOAT_EQ(GuiUtils::GetPixelAdjustedHalfFloat(on, f), half) << f;
    }
    // The helper answers true for square numbers, 0 included: 9 passes, while 2, 8 and 32 do not.
    // Negative numbers are refused.
    for (const int square : {0, 1, 4, 9, 16}) EXPECT_TRUE(GuiUtils::PowerOfTwo(square)) << square;
    for (const int other : {-4, 2, 8, 32}) EXPECT_FALSE(GuiUtils::PowerOfTwo(other)) << other;

    // The point lies (1, 0) from the pivot. A quarter turn makes that (0, 1), which added to the
    // pivot (1, 1) gives (1, 2). The tolerance absorbs the rounding of sine and cosine.
    const Vector3 turned = GuiUtils::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, {0, 0, 90});
    EXPECT_NEAR(turned.x, 1, 1e-5f);
    EXPECT_NEAR(turned.y, 2, 1e-5f);

    const Ref<SceneObject> child = Markup::Create(R"(<Object rect="center 10 10"/>)");
    // Position and scale are moved off their defaults first; otherwise the reset checked below
    // would pass without anything having happened.
    child->GetRectTransform().SetAnchoredPosition({30, 40});
    child->GetTransform().SetLocalScale({2, 2, 2});
    // A null parent is accepted and leaves the child without one.
    GuiUtils::SetParentAndAlign(child.Get(), nullptr);
    EXPECT_EQ(child->ParentOrNull(), nullptr);
    // The layer is changed after the child was made, so the 5 found on the child at the end must
    // have come from the parenting.
    canvas->SetLayer(5);
    GuiUtils::SetParentAndAlign(child.Get(), canvas.Get());
    EXPECT_EQ(child->ParentOrNull(), canvas.Get());
    EXPECT_EQ(child->GetRectTransform().AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(child->GetTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(child->Layer(), 5);
}

TEST_F(GraphicsTest, ARoundedImageTakesOneRadiusForAllFourCornersUnlessAllFourHaveIt) {
    const auto image =
        Add<RoundedImage>(R"(<Object rect="center 50 50"><RoundedImage topLeftRounding="20"/></Object>)");
    // Radii are listed from the top left; the three corners that the markup leaves out have the
    // default of 6.
    EXPECT_EQ(image->Radius(), CornerRadii(20, 6, 6, 6));
    // The bottom left corner has it already, but the top left does not.
    image->SetUniformRounding(6);
    EXPECT_EQ(image->Radius(), CornerRadii(6));

    // The image keeps the radius it was asked for and limits it when asked for the actual one: 40
    // is stored, but a side of 50 leaves room for 50 / 2 = 25.
    image->SetUniformRounding(40);
    EXPECT_EQ(image->TopRightRounding(), 40);
    EXPECT_EQ(image->ActualRounding(Corner::TopRight), 25);

    const auto border = Add<RoundedBorder>(R"(<Object rect="center 100 60"><RoundedBorder/></Object>)");
    // The border differs from the image in that the stored radii are themselves limited: 80 turns
    // into 30, half of the shorter side of 60.
    border->SetUniformRounding(80);
    EXPECT_EQ(border->Radius(), CornerRadii(30));
    EXPECT_FALSE(border->GetMesh().IsEmpty());
    // A width of zero gives an empty mesh, not one with triangles of no area.
    border->SetWidth(0);
    EXPECT_TRUE(border->GetMesh().IsEmpty());

    // The Image selector reaches the RoundedImage as well. The radius of 99px set for the border
    // passes the same limit as the setter and ends at 30 again.
    canvas->GetComponent<StringCssSource>()->SetCSS(
        "Image { border-radius: 12px } RoundedBorder { border-radius: 99px }");
    Step();
    EXPECT_EQ(image->BottomRightRounding(), 12);
    EXPECT_EQ(image->Radius(), CornerRadii(12));
    EXPECT_EQ(border->TopLeftRounding(), 30);
}

TEST_F(GraphicsTest, ABorderIsAsThickAtEachCornerAsItsOwnRadiusSays) {
    const auto border = Add<RoundedBorder>(
        R"(<Object rect="center 100 100"><RoundedBorder topLeftRounding="0" bottomRightRounding="40"/></Object>)");
    const Mesh& mesh = border->GetMesh();
    ASSERT_FALSE(mesh.IsEmpty());
    // Seven points on each of the outer and inner arcs of four corners, and their feathered edges.
    EXPECT_EQ(mesh.VertexCount(), 56 * 2);
    // A corner takes 14 vertices, the outer arc's 7 followed by the inner arc's 7, so corner 2
    // starts at 2 x 14 = 28.
    EXPECT_EQ(border->GetCornerVertexIndex(2), 28);

    // The inner edge lies `width` of each radius in from the outer one: nothing at the square corner, 20 at the
    // bottom right one, where the inner arc's middle point is half way from the outer one to the arc's centre. Both
    // edges are smoothed by half a pixel.
    const auto at = [&](int index) { return mesh.Vertices()[index].Position; };
    // Vertices 0 and 7 open the outer and inner arcs of the square top left corner. With a radius
    // of 0 they coincide, apart from the smoothing that pushes the two edges away from each other.
    EXPECT_NEAR(glm::distance(at(7), at(0)), 0, 1.5f);
    // Corner 2 is the bottom right one at (50, -50), and its arc's centre lies 40 in from both
    // sides, at (10, -10). The middle of 7 points is number 3, so the two points compared are
    // vertices 31 and 38.
    const Vector2 outer = at(28 + 3), inner = at(28 + 7 + 3), center(50 - 40, -50 + 40);
    EXPECT_NEAR(glm::distance(outer, center), 40, 1);
    EXPECT_NEAR(glm::distance(inner, center), 20, 1);

    // The top left radius is 0 from the markup, so these three calls leave every corner square.
    // Thickness is a share of the radius, which leaves no border at all.
    border->SetBottomRightRounding(0);
    border->SetTopRightRounding(0);
    border->SetBottomLeftRounding(0);
    Step();
    EXPECT_TRUE(border->GetMesh().IsEmpty());
}

TEST_F(GraphicsTest, APictureKeepsItsAspectByFittingTheShapeOrByBeingCut) {
    const auto image = Add<RoundedImage>(R"(<Object rect="center 200 100"><RoundedImage/></Object>)");
    // A square texture in a shape twice as wide as it is high, so that stretching, fitting and
    // cutting give different widths.
    image->SetSprite(std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap(100, 100))));
    EXPECT_EQ(image->ImageWidth(), 200);
    image->SetPreserveAspectMode(RoundedImage::PreserveAspectMode::NoClipping);
    // Fitting the square picture into 200 x 100 makes it 100 wide, and the shape drawn shrinks
    // with it.
    EXPECT_EQ(image->ImageWidth(), 100);
    EXPECT_EQ(image->MaxRounding(), 100);
    image->SetPreserveAspectMode(RoundedImage::PreserveAspectMode::Clipping);
    // With clipping the shape keeps its full width of 200; the picture is what gets cut.
    EXPECT_EQ(image->DrawnRect().width, 200);
    // 3 is not a value of the enumeration, and the setter refuses it instead of storing it.
    EXPECT_THROW(image->SetPreserveAspectMode(static_cast<RoundedImage::PreserveAspectMode>(3)),
                 ArgumentOutOfRangeException);
}

/// Whether a triangle of the mesh covers the point.
bool Covers(const Mesh& mesh, Vector2 point) {
    const auto indices = mesh.Indices();
    // The cross product of the edge a-b with a-p: positive when p lies to the left of the edge,
    // negative to the right, zero on its line.
    const auto side = [](Vector2 a, Vector2 b, Vector2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    // Steps over whole triples, so one or two left-over indices would be ignored and not read past
    // the end. The sum i + 2 also keeps an empty mesh from wrapping the unsigned size.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector2 a = mesh.Vertices()[indices[i]].Position, b = mesh.Vertices()[indices[i + 1]].Position,
                      c = mesh.Vertices()[indices[i + 2]].Position;
        const float ab = side(a, b, point), bc = side(b, c, point), ca = side(c, a, point);
        // Accepts both signs, so the winding of the triangle does not matter, and zero, so points
        // on an edge count as covered. For (0, 0), (10, 0), (0, 10) and the point (2, 2) the
        // values are 20, 60 and 20, which is a hit.
        if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
    }
    return false;
}

TEST_F(GraphicsTest, AFrameLeavesTheMiddleOpenAndACentredPictureIgnoresThePivot) {
    const auto frame = Add<RoundedImage>(R"(<Object rect="center 100 50"><RoundedImage fillCenter="false"/></Object>)");
    EXPECT_FALSE(Covers(frame->GetMesh(), {0, 0}));
    // The left edge is at -50, so this point is 2 pixels inside the frame's band.
    EXPECT_TRUE(Covers(frame->GetMesh(), {-48, 0}));
    // 32 vertices, 8 a corner, need 3 x 32 = 96 indices for the frame. Filling the centre, further
    // down, adds 6 more, the two triangles of a quad.
    EXPECT_EQ(frame->GetIndexCount(32), 96);
    EXPECT_EQ(frame->GetCornerVertexIndex(3), 24);
    frame->SetFillCenter(true);
    EXPECT_TRUE(Covers(frame->GetMesh(), {0, 0}));
    EXPECT_EQ(frame->GetIndexCount(32), 102);

    const auto image = Add<RoundedImage>(
        R"(<Object rect="center 200 100" pivot="0 0.5"><RoundedImage preserveAspectMode="NoClipping"/></Object>)");
    image->SetSprite(std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap(100, 100))));
    // The pivot is on the left edge, so the rectangle runs from 0 to 200 in local space and the
    // fitted picture is 100 wide. With the pivot offset it starts at the pivot, at 0; without it,
    // it is centred at (200 - 100) / 2 = 50.
    const std::pair<bool, float> placements[]{{true, 0}, {false, 50}};
    for (const auto& [usePivotOffset, left] : placements) {
        image->SetUsePivotOffset(usePivotOffset);
        const Rect bounds = image->GetMesh().Bounds();
        EXPECT_NEAR(bounds.x, left, 1) << usePivotOffset;
        EXPECT_NEAR(bounds.width, 100, 1) << usePivotOffset;
    }
}

TEST_F(GraphicsTest, AShadowIsMovedGrownAndBlurredNoFurtherThanItsShapeAllows) {
    const auto box = Add<BoxShadow>(R"(<Object rect="center 40 40"><BoxShadow blur="100"/></Object>)");
    box->SetOffset({});
    const Rect bounds = box->GetMesh().Bounds();
    // A blur of 100 is cut to 20, half of the side of 40. The blur reaches that far out on both
    // sides, which gives the width 40 + 2 x 20 = 80.
    EXPECT_EQ(box->Blur(), 20);
    EXPECT_NEAR(bounds.width, 80, 1);
    EXPECT_NEAR(bounds.Center().x, 0, 0.01);

    box->SetBlur(0);
    // The vertical offset counts downwards as in CSS, so 5 moves the centre to y = -5.
    box->SetOffset({2, 5});
    box->SetSpread(3);
    const Rect solid = box->GetMesh().Bounds();
    EXPECT_NEAR(solid.Center().x, 2, 0.01);
    EXPECT_NEAR(solid.Center().y, -5, 0.01);
    // Spread grows the box on both sides: 40 + 2 x 3 = 46.
    EXPECT_NEAR(solid.width, 46, 1);
    // Corner rounding is a share with an upper limit of 1, not a length in pixels.
    box->SetCornerRounding(2);
    EXPECT_EQ(box->CornerRounding(), 1);

    const auto circle = Add<CircleShadow>(R"(<Object rect="center 100 60"><CircleShadow offset="0 0"/></Object>)");
    // The diameter follows the shorter side, 60, and the default blur of 5 adds to both ends,
    // making 70.
    EXPECT_NEAR(circle->GetMesh().Bounds().height, 70, 1);
    circle->SetBlur(0);
    // Without blur there is no ring, and without a filled centre there is no fan, so nothing is
    // left to draw.
    circle->SetFillCenter(false);
    EXPECT_TRUE(circle->GetMesh().IsEmpty());
    circle->SetFillCenter(true);
    EXPECT_NEAR(circle->GetMesh().Bounds().width, 60, 1);
}

TEST_F(GraphicsTest, ACircleShadowIsAFanAndARingOfItsOwnSegments) {
    const auto circle = Add<CircleShadow>(R"(<Object rect="center 100 100"><CircleShadow offset="0 0"/></Object>)");
    struct Case {
        float blur;
        bool fillCenter;
        CircleShadow::Mode mode;
        int vertices, indices;
    };
    // The counts follow from 20 segments. The fan needs a centre and 20 inner points with 20 x 3
    // indices; the blurred ring needs 20 inner and 20 outer points with 20 x 6 indices. Both
    // together give 1 + 40 = 41 vertices and 60 + 120 = 180 indices; dropping the centre leaves 40
    // and 120, dropping the blur 21 and 60.
    const Case cases[]{
        {5, true, CircleShadow::Mode::FillWithBlur, 41, 180},
        {5, false, CircleShadow::Mode::NoFillWithBlur, 40, 120},
        {0, true, CircleShadow::Mode::FillNoBlur, 21, 60},
    };
    for (const auto& [blur, fillCenter, mode, vertices, indices] : cases) {
        circle->SetBlur(blur);
        circle->SetFillCenter(fillCenter);
        const Mesh& mesh = circle->GetMesh();
        EXPECT_EQ(circle->GetMode(), mode);
        EXPECT_EQ(mesh.VertexCount(), vertices) << blur << fillCenter;
        EXPECT_EQ(mesh.Indices().size(), indices) << blur << fillCenter;
        // An index equal to the vertex count or above would point outside the mesh, for instance
        // when the count shrinks from 41 to 21 between cases.
        EXPECT_LT(*std::ranges::max_element(mesh.Indices()), static_cast<uint32_t>(vertices));
    }
    circle->SetBlur(5);
    circle->SetFillCenter(true);
    const auto rim = [&](int index) { return glm::length(circle->GetMesh().Vertices()[index].Position); };
    // After the centre at 0 the vertices alternate between inner and outer rim. The blur is spread
    // around the radius of 50, from 50 - 5 to 50 + 5, and fades to transparent at the outer rim.
    EXPECT_NEAR(rim(1), 45, 0.01);
    EXPECT_NEAR(rim(2), 55, 0.01);
    EXPECT_EQ(circle->GetMesh().Vertices()[2].Color.a, 0);
    // The first fan triangle joins the centre with inner points 1 and 3 and skips 2, which belongs
    // to the outer rim.
    EXPECT_THAT(std::vector(circle->GetMesh().Indices().begin(), circle->GetMesh().Indices().begin() + 3),
                ElementsAre(0, 1, 3));

    // The segment count is held between 3, the fewest that enclose an area, and 359.
    circle->SetSegments(2);
    EXPECT_EQ(circle->Segments(), 3);
    circle->SetSegments(400);
    EXPECT_EQ(circle->Segments(), 359);
}

TEST_F(GraphicsTest, AGradientRecoloursTheMeshAlongItsAngleAndTakesTheBackgroundColour) {
    const Ref<SceneObject> box =
        Markup::Create(R"(<Object rect="center 200 100"><Image/><UIGradient/></Object>)", canvas);
    const auto gradient = box->GetComponent<UIGradient>();
    // Reads the mesh again on each call, so the same lambda serves after every change of the
    // gradient.
    const auto colours = [&] {
        std::vector<Color32> found;
        for (const Vertex& vertex : box->GetComponent<Image>()->GetMesh().Vertices()) found.push_back(vertex.Color);
        return found;
    };
    const std::vector<Color32> white = colours();
    gradient->SetColor1({1, 0, 0});
    gradient->SetColor2({0, 0, 1});
    using testing::ElementsAre;
    const Color32 red = Color(1, 0, 0), blue = Color(0, 0, 1);
    // The corners of the quad: bottom left, top left, top right, bottom right.
    EXPECT_THAT(colours(), ElementsAre(blue, red, red, blue));
    // At angle 0 the first colour is at the top. Half a turn swaps the ends, and a quarter turn
    // puts the first colour on the right.
    gradient->SetAngle(180);
    EXPECT_THAT(colours(), ElementsAre(red, blue, blue, red));
    gradient->SetAngle(90);
    EXPECT_THAT(colours(), ElementsAre(blue, blue, red, red));

    const Ref<SceneObject> text = Markup::Create(R"(<Object class="x"><Text/><UIGradient/></Object>)", canvas);
    // The rule matches both objects, so it shows who takes the colour. 51, 102 and 153 out of 255
    // are 0.2, 0.4 and 0.6, and the second colour is 0.2 lighter in each channel. The Image next
    // to the gradient stays white, and so does the gradient that sits on a Text.
    canvas->GetComponent<StringCssSource>()->SetCSS("* { background-color: rgb(51, 102, 153) }");
    Step();
    EXPECT_EQ(gradient->Color1(), Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(gradient->Color2(), Color(0.4f, 0.6f, 0.8f));
    EXPECT_EQ(box->GetComponent<Image>()->GetColor(), Color::White());
    EXPECT_EQ(text->GetComponent<UIGradient>()->Color1(), Color::White());
    EXPECT_NE(white, colours());
}

TEST_F(GraphicsTest, ACircleFillsAShareOfATurnInWholeSteps) {
    const auto circle = Add<CircleGraphic>(R"(<Object rect="center 100 100"><CircleGraphic/></Object>)");
    const auto bounds = [&] { return circle->GetMesh().Bounds(); };
    EXPECT_NEAR(bounds().width, 100, 1);
    circle->SetFillPercent(50);
    // Clockwise from the top: the right half.
    EXPECT_NEAR(bounds().x, 0, 1);
    EXPECT_NEAR(bounds().height, 100, 1);
    // One percent is less than one whole step of the turn, so nothing is drawn.
    circle->SetFillPercent(1);
    EXPECT_TRUE(circle->GetMesh().IsEmpty());
    circle->SetFillPercent(150);
    EXPECT_EQ(circle->FillPercent(), 100);
    // A value a hair above the maximum must also read back as exactly 100.
    circle->SetFillPercent(100.0005f);
    EXPECT_EQ(circle->FillPercent(), 100);

    const auto ring =
        Add<CircleGraphic>(R"(<Object rect="center 100 50"><CircleGraphic border="true" thickness="100"/></Object>)");
    // Half of the shorter side of 50. The requested thickness of 100 is cut to this radius, at
    // which the ring has no hole left.
    EXPECT_EQ(ring->GetRadius(CircleGraphic::RadiusSource::ShortestSide), 25);
    EXPECT_EQ(ring->GetRegulatedThickness(), 25);
    EXPECT_NEAR(ring->GetMesh().Bounds().width, 50, 1);
    // The radius by width depends on the pivot: with the pivot on the left edge it is 0, and the
    // hit test near the end, with the pivot on the right edge, gets a whole side.
    ring->GetRectTransform().SetPivot({0, 0});
    EXPECT_EQ(ring->GetRadius(CircleGraphic::RadiusSource::Width), 0);
    EXPECT_THROW(ring->GetRadius(static_cast<CircleGraphic::RadiusSource>(7)), ArgumentOutOfRangeException);
}

TEST_F(GraphicsTest, AGradientGraphicHasAnEdgeForEachStop) {
    const auto graphic = Add<GradientGraphic>(R"(<Object rect="bottom-left 100 50"><GradientGraphic/></Object>)");
    // Positions are paired with colours so that one matcher checks where each stop lies as well as
    // its colour. Every stop contributes two vertices.
    const auto edges = [&] {
        std::vector<std::pair<Vector2, Color32>> found;
        for (const Vertex& vertex : graphic->GetMesh().Vertices()) found.emplace_back(vertex.Position, vertex.Color);
        return found;
    };
    const Color32 white = Color::White(), black = Color::Black(), red = Color(1, 0, 0);
    using Edge = std::pair<Vector2, Color32>;
    EXPECT_THAT(edges(),
                ElementsAre(Edge{{0, 50}, white}, Edge{{100, 50}, white}, Edge{{0, 0}, black}, Edge{{100, 0}, black}));
    EXPECT_THAT(graphic->GetMesh().Indices(), ElementsAre(0, 1, 2, 1, 2, 3));
    graphic->SetUseOverrideColor(true);
    graphic->SetOverrideColor({1, 0, 0});
    // The override colour replaces the colours of all stops, while the gradient itself is not
    // touched.
    EXPECT_THAT(edges(), testing::Each(testing::Field(&Edge::second, red)));

    const auto flipped = Add<GradientGraphic>(
        R"(<Object rect="bottom-left 100 50"><GradientGraphic orientation="Horizontal" flipDirection="true"/></Object>)");
    // Flipping moves the first stop to the other end, here x = 100, and the stop keeps its white.
    EXPECT_EQ(flipped->GetMesh().Vertices()[0].Position, Vector2(100, 0));
    EXPECT_EQ(flipped->GetMesh().Vertices()[0].Color, white);

    Gradient banded;
    // Neither colour key lies at an end, so the ends have to be filled in: stops at 0, 25, 75 and
    // 100 make 4 edges of 2 vertices, and 3 bands of 6 indices.
    banded.ColorKeys = {{Color(1, 0, 0), 0.25f}, {Color(0, 0, 1), 0.75f}};
    banded.AlphaKeys = {{1, 0}, {0.5f, 1}};
    flipped->SetGradient(banded);
    EXPECT_EQ(flipped->GetMesh().VertexCount(), 8);
    EXPECT_EQ(flipped->GetMesh().Indices().size(), 18);
    // The argument counts edges, not bands: two edges enclose one band, and a single edge encloses
    // none.
    EXPECT_THAT(GradientGraphic::CreateIndicesList(2), ElementsAre(0, 1, 2, 1, 2, 3));
    EXPECT_TRUE(GradientGraphic::CreateIndicesList(1).empty());
    Mesh drawn;
    graphic->DrawVerticalGradent(Rect(0, 0, 10, 20), {0, 0, 10, 20},
                                 AlphaColor::CreateDictionaryFromGradient(GradientGraphic::GetDefaultGradient()),
                                 drawn);
    // The rectangle is drawn from the top edge down, so vertex 0 is the top left corner and vertex
    // 3 the bottom right one.
    EXPECT_EQ(drawn.Vertices()[0].Position, Vector2(0, 20));
    EXPECT_EQ(drawn.Vertices()[3].Position, Vector2(10, 0));
    const auto stops = AlphaColor::CreateDictionaryFromGradient(banded);
    EXPECT_THAT(std::vector(std::views::keys(stops).begin(), std::views::keys(stops).end()),
                ElementsAre(0, 25, 75, 100));
    EXPECT_EQ(stops.at(0)->GetColor(), Color(1, 0, 0));
    // The ends share the nearest stop, so the outer bands have one colour each.
    EXPECT_EQ(stops.at(75), stops.at(100));
    EXPECT_EQ(stops.at(100)->GetColor(), Color(0, 0, 1, 0.5f));
}

/// The rectangles of a mesh's quads, with the share of the texture that each shows.
std::vector<std::pair<Rect, Rect>> Quads(const Mesh& mesh) {
    std::vector<std::pair<Rect, Rect>> quads;
    const auto vertices = mesh.Vertices();
    // Takes four vertices a quad. The first and third are opposite corners, bottom left and top
    // right, which is enough to rebuild both the place and the texture share.
    for (size_t first = 0; first + 3 < vertices.size(); first += 4) {
        quads.emplace_back(Rect::FromCorners(vertices[first].Position, vertices[first + 2].Position),
                           Rect::FromCorners(vertices[first].Uv, vertices[first + 2].Uv));
    }
    return quads;
}

TEST_F(GraphicsTest, ABackgroundImageFitsCoversCentresOrTilesItsTexture) {
    const auto image = Add<BackgroundImage>(R"(<Object rect="center 100 100"><BackgroundImage/></Object>)");
    int drawn = 0;
    // Counts the draws; the total is checked at the end of the test.
    image->OnDrawImage().AddListener({this, [&] { ++drawn; }});
    image->SetTexture(std::make_shared<Texture>(Bitmap(200, 100)));
    using Quad = std::pair<Rect, Rect>;
    // By default the texture covers the box. At full height the 200 x 100 texture is twice as wide
    // as the box, so half of it shows, starting at (1 - 0.5) / 2 = 0.25.
    EXPECT_THAT(Quads(image->GetMesh()), ElementsAre(Quad{{-50, -50, 100, 100}, {0.25f, 0, 0.5f, 1}}));
    EXPECT_EQ(image->ImageRect(), (Rect{0, 0, 100, 100}));

    image->SetSizing(BackgroundImage::SizingType::BestFitNoClipping);
    // Scaled by one half, the whole texture measures 100 x 50 and is centred, from y = -25 to 25.
    // ImageRect() below gives the upper edge, 25, as its y.
    EXPECT_THAT(Quads(image->GetMesh()), ElementsAre(Quad{{-50, -25, 100, 50}, {0, 0, 1, 1}}));
    EXPECT_EQ(image->ImageRect(), (Rect{-50, 25, 100, 50}));

    image->SetSizing(BackgroundImage::SizingType::Center);
    // Centring keeps the texture's own size. It is as high as the box, so the middle 100 of its
    // 200 pixels show, which happens to equal the covering case.
    EXPECT_THAT(Quads(image->GetMesh()), ElementsAre(Quad{{-50, -50, 100, 100}, {0.25f, 0, 0.5f, 1}}));

    image->SetTexture(std::make_shared<Texture>(Bitmap(40, 30)));
    image->SetSizing(BackgroundImage::SizingType::Tile);
    const auto tiles = Quads(image->GetMesh());
    // Columns of 40, 40 and 20 and rows of 30, 30, 30 and 10 fill the box: 3 x 4 = 12. The last
    // tile starts at (-50 + 80, -50 + 90) and shows 20 / 40 of the texture's width and 10 / 30 of
    // its height.
    ASSERT_THAT(tiles, testing::SizeIs(12));
    EXPECT_EQ(tiles.back(), (Quad{{30, 40, 20, 10}, {0, 0, 0.5f, 1.0f / 3}}));

    // 20,000 tiles are more than one mesh can hold.
    image->SetTexture(std::make_shared<Texture>(Bitmap(1, 1)));
    image->GetRectTransform().SetSize({200, 100});
    EXPECT_TRUE(image->GetMesh().IsEmpty());
    EXPECT_TRUE(image->IsTextureTooSmallForTiling());
    // Four meshes with content were drawn. The one given up for having too many tiles raises no
    // event, and changing texture and sizing together counted as a single draw.
    EXPECT_EQ(drawn, 4);
}

TEST_F(GraphicsTest, ATiledImageRepeatsItsTextureFromAShiftedStart) {
    const auto image = Add<TiledImage>(R"(<Object rect="bottom-left 100 40"><TiledImage tiling="2.5 1"/></Object>)");
    // Keeps the width of each quad and the horizontal span of the texture in it; the vertical side
    // is left out of the comparison.
    const auto columns = [&] {
        std::vector<std::array<float, 3>> found;
        for (const auto& [place, uv] : Quads(image->GetMesh())) found.push_back({place.width, uv.x, uv.Max().x});
        return found;
    };
    using Column = std::array<float, 3>;
    // 2.5 repeats over 100 pixels make tiles 40 wide, with half a tile at the end.
    EXPECT_THAT(columns(), ElementsAre(Column{40, 0, 1}, Column{40, 0, 1}, Column{20, 0, 0.5f}));
    image->SetTiling({1, 1});
    // Just the fraction of the offset counts. Shifted right by 0.25, the texture starts at 0.75,
    // so a quarter of it fills the first 25 pixels and the other three quarters the remaining 75.
    image->SetOffset({1.25f, 0});
    EXPECT_THAT(columns(), ElementsAre(Column{25, 0.75f, 1}, Column{75, 0, 0.75f}));
    // The sign of the tiling is ignored, so tiles are 50 wide, and a tiling of 0 upwards still
    // yields one row. The offset of -0.75 starts the texture at 0.75: 12.5 + 50 + 37.5 = 100.
    image->SetTiling({-2, 0});
    image->SetOffset({-0.75f, 0});
    EXPECT_THAT(columns(), ElementsAre(Column{12.5f, 0.75f, 1}, Column{50, 0, 1}, Column{37.5f, 0, 0.75f}));
}

TEST_F(GraphicsTest, ASkewShearsTheMeshAndAMultiImageChoosesItsSprite) {
    const Ref<SceneObject> box = Markup::Create(
        R"(<Object rect="bottom-left 10 10"><Image/><UISkewer xSkew="0.5"/><MultiImage/></Object>)", canvas);
    const auto corners = box->GetComponent<Image>()->GetMesh().Vertices();
    // x grows by 0.5 for every unit of height, so the top left corner moves from 0 to 5, while
    // corners at y = 0 stay where they are.
    EXPECT_EQ(corners[1].Position, Vector2(5, 10));
    EXPECT_EQ(corners[3].Position, Vector2(10, 0));

    // With no sprites to choose from, even index 0 is out of range.
    EXPECT_THROW(box->GetComponent<MultiImage>()->SetActiveImage(0), ArgumentOutOfRangeException);
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 3; ++i) sprites.push_back(std::make_shared<Sprite>(std::make_shared<Texture>(Bitmap(1, 1))));
    const Ref<SceneObject> pictures = Markup::Create(R"(<Object><Image/></Object>)", canvas);
    const Ref<MultiImage> chooser = pictures->AddComponent<MultiImage>();
    chooser->SetSprites(sprites);
    // Once there are sprites, no index throws: 5 settles on the last sprite and -4 on the first.
    // Index 0 shows the second one.
    for (const auto& [index, shown] : {std::pair(0, 1), std::pair(5, 2), std::pair(-4, 0)}) {
        chooser->SetActiveImage(index);
        EXPECT_EQ(pictures->GetComponent<Image>()->GetSprite(), sprites[shown]) << index;
    }
}

TEST_F(GraphicsTest, ARadialGradientIsAFanOfRingsAndBeamsAreSeparateWedges) {
    const auto disc = Add<RadialGradient>(R"(<Object rect="center 100 60"><RadialGradient/></Object>)");
    const Mesh& fan = disc->GetMesh();
    // A centre and 40 slices: 1 + 40 vertices and 40 x 3 indices. The first rim vertex is straight
    // up, at 30, half of the shorter side.
    EXPECT_EQ(fan.VertexCount(), 41);
    EXPECT_EQ(fan.Indices().size(), 120);
    EXPECT_EQ(fan.Vertices()[0].Color.a, 255);
    EXPECT_EQ(fan.Vertices()[1].Color.a, 0);
    EXPECT_NEAR(fan.Vertices()[1].Position.x, 0, 1e-5f);
    EXPECT_EQ(fan.Vertices()[1].Position.y, 30);

    const auto rings = Add<RadialGradient>(R"(<Object rect="center 100 60">
        <RadialGradient sliceCount="4" reverseGradient="true" fillMode="Envelop" gradient="0 #F00, 0.5 #0F0, 1 #00F"/>
      </Object>)");
    const Mesh& mesh = rings->GetMesh();
    // Three colour stops make a centre and two rings: 1 + 2 x 4 = 9 vertices. Each of the 4 slices
    // has one triangle inside and two between the rings, so 4 x 9 = 36 indices.
    EXPECT_EQ(mesh.VertexCount(), 9);
    EXPECT_EQ(mesh.Indices().size(), 36);
    // Reversed, the last stop's blue is at the centre and the first stop's red on the outer ring,
    // to which vertex 2 belongs.
    EXPECT_EQ(mesh.Vertices()[0].Color, Color32(Color(0, 0, 1)));
    EXPECT_EQ(mesh.Vertices()[2].Color, Color32(Color(1, 0, 0)));
    // Enveloping reaches the corners of the rectangle: the square root of 50 x 50 + 30 x 30 is
    // 58.31.
    EXPECT_NEAR(mesh.Vertices()[2].Position.y, 58.31f, 0.01f);

    const auto beams = Add<RadialGradientBeams>(R"(<Object rect="center 100 100"><RadialGradientBeams/></Object>)");
    // Ten beams share the centre and have two rim points of their own: 1 + 10 x 2 vertices and 10
    // x 3 indices.
    EXPECT_EQ(beams->GetMesh().VertexCount(), 21);
    EXPECT_EQ(beams->GetMesh().Indices().size(), 30);
    // The first beam is centred straight up and is a tenth of a turn wide at half width.
    const auto wedge = beams->GetMesh().Vertices();
    EXPECT_NEAR(wedge[1].Position.x, -wedge[2].Position.x, 0.001f);
    // With x passed first, the angle is measured from straight up. A tenth of a turn is 36
    // degrees, half width makes it 18, so the beam's left edge is at -9.
    EXPECT_NEAR(std::atan2(wedge[1].Position.x, wedge[1].Position.y) * 180 / 3.14159265f, -9, 0.01f);
}

TEST_F(GraphicsTest, AStemGrowsOutOfTheSideOfItsSourceThatFacesItsTip) {
    // The box's top side runs from (0, 100) to (200, 100), and the stem stands above and to the right of it.
    const auto base = [&](std::string_view options) {
        const Ref<SceneObject> scene = Markup::Create(
            fmt::format(R"(<Object><Object id="Box" rect="bottom-left 200 100 0 0"><Image color="#F00"/></Object>
                           <Object rect="bottom-left 10 10 300 300"><TooltipStem stemSource="@Box" {}/></Object></Object>)",
                        options),
            canvas);
        const auto stem = scene->Child(1).GetComponent<TooltipStem>();
        const auto vertices = stem->GetMesh().Vertices();
        // Vertex 2 is the tip. It sits at the stem's own origin, its pivot, within the tolerance
        // for feathering.
        EXPECT_LT(glm::length(vertices[2].Position), 3) << options;
        EXPECT_EQ(vertices[0].Color, Color32(Color(1, 0, 0)));
        // In the box's own space: its pivot is its lower left corner.
        const Transform& box = scene->Child(0).GetTransform();
        // Goes through world space, since the stem and the box have different origins.
        const auto inBox = [&](Vector2 at) {
            return Vector2(box.InverseTransformPoint(stem->GetTransform().TransformPoint({at, 0})));
        };
        return std::pair(inBox(vertices[0].Position), inBox(vertices[1].Position));
    };
    // Feathering moves each corner by about a pixel, more at the sharp tip.
    const auto near = [](std::pair<Vector2, Vector2> found, Vector2 first, Vector2 second) {
        return glm::distance(found.first, first) < 3 && glm::distance(found.second, second) < 3;
    };
    // Half of the side's 200 is 100, centred on 100, so the base runs from 50 to 150.
    EXPECT_TRUE(near(base(R"(sourceSideSelection="Top" sourceWidth="0.5")"), {50, 100}, {150, 100}));
    // An offset of 1 pushes the base as far as it goes without leaving the side, from 100 to 200.
    EXPECT_TRUE(
        near(base(R"(sourceSideSelection="Top" sourceWidth="0.5" sourceCenterOffset="1")"), {100, 100}, {200, 100}));
    // A width above 1 is cut to the whole side.
    EXPECT_TRUE(near(base(R"(sourceSideSelection="Right" sourceWidth="2")"), {200, 100}, {200, 0}));
    // Up and to the right, the top side looks wider from the tip than the right side does.
    EXPECT_TRUE(near(base(""), {200, 100}, {0, 100}));
    // Takes the runner-up of the same ranking, the right side.
    EXPECT_TRUE(near(base(R"(sourceSideSelection="AutoNearestSecond")"), {200, 100}, {200, 0}));
}

TEST_F(GraphicsTest, OnACanvasInTheWorldAStemRunsFromAWholeSideOfItsSourceToItsPivot) {
    const auto stemOf = [&](std::string_view options) {
        // The sign has a canvas of its own and is not placed under the fixture's, whose render
        // mode would otherwise apply.
        const Ref<SceneObject> sign = Markup::Create(fmt::format(R"(<Object><Canvas renderMode="WorldSpace"/>
              <Object id="Box" rect="bottom-left 200 100 0 0"><Image color="#F00"/></Object>
              <Object rect="bottom-left 10 10 300 300"><TooltipStem stemSource="@Box" {}/></Object></Object>)",
                                                                 options));
        // Turned a little, at a unit a pixel.
        sign->GetRectTransform().SetPlacement({.sizeDelta = {400, 400}});
        sign->GetTransform().SetPosition({30, 20, 500});
        sign->GetTransform().SetRotation(FromEuler({0, 20, 0}));
        return sign->Child(1).GetComponent<TooltipStem>();
    };
    const auto ends = [](const Ref<TooltipStem>& stem) {
        const auto vertices = stem->GetMesh().Vertices();
        const Transform& box = stem->Object().ParentOrNull()->Child(0).GetTransform();
        std::vector<Vector2> inBox;
        // In the world the stem has two base vertices and two at the tip; taking the first four
        // requires the mesh to hold at least that many.
        for (const Vertex& vertex : vertices.first(4)) {
            inBox.push_back(
                Vector2(box.InverseTransformPoint(stem->GetTransform().TransformPoint({vertex.Position, 0}))));
        }
        return inBox;
    };
    const auto near = [](const std::vector<Vector2>& found, std::vector<Vector2> wanted) -> testing::AssertionResult {
        std::string seen;
        for (const Vector2& point : found) seen += fmt::format(" ({}, {})", point.x, point.y);
        // The sizes are compared first because the loop indexes both lists. Failures carry the
        // points found, which a plain bool would not show.
        if (found.size() != wanted.size()) return testing::AssertionFailure() << seen;
        for (size_t i = 0; i < found.size(); ++i) {
            // Feathering moves each corner by about a pixel, more at the sharp tip.
            if (glm::distance(found[i], wanted[i]) > 3) return testing::AssertionFailure() << seen;
        }
        return testing::AssertionSuccess();
    };
    // The stem's pivot, its tip, is the lower left corner of its rectangle.
    const Vector2 tip{300, 300};
    EXPECT_TRUE(near(ends(stemOf(R"(sourceSideSelection="Top" sourceWidth="0.5" sourceCenterOffset="1")")),
                     {{0, 100}, {200, 100}, tip, tip}))
        << "the base is the whole side, whatever its width and offset";
    // The named Bottom runs right to left, the opposite of Top. With the Edges mode both tip
    // vertices still meet at the pivot.
    EXPECT_TRUE(near(ends(stemOf(R"(sourceSideSelection="Bottom" pointMode="Edges")")), {{200, 0}, {0, 0}, tip, tip}));
    // Up and to the right, the top side looks wider from the tip than the right side does.
    EXPECT_TRUE(near(ends(stemOf("")), {{200, 100}, {0, 100}, tip, tip}));
    EXPECT_TRUE(near(ends(stemOf(R"(sourceSideSelection="AutoNearestSecond")")), {{200, 100}, {200, 0}, tip, tip}));

    // Turned with its canvas, the stem is upright on it and stays so.
    const Ref<TooltipStem> stem = stemOf("");
    Step();
    const Quaternion turned = stem->Object().ParentOrNull()->GetTransform().Rotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is what must be 1.
    EXPECT_NEAR(std::abs(glm::dot(stem->GetTransform().Rotation(), turned)), 1, 1e-6f);
}

/// Offset, blur, spread and opacity of each layer.
std::vector<std::array<float, 4>> Layers(const MaterialShadowCoordinator& shadow) {
    std::vector<std::array<float, 4>> layers;
    for (int i = 0; i < shadow.Object().ChildCount(); ++i) {
        const SceneObject& child = shadow.Object().Child(i);
        // Replaced layers can still be among the children while they wait to be removed, and
        // hidden ones stay there too; neither is part of the visible shadow.
        if (child.IsDoomed() || !child.ActiveSelf()) continue;
        const Ref<ShadowGraphic> layer = child.GetComponent<ShadowGraphic>();
        layers.push_back({Rounded(layer->Offset().y), Rounded(layer->Blur()), Rounded(layer->Spread()),
                          Rounded(layer->GetColor().a)});
    }
    return layers;
}

TEST_F(GraphicsTest, AnElevationGivesThreeLayersTheirShadows) {
    const auto shadow =
        Add<MaterialShadowCoordinator>(R"(<Object rect="center 300 200"><MaterialShadowCoordinator/></Object>)");
    using Layer = std::array<float, 4>;
    EXPECT_THAT(Layers(*shadow), ElementsAre(Layer{1, 5, 1, 0.052f}, Layer{0, 3, 0.25f, 0.1f}, Layer{2, 3, 0, 0.32f}));
    shadow->SetElevation(16);
    EXPECT_THAT(Layers(*shadow),
                ElementsAre(Layer{6, 32, 4.571f, 0.083f}, Layer{10, 24, 2, 0.128f}, Layer{10, 12, -4, 0.32f}));
    // Elevation is limited to 24 and the alpha multiplier to 10; a value as tiny as 0.00005
    // becomes exactly 0, at which no layer is shown.
    shadow->SetElevation(30);
    EXPECT_EQ(shadow->Elevation(), 24);
    shadow->SetAlphaMultiplier(20);
    EXPECT_EQ(shadow->AlphaMultiplier(), 10);
    shadow->SetElevation(0.00005f);
    EXPECT_EQ(shadow->Elevation(), 0);
    EXPECT_THAT(Layers(*shadow), ElementsAre());

    // Undoes the limits tested above, so that the opacities and sizes below belong to elevation 2
    // alone.
    shadow->SetAlphaMultiplier(1);
    shadow->SetElevation(2);
    shadow->SetIsRoundedSquare(true);
    EXPECT_THAT(Layers(*shadow), ElementsAre(Layer{1, 7.5f, 1.5f, 0.052f}, Layer{0, 4.5f, 0.175f, 0.1f},
                                             Layer{2.2f, 9.3f, -3.8f, 0.48f}));
    // A rounded square has a lower ceiling than the plain shape: 4 in place of 24.
    shadow->SetElevation(10);
    EXPECT_EQ(shadow->Elevation(), 4);
}

TEST_F(GraphicsTest, LayersMadeAgainOutliveTheOnesTheyReplace) {
    const auto shadow =
        Add<MaterialShadowCoordinator>(R"(<Object rect="center 300 200"><MaterialShadowCoordinator/></Object>)");
    // Rebuilds the layers and then changes their kind with no frame in between, so old and new
    // layers may exist side by side.
    shadow->ForceUpdateShadow();
    shadow->SetIsCircleShadow(true);
    const auto circles = shadow->Object().GetComponentsInChildren<CircleShadow>();
    EXPECT_THAT(circles, testing::SizeIs(3));
    for (const Ref<CircleShadow>& circle : circles) {
        EXPECT_EQ(circle->Segments(), 50);
        // The layers take on the size of the object that casts the shadow.
        EXPECT_EQ(circle->GetRectTransform().GetRect().Size(), Vector2(300, 200));
    }
    shadow->SetIsCircleShadow(false);
    // A frame lets the replaced layers go; exactly the three new ones may remain, and each must
    // still have a mesh.
    Step();
    EXPECT_EQ(shadow->Object().ChildCount(), 3);
    EXPECT_THAT(Layers(*shadow), testing::SizeIs(3));
    for (const Ref<SceneObject>& layer : shadow->Object().Children()) {
        EXPECT_FALSE(layer->GetComponent<BoxShadow>()->GetMesh().IsEmpty()) << layer->Name();
    }
}

TEST_F(GraphicsTest, AnElevationTweensThroughItsSetter) {
    const auto shadow =
        Add<MaterialShadowCoordinator>(R"(<Object rect="center 300 200"><MaterialShadowCoordinator/></Object>)");
    // Both a negative duration and a negative target elevation are refused.
    EXPECT_THROW(shadow->TweenElevation(4, -1, Easing::Linear), ArgumentOutOfRangeException);
    EXPECT_THROW(shadow->TweenElevation(-1, 1, Easing::Linear), ArgumentOutOfRangeException);
    shadow->TweenElevation(2, 1, Easing::Linear);
    // This call leaves no tween running, unlike the one to 8 below.
    EXPECT_FALSE(Tweens::IsTweening(*shadow));

    shadow->TweenElevation(8, 1, MaterialEasing::Standard);
    EXPECT_TRUE(Tweens::IsTweening(*shadow));
    // Runs slightly past the duration of one second, so the tween has ended and the value must be
    // exact.
    StepSeconds(1.1);
    EXPECT_EQ(shadow->Elevation(), 8);
    // The second figure of a layer is its blur. That it changed shows the tween updated the layers
    // and not just the stored number.
    EXPECT_EQ(Layers(*shadow).front()[1], 16);
}

/// Counts the clicks that reach its object.
struct Clicked : Component, IClickHandler {
    void OnPointerClick(const PointerData&) override { ++count; }
    int count = 0;
};

// Works with real taps on a screen, so hits pass through event handling and not through a direct
// call to the filter. Show() must come before TapAt(), which reads the two counters set there.
class CircleHitTest : public ScreenTest {
protected:
    CircleHitTest() : ScreenTest(&RegisterFramework) {}

    /// Which of the circle and what lies below it a tap at that offset from the middle of the screen reaches.
    std::string TapAt(Vector2 offset) {
        // Compares the counts before and after, so earlier taps in the same scene do not matter.
        const int before = circle->count, beneath = below->count;
        user.TapAt(Vector2(270, 480) + offset);
        return circle->count > before ? "circle" : below->count > beneath ? "below" : "none";
    }

    /// A circle in a square of 200 in the middle of the screen, over an area that fills it.
    void Show(std::string_view attributes, std::string_view pivot = "0.5 0.5") {
        // The qualified name is needed: a plain Show would find this overload and call itself
        // without end. The circle comes after the area in the markup and so lies on top of it.
        ScreenTest::Show(fmt::format(R"(<Object name="below"><HitArea/></Object>
            <Object name="circle" rect="center 200 200" pivot="{}"><CircleGraphic {}/></Object>)",
                                     pivot, attributes));
        circle = Scenes::Find("circle")->AddComponent<Clicked>();
        below = Scenes::Find("below")->AddComponent<Clicked>();
    }

    Ref<Clicked> circle, below;
};

TEST_F(CircleHitTest, ATapBesideTheShapeButInsideItsRectangleGoesToWhatLiesBelow) {
    // The radius is 100. The corner point is 127 from the centre but still inside the square; 95
    // falls within a ring of thickness 20, which spans 80 to 100, and 40 falls in its hole.
    const Vector2 centre{0, 0}, corner{90, 90}, onRing{0, -95}, inHole{40, 0};
    const struct {
        std::string_view attributes;
        std::vector<std::string> expected;  // at the centre, the corner, the ring and in the hole
    } cases[] = {
        {"", {"circle", "circle", "circle", "circle"}},
        {R"(raycastFilter="Shape")", {"circle", "below", "circle", "circle"}},
        {R"(raycastFilter="Border")", {"circle", "below", "circle", "circle"}},
        {R"(raycastFilter="Border" border="true" thickness="20")", {"below", "below", "circle", "below"}},
        {R"(raycastFilter="Shape" border="true" thickness="20")", {"circle", "below", "circle", "circle"}},
    };
    // Without a filter the whole rectangle takes the tap. Shape counts the full disc even when a
    // ring is drawn; Border leaves the hole open, though on a circle without a border it behaves
    // like Shape.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.attributes);
        Show(each.attributes);
        EXPECT_THAT((std::vector{TapAt(centre), TapAt(corner), TapAt(onRing), TapAt(inHole)}),
                    testing::ElementsAreArray(each.expected));
        // The next case uses the same object names, so the old scene has to be gone before Find()
        // looks them up again.
        Scenes::Find("Canvas")->Destroy();
        Step();
    }
}

TEST_F(CircleHitTest, TheCircleFollowsItsPivotAndAnUnknownFilterOnARingNeverHits) {
    // With its pivot at the top right corner, in the middle of the screen, the radius is a whole side: the rectangle
    // holds a quarter of the circle, and its far corner lies outside.
    Show(R"(raycastFilter="Shape" radiusControlledBy="Width")", "1 1");
    // 141 from the pivot and so inside the radius of 200, while the next point, at 276, is outside
    // it though still in the rectangle.
    EXPECT_EQ(TapAt({-100, -100}), "circle");
    EXPECT_EQ(TapAt({-195, -195}), "below");
    // Only 7 from the circle's centre, but the rectangle ends at the pivot: a tap has to pass both
    // the rectangle and the shape.
    EXPECT_EQ(TapAt({5, 5}), "below") << "outside its rectangle";

    // An unknown filter is reported in the log and treated as a miss, in contrast to an unknown
    // radius source, which throws.
    log.Allow("Unknown RaycastFilterType : 7");
    CircleGraphic& ring = *Get<CircleGraphic>("circle");
    ring.SetBorder(true);
    ring.SetRaycastFilter(static_cast<CircleGraphic::RaycastFilterType>(7));
    // The same point hit the circle under the Shape filter above.
    EXPECT_EQ(TapAt({-100, -100}), "below");
}

}  // namespace
}  // namespace Praxim
