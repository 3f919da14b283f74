// A rich text from content, with settings of its own: parsed for its tags, shaped, measured and set in a box, and then
// asked what an input field asks of it. The first ten bytes are the settings.

#include "engine/Modules.h"
#include "engine/core/Unicode.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/text/Text.h"
#include "tests/fuzz/FuzzEngine.h"

using namespace Praxim;

namespace {

// The static is built on the first call and handed out again on later ones, so one component
// serves the whole run and keeps its settings from input to input.
Ref<RichText> Shown() {
    static const Ref<RichText> text = [] {
        const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        const Ref<SceneObject> object = SceneObject::Create("Text", canvas);
        return object->AddComponent<RichText>();
    }();
    return text;
}

// Reads the byte as two's complement, so that spacing can be negative too: 200 gives -56, and the
// range is -128 to 127.
float Signed(uint8_t byte) {
    return static_cast<float>(static_cast<int8_t>(byte));
}

// Takes exactly ten bytes in a fixed order and calls each setter whatever the bits say, so no
// setting is left over from the input before.
void Configure(RichText& text, FuzzInput& input) {
    const uint8_t flags = input.Byte();
    // The case uses the whole byte and the switches its bits: 13 gives case 1, bold by 4 and
    // italic by 8, with tags and wrapping on because 16 and 32 are clear.
    text.SetCase(static_cast<TextCase>(flags % 3));
    text.SetWeight((flags & 4) ? FontWeight::Bold : FontWeight::Regular);
    text.SetItalic(flags & 8);
    text.SetTags(!(flags & 16));
    text.SetWrap(!(flags & 32));
    text.SetOverflow((flags & 64) ? TextOverflow::Ellipsis : TextOverflow::Spill);
    const uint8_t alignment = input.Byte();
    text.SetAlign(static_cast<HorizontalAlignment>(alignment % 5));
    // One byte holds both alignments: 13 gives 13 % 5 = 3 across and 13 / 5 % 3 = 2 down.
    text.SetVerticalAlign(static_cast<VerticalAlignment>(alignment / 5 % 3));
    text.SetFontSize(input.Byte());
    // Nothing keeps this below the font size: bytes 10 and 200 ask for size 10 with a minimum of
    // 100.
    text.SetMinFontSize(input.Byte() / 2.0f);
    text.SetMaxLines(input.Byte() % 8);
    text.SetLetterSpacing(Signed(input.Byte()));
    text.SetWordSpacing(Signed(input.Byte()));
    text.SetLineSpacing(input.Byte() / 64.0f);
    const float width = input.Byte() * 8.0f, height = input.Byte() * 8.0f;
    text.GetRectTransform().SetSizeDelta({width, height});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BootFuzzEngine(&RegisterEngineModules);
    Shown();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    RichText& text = *Shown();
    Configure(text, input);
    text.SetText(std::string(input.Rest()));

    const std::string shown = text.ShownText();
    text.WishedWidth();
    text.WishedHeight(text.GetRectTransform().Size().x);
    const TextLayout layout = text.LayOut();
    layout.ForEachGlyph([](const ShapedGlyph&, Vector2, std::optional<Color>) {});
    layout.Bounds();
    layout.IsShortened();

    // Where an input field puts its caret: at the starts of characters, and at the end.
    std::vector<size_t> offsets;
    // Next moves the offset on by a whole character. The cap of 64 bounds the work on long texts,
    // and the end is added after it.
    for (size_t offset = 0; offset < shown.size() && offsets.size() < 64; Unicode::Next(shown, offset)) {
        offsets.push_back(offset);
    }
    // Added even for an empty text, so front, back and the middle element below always exist.
    offsets.push_back(shown.size());
    for (const size_t offset : offsets) {
        const Rect caret = layout.CaretAt(offset);
        layout.OffsetAt(caret.Center());
        layout.LineAround(offset);
        layout.IsRightToLeftAt(offset);
    }
    layout.RangeRects(offsets.front(), offsets.back());
    layout.RangeRects(offsets[offsets.size() / 2], offsets.back());
    for (const Vector2& point : {Vector2(-1e6f, -1e6f), Vector2(0, 0), Vector2(1e6f, 1e6f)}) layout.OffsetAt(point);
    return 0;
}
