/*
 * Runs a Dear ImGui frame for the registered components and keeps the result as meshes for the
 * canvas overlay. `Update` feeds the input, lets the enabled drawers draw inside one window that
 * fills the screen, copies the triangles out, and then publishes the texts and claimed areas of
 * that frame. The canvas fetches the meshes through `AddTo`. The library measures y from the top
 * while the engine's input and meshes measure it from the bottom, so values are flipped wherever
 * they cross over.
 */
#include "engine/immediate/ImmediateGui.h"

#include <algorithm>
#include <set>

#include <imgui.h>

#include "engine/core/Logger.h"
#include "engine/immediate/ImmediateContext.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/graphics/CanvasSystem.h"

namespace Praxim {
namespace {

/// The library's own keys, and ours that stand for them.
constexpr std::pair<ImGuiKey_, Key> KeyMap[] = {
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_PageUp, Key::PageUp},
    {ImGuiKey_PageDown, Key::PageDown},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Insert, Key::Insert},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Space, Key::Space},
    {ImGuiKey_Enter, Key::Return},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_KeyPadEnter, Key::KeypadEnter},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
    {ImGuiKey_Y, Key::Y},
    {ImGuiKey_Z, Key::Z},
};

// Equal to the default size of `TextLook`, so default text in the TrueType face is drawn at the
// size it was rasterised for.
constexpr float FontPixels = 15;

const char* ClipboardText(void* data) {
    auto& copy = *static_cast<std::string*>(data);
    // The library gets a bare pointer, so the text is kept in the context's `clipboardCopy`, where
    // it outlives this call.
    copy = Clipboard::Current().Text();
    return copy.c_str();
}

void SetClipboardText(void*, const char* text) {
    Clipboard::Current().SetText(text);
}

}  // namespace

ImmediateGui::Context::Context() {
    IMGUI_CHECKVERSION();
    library = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of it is kept on disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;
    io.ClipboardUserData = &clipboardCopy;
    io.GetClipboardTextFn = &ClipboardText;
    io.SetClipboardTextFn = &SetClipboardText;
    // The library looks its keys up through this table, so `KeysDown` can be indexed by our own
    // key numbers.
    for (const auto& [theirs, ours] : KeyMap) io.KeyMap[theirs] = static_cast<int>(ours);

    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    // Padding or a border would shrink the clip rectangle, and controls could not reach the edge
    // of the screen.
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.FrameRounding = 4;
    style.ScrollbarSize = 12;

    // The library reads TrueType outlines only, which the interface's own typeface does not have.
    if (const auto file = FontLibrary().Locate("truetype/dejavu", "DejaVuSans.ttf")) {
        io.Fonts->AddFontFromFileTTF(file->c_str(), FontPixels);
    } else {
        io.Fonts->AddFontDefault();
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    Bitmap bitmap(width, height);
    bitmap.Write(bitmap.Area(), {pixels, static_cast<size_t>(width) * height * 4}, width * 4);
    fontAtlas = std::make_shared<Texture>(std::move(bitmap), TextureFilter::Linear);
    fontAtlas->SetName("Immediate-mode font");
    // The id is the texture's bare address, by which `CollectTriangles` recognises the font again.
    io.Fonts->SetTexID(fontAtlas.get());
}

ImmediateGui::Context::~Context() {
    ImGui::DestroyContext(library);
}

void ImmediateGui::Context::MakeCurrent() const {
    // The library works on one global context, so this has to come before the other calls of a
    // frame.
    ImGui::SetCurrentContext(library);
}

ImmediateGui& ImmediateGui::Current() {
    return Engine::Current().State<ImmediateGui>();
}

ImmediateGui::ImmediateGui() = default;

ImmediateGui::~ImmediateGui() {
    // The overlay holds a pointer to this object and must not be called once it is gone.
    CanvasSystem::Current().SetOverlay({});
}

void ImmediateGui::Add(Component& drawer) {
    // Refusing other components here lets `Update` use the result of the same cast without a
    // check.
    if (!dynamic_cast<IImmediateGui*>(&drawer)) {
        throw ArgumentException(drawer.GetType().Name() + " does not draw with the immediate-mode interface");
    }
    // Adding a component twice has no further effect, so it is not drawn twice in a frame.
    if (std::ranges::find(drawers, &drawer) == drawers.end()) drawers.emplace_back(drawer);
}

void ImmediateGui::Remove(const Component& drawer) {
    std::erase(drawers, &drawer);
}

void ImmediateGui::Update() {
    // Empty references go first, because the loop below follows each one that is left.
    std::erase_if(drawers, [](const Ref<Component>& drawer) { return !drawer; });
    if (drawers.empty()) {
        // After the last drawer has gone, the old picture is cleared once; later frames return
        // here without asking the canvas to draw again.
        if (meshes.empty() && shownTexts.empty()) return;
        meshes.clear();
        shownTexts.clear();
        claimed.clear();
        CanvasSystem::Current().Invalidate();
        return;
    }
    // The context and its font atlas are made only when there is a first drawer, and the overlay
    // is set along with them.
    if (!context) {
        context = std::make_unique<Context>();
        CanvasSystem::Current().SetOverlay({this, &ImmediateGui::AddTo});
    }
    context->MakeCurrent();
    // `NewFrame` works from the input state as it finds it, so the events have to be in place
    // before it.
    FeedInput();

    ImGui::NewFrame();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // With the window at the corner of the screen, coordinates outside a scroll view are plain
    // screen pixels.
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(screen);
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoScrollWithMouse);
    // Controls throw unless this is set, which confines them to the drawers' own calls below.
    context->drawing = true;
    context->textEntry.reset();
    // The deepest first, so that the least deep ends on top.
    std::vector<std::pair<int, IImmediateGui*>> order;
    for (const Ref<Component>& drawer : drawers) {
        auto* gui = dynamic_cast<IImmediateGui*>(drawer.Get());
        if (drawer->IsActiveAndEnabled()) order.emplace_back(gui->ImmediateGuiDepth(), gui);
    }
    // Depth 5 is drawn before depth 1, and drawers of equal depth keep the order in which they
    // were added.
    std::ranges::stable_sort(order, std::greater<>(), &std::pair<int, IImmediateGui*>::first);
    for (const auto& [depth, gui] : order) {
        // Ids are mixed with the drawer's address, so two components can each have a button with
        // the same label.
        ImGui::PushID(gui);
        Guarded([&] { gui->OnImmediateGui(); });
        ImGui::PopID();
    }
    context->drawing = false;
    ImGui::End();
    ImGui::Render();

    // The library's draw data holds only until its next frame, so it is copied out straight after
    // `Render`.
    CollectTriangles();
    // The system shows its keyboard or input method there, and a person knows where to type.
    if (const auto& area = context->textEntry) {
        // Turned to measure from the bottom: on a screen 720 high, a field at y 100 with height 30
        // gets y 590.
        Input::Current().SetTextEntryArea(Rect{area->x, screen.y - area->y - area->height, area->width, area->height});
    }
    // Drawing fills the `next` lists, and swapping them in only here means that `Claims` answers
    // from the last complete frame even while a new one is being drawn.
    shownTexts = std::exchange(nextShownTexts, {});
    claimed = std::exchange(nextClaimed, {});
    CanvasSystem::Current().Invalidate();
}

