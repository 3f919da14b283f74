// A module's style sheet, as the application receives it: laid over the default sheet, and applied to a tree that holds
// every kind of graphic that a declaration acts on.

#include "engine/markup/Markup.h"
#include "engine/scene/SceneObject.h"
#include "framework/Framework.h"
#include "framework/styling/Dadidede.h"
#include "framework/styling/css/CssSources.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

namespace {

// StyledTree finds "Canvas" and "Module" by name, and the base source refers to the id "canvas",
// so these must stay in step with the code. The tree also holds an object without graphics and an
// inactive branch.
constexpr std::string_view Tree = R"(
<Object>
  <Object id="module" name="Module"><StringCssSource/></Object>
  <Object id="canvas" name="Canvas" class="page">
    <Canvas/><Image/>
    <StreamingAssetsCssSource streamingAssetsFileName="Styles/Default.css"/>
    <Dadidede baseSource="@canvas:StreamingAssetsCssSource"/>
    <Object name="Card" class="card"><CanvasGroup/><RoundedImage/>
      <QuorbleElement id="main" class="h2 x" state="right"/>
      <Object class="h2 primary-text"><Text text="A title"/></Object>
      <Object class="body"><RichText text="Some &lt;b&gt;bold&lt;/b&gt; words"/></Object>
      <Object class="ink"><Icon name="star"/></Object>
      <Object class="band"><RoundedBorder/></Object>
      <Object class="fill"><Image/><UIGradient/></Object>
      <Object class="empty"/>
      <Object active="false"><Object class="x"><Text/></Object></Object>
    </Object>
    <Object template="widgets/Button" label="btn_play"/>
  </Object>
</Object>)";

struct Styled {
    Ref<SceneObject> canvas;
    Ref<StringCssSource> module;
};

// Builds the tree once and joins the two sheets: the markup names the default one as base, and
// SetCssSource adds the module's.
Styled& StyledTree() {
    static Styled scene = [] {
        const Ref<SceneObject> root = Markup::Create(Tree);
        const Ref<SceneObject> canvas = root->Find("Canvas");
        Styled made{canvas, root->Find("Module")->GetComponent<StringCssSource>()};
        canvas->GetComponent<Dadidede>()->SetCssSource(made.module);
        return made;
    }();
    return scene;
}

}  // namespace

// The tree needs the component types that the framework registers, so the boot comes first.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterFramework);
    StyledTree();
    return 0;
}

// The whole input is the sheet, with no settings byte in front. Nothing is caught here, so an
// exception from reading or applying a sheet ends the run as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Styled& scene = StyledTree();
    scene.module->SetCSS(FuzzInput(data, size).Rest());
    Dadidede::StyleNow(*scene.canvas);
    return 0;
}