void ImmediateGui::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 screen = CanvasSystem::Current().ScreenSize();
    io.DisplaySize = {screen.x, screen.y};
    // The library requires a time step above zero, which a frame without elapsed time would not
    // give.
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);

    // A press and its release in one frame must still be seen down for a frame.
    for (const Key key : std::exchange(context->releasedKeys, {})) io.KeysDown[static_cast<int>(key)] = false;
    for (const int button : std::exchange(context->releasedButtons, {})) io.MouseDown[button] = false;
    // Wheel turns are added up over the events of a frame, so each frame starts from zero.
    io.MouseWheel = 0;
    io.MouseWheelH = 0;

    const Input& input = Input::Current();
    const auto toScreen = [&](Vector2 position) { return ImVec2(position.x, screen.y - position.y); };
    std::set<int> pressedButtons;
    std::set<Key> pressedKeys;
    for (const DeviceEvent& event : input.Events()) {
        // One pointer plays the mouse: those with a number above zero are passed over.
        if (const auto* pointer = std::get_if<PointerAction>(&event); pointer && pointer->Pointer <= 0) {
            const int button = static_cast<int>(pointer->Button);
            io.MousePos = toScreen(pointer->Position);
            switch (pointer->What) {
                // The library takes this position to mean that there is no mouse.
                case PointerAction::Kind::Leave: io.MousePos = {-FLT_MAX, -FLT_MAX}; break;
                case PointerAction::Kind::Down:
                    io.MouseDown[button] = true;
                    pressedButtons.insert(button);
                    break;
                case PointerAction::Kind::Up:
                case PointerAction::Kind::Cancel:
                    // A button pressed in this same frame stays down for now and is let go in the
                    // next; one held since an earlier frame goes up at once.
                    if (pressedButtons.contains(button)) {
                        context->releasedButtons.push_back(button);
                    } else {
                        io.MouseDown[button] = false;
                    }
                    break;
                case PointerAction::Kind::Move: break;
            }
        } else if (const auto* wheel = std::get_if<WheelTurn>(&event)) {
            io.MouseWheel += wheel->Notches.y;
            io.MouseWheelH += wheel->Notches.x;
        } else if (const auto* stroke = std::get_if<KeyStroke>(&event)) {
            const auto index = static_cast<size_t>(stroke->Key);
            // The library's key table has a fixed size, and a key number beyond it would write
            // outside.
            if (index >= std::size(io.KeysDown)) continue;
            if (stroke->IsDown) {
                io.KeysDown[index] = true;
                pressedKeys.insert(stroke->Key);
            } else if (pressedKeys.contains(stroke->Key)) {
                context->releasedKeys.push_back(stroke->Key);
            } else {
                io.KeysDown[index] = false;
            }
        } else if (const auto* typed = std::get_if<TypedText>(&event)) {
            // Typed characters come as events of their own, apart from the key strokes, which
            // drive editing and shortcuts.
            io.AddInputCharactersUTF8(typed->Text.c_str());
        }
    }
    // From the keys' own events, which a field that has taken the keyboard still gets.
    const auto held = [&](Key left, Key right) {
        return io.KeysDown[static_cast<int>(left)] || io.KeysDown[static_cast<int>(right)];
    };
    // Worked out after the loop, so a modifier pressed in this frame already counts.
    io.KeyCtrl = held(Key::LeftControl, Key::RightControl);
    io.KeyShift = held(Key::LeftShift, Key::RightShift);
    io.KeyAlt = held(Key::LeftAlt, Key::RightAlt);
}

void ImmediateGui::CollectTriangles() {
    meshes.clear();
    const ImDrawData* data = ImGui::GetDrawData();
    const float height = data->DisplaySize.y;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (int list = 0; list < data->CmdListsCount; ++list) {
        const ImDrawList& source = *data->CmdLists[list];
        for (const ImDrawCmd& command : source.CmdBuffer) {
            if (command.UserCallback || command.ElemCount == 0) continue;
            // The clip holds left, top, right and bottom in x, y, z and w. On a screen 600 high, a
            // top of 100 and a bottom of 300 become the span from 300 to 500.
            const Rect clip = Rect::FromCorners({command.ClipRect.x, height - command.ClipRect.w},
                                                {command.ClipRect.z, height - command.ClipRect.y});
            if (clip.IsEmpty()) continue;
            const ImDrawIdx* first = source.IdxBuffer.Data + command.IdxOffset;
            // Commands share one vertex buffer, so only the range this one uses is copied and its
            // indices are moved to start at 0: 8, 9, 10 become 0, 1, 2. The indices count from
            // `VtxOffset`, which is added when reading vertices but not when writing indices.
            const auto [low, high] = std::minmax_element(first, first + command.ElemCount);
            vertices.clear();
            indices.clear();
            for (unsigned index = command.VtxOffset + *low; index <= command.VtxOffset + *high; ++index) {
                const ImDrawVert& vertex = source.VtxBuffer[static_cast<int>(index)];
                const ImU32 colour = vertex.col;
                // The packed colour has red in its lowest byte and alpha in its highest. The
                // texture's v is flipped as well, so 0.25 becomes 0.75.
                vertices.push_back({{vertex.pos.x, height - vertex.pos.y},
                                    Color32(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, colour >> 24),
                                    {vertex.uv.x, 1 - vertex.uv.y}});
            }
            for (unsigned element = 0; element < command.ElemCount; ++element) {
                indices.push_back(static_cast<int>(first[element]) - static_cast<int>(*low));
            }
            Mesh mesh;
            const auto* texture = static_cast<const Texture*>(command.GetTexID());
            // The command carries a bare address, which is only compared here. The mesh is given
            // the matching shared pointer, or none when the address is unknown.
            const auto known = std::ranges::find(frameTextures, texture, &std::shared_ptr<const Texture>::get);
            mesh.UseTexture(texture == context->fontAtlas.get() ? context->fontAtlas
                            : known != frameTextures.end()      ? *known
                                                                : nullptr);
            mesh.AddStream(vertices, indices);
            meshes.emplace_back(std::move(mesh), Clip{clip});
        }
    }
    // These kept the pictures alive from the drawing call until here; the meshes have been handed
    // their own pointers by now.
    frameTextures.clear();
}

void ImmediateGui::AddTo(DrawList& frame) {
    // The meshes stay until the next `Update` replaces them, so the same picture can be added to
    // more than one frame.
    for (const auto& [mesh, clip] : meshes) frame.Add(mesh, {}, clip);
}

bool ImmediateGui::Claims(Vector2 screenPosition) const {
    const float height = CanvasSystem::Current().ScreenSize().y;
    const Vector2 fromTop{screenPosition.x, height - screenPosition.y};
    return std::ranges::any_of(claimed, [&](const Rect& area) { return area.Contains(fromTop); });
}

void* ImmediateGui::TextureId(std::shared_ptr<const Texture> texture) {
    void* id = const_cast<Texture*>(texture.get());
    // Held because the library stores nothing but the address, and the caller may let go of the
    // texture before the triangles are collected.
    frameTextures.push_back(std::move(texture));
    return id;
}

void ImmediateGui::Record(std::string text, const Rect& area) {
    nextShownTexts.push_back({std::move(text), area});
}

void ImmediateGui::Claim(const Rect& area) {
    nextClaimed.push_back(area);
}

bool ImmediateGui::IsDrawing() const {
    // There is no context before the first drawer, which counts as not drawing.
    return context && context->drawing;
}

}  // namespace Praxim
