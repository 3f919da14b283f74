/*
 * Wraps an SDL window with its OpenGL ES 3 context and turns SDL's events into the engine's input.
 * `Native` owns the SDL objects, and `Window` works through it. `Poll` empties SDL's queue into
 * `Native::Handle`, which posts pointer, key and text events to `Input` and notes quitting and
 * redrawing in the `Requests` that it returns. SDL measures from the top in window units and the
 * engine from the bottom in pixels, so positions are converted on the way in and the text area on
 * the way out. The context serves one thread at a time: `ReleaseContext` on the old one comes
 * before `TakeContext` on the next.
 */
#include "engine/platform/Window.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <link.h>

#include "engine/core/Logger.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Bitmap.h"

namespace Praxim {
namespace {

using Kind = PointerAction::Kind;

constexpr glm::ivec2 SmallestSize{270, 360};
/// Leaves room for the title bar.
constexpr float LargestShareOfDisplay = 0.92f;

Key Translate(SDL_Keycode code) {
    // Relies on both sets of function keys being numbered in a row: F3 is two after F1 in each.
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + code - SDLK_F1);
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        // Codes below 128 are plain characters. Others, such as a Cyrillic letter, give
        // `Key::None`, which lets the overload below go by the key's place.
        default: return code < 128 ? KeyFromCharacter(static_cast<char>(code)) : Key::None;
    }
}

KeyStroke Translate(const SDL_KeyboardEvent& event) {
    Key key = Translate(event.keysym.sym);
    // On a layout without Latin letters, shortcuts such as Control+C go by the key's place.
    if (const int place = event.keysym.scancode;
        key == Key::None && place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) {
        // SDL numbers the places A to Z in a row, so the place two after A gives 'c'.
        key = KeyFromCharacter(static_cast<char>('a' + place - SDL_SCANCODE_A));
    }
    const auto held = [&event](int modifier) { return (event.keysym.mod & modifier) != 0; };
    // Only the left Alt counts, as on many layouts the right one is AltGr, which is held to type
    // characters.
    return {key, event.state == SDL_PRESSED, event.repeat != 0, held(KMOD_SHIFT), held(KMOD_CTRL), held(KMOD_LALT)};
}

std::optional<MouseButton> TranslateButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

// Shrinks a size to fit the first display and keeps its proportions; the 1 in the minimum stops it
// from growing. With 1366 by 728 usable, 540 by 960 has room for factors of about 2.33 and 0.70,
// so it becomes 377 by 670. If the display does not tell its bounds, the size stays as asked.
glm::ivec2 FitToDisplay(glm::ivec2 size) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return size;
    const Vector2 room = Vector2(usable.w, usable.h) * LargestShareOfDisplay / Vector2(size);
    return glm::round(Vector2(size) * std::min({1.0f, room.x, room.y}));
}

/// Once the graphics driver is unloaded with its window, the leak checker takes what its globals held for leaks.
[[maybe_unused]] void KeepLibrariesLoaded() {
    std::vector<std::string> names;
    const auto collect = [](dl_phdr_info* library, size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
        // Anything but 0 would end the walk at the first library.
        return 0;
    };
    dl_iterate_phdr(collect, &names);
    // `RTLD_NOLOAD` loads nothing new, and `RTLD_NODELETE` marks what is already loaded to stay
    // until the process ends.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

/// Starts SDL's video part on the right driver. Left to itself it would fall back to drawing where nobody can see.
bool StartVideo(bool offScreen) {
    if (offScreen) {
        // This priority also beats a driver named in the environment, to which the plain
        // `SDL_SetHint` below gives way.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // SDL then does not turn an interrupt or termination signal into a quit event, and the
        // signal keeps its usual effect.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
    }
    // Otherwise each touch would arrive twice, as a finger and as an imitated mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL keeps the screen awake by default; here that is left to `SetKeepsScreenAwake`.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

/// SDL's video part, held for as long as the window lives.
struct VideoSystem {
    explicit VideoSystem(bool offScreen) {
        if (!StartVideo(offScreen)) {
            throw WindowException(fmt::format("There is no display to open a window on ({}).", SDL_GetError()));
        }
    }
    VideoSystem(const VideoSystem&) = delete;
    // SDL counts the starts of a part, so this gives back one start, and video stops only with the
    // last. When the constructor throws, this does not run, and a failed start is not given back.
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

}  // namespace

struct Window::Native {
    explicit Native(const Options& options);

    glm::ivec2 PixelSize() const;
    Vector2 PixelsPerUnit() const;
    Vector2 ToScreen(int x, int y) const;
    void PostFinger(const SDL_TouchFingerEvent& event, Input& input);
    void Handle(const SDL_Event& event, Input& input, Requests& requests);

    // Declared first so that it is destroyed last: the cursor, the context and the window, in that
    // order, must go while SDL's video part still runs.
    VideoSystem video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
    // The small number that the engine knows each touching finger by, from its press to its
    // release.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    // The area last given, so that the same one is not sent to SDL again.
    std::optional<Rect> textEntryArea;
    std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)> cursor{nullptr, SDL_FreeCursor};
};

Window::Native::Native(const Options& options) : video(options.OffScreen) {
    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const glm::ivec2 size = options.OffScreen ? options.Size : FitToDisplay(options.Size);
    // Told before the window and its context exist, so that whoever waits for the size need not
    // also wait for the graphics driver.
    if (options.SizeKnown) options.SizeKnown(size);
    window.reset(SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window) context.reset(SDL_GL_CreateContext(window.get()));
    // One check covers both steps: without a window no context is tried, and SDL's last error
    // tells which step failed.
    if (!context) throw WindowException(fmt::format("OpenGL ES 3 is not available ({}).", SDL_GetError()));

    if (!options.OffScreen) SDL_SetWindowMinimumSize(window.get(), SmallestSize.x, SmallestSize.y);
    SDL_GL_SetSwapInterval(1);
    // Text input stays on: keys that arrive in the same batch as the tap that focuses a field are turned into text
    // only if it already was. With no field focused, typed text goes nowhere.
    SDL_StartTextInput();
#if __has_feature(address_sanitizer)
    KeepLibrariesLoaded();
#endif
}

glm::ivec2 Window::Native::PixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
    return size;
}

// How many pixels a window unit covers: 2 on a display where a window of 540 by 960 units has 1080
// by 1920 pixels. The lower bound of 1 avoids dividing by zero when the window has no size.
Vector2 Window::Native::PixelsPerUnit() const {
    glm::ivec2 units;
    SDL_GetWindowSize(window.get(), &units.x, &units.y);
    return Vector2(PixelSize()) / Vector2(glm::max(units, 1));
}

Vector2 Window::Native::ToScreen(int x, int y) const {
    // The half aims at the middle of the unit. At 2 pixels a unit and a height of 1920, the unit
    // (10, 0) becomes (21, 1) from the top, and so (21, 1919) from the bottom.
    const Vector2 fromTop = (Vector2(x, y) + 0.5f) * PixelsPerUnit();
    return {fromTop.x, PixelSize().y - fromTop.y};
}

void Window::Native::PostFinger(const SDL_TouchFingerEvent& event, Input& input) {
    // Fingers on a touchpad move the mouse pointer and already arrive as mouse events.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const std::pair id(event.touchId, event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // Takes the lowest free number: if fingers 0 and 1 are down and 0 lifts, the next finger
        // becomes 0 while the other stays 1.
        int number = 0;
        while (std::ranges::any_of(fingers, [number](const auto& finger) { return finger.second == number; })) ++number;
        fingers.emplace(id, number);
    }
    const auto finger = fingers.find(id);
    // A move or release whose press was not seen has no number and is dropped.
    if (finger == fingers.end()) return;

    const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down : event.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
    // SDL gives fingers as shares of the window from its top: 0.25 down a height of 960 pixels is
    // 720 from the bottom.
    input.Post(PointerAction{kind, Vector2(event.x, 1 - event.y) * Vector2(PixelSize()), finger->second});
    // Comes after the post, which still reads the finger's number from this entry.
    if (kind == Kind::Up) fingers.erase(finger);
}

void Window::Native::Handle(const SDL_Event& event, Input& input, Requests& requests) {
    switch (event.type) {
        case SDL_QUIT: requests.Quit = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) input.Post(PointerAction{Kind::Leave});
            // The main loop draws only frames that differ, so without this request an uncovered or
            // resized window could go on showing a stale picture.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) requests.Redraw = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) requests.Redraw = true;
            break;
        case SDL_MOUSEMOTION: input.Post(PointerAction{Kind::Move, ToScreen(event.motion.x, event.motion.y)}); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const auto button = TranslateButton(event.button.button)) {
                input.Post(PointerAction{event.button.state == SDL_PRESSED ? Kind::Down : Kind::Up,
                                         ToScreen(event.button.x, event.button.y), MousePointer, *button});
            }
            break;
        case SDL_MOUSEWHEEL: input.Post(WheelTurn{{event.wheel.preciseX, event.wheel.preciseY}}); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: PostFinger(event.tfinger, input); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: input.Post(Translate(event.key)); break;
        case SDL_TEXTINPUT: input.Post(TypedText{event.text.text}); break;
        case SDL_TEXTEDITING: input.Post(Composition{event.edit.text, event.edit.start}); break;
        default: break;
    }
}

Window::Window(const Options& options) : native(std::make_unique<Native>(options)) {}

// Starts the video part early and holds one start of its own, so the one in `Native` only adds to
// SDL's count. A failure is merely remembered here; `Native` tries again and throws if that fails
// too.
Window::EarlyVideo::EarlyVideo(const Options& options) : started(StartVideo(options.OffScreen)) {}

Window::EarlyVideo::~EarlyVideo() {
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Defined here, where `Native` is complete, as the `unique_ptr` must be able to delete it.
Window::~Window() = default;

glm::ivec2 Window::PixelSize() const {
    return native->PixelSize();
}

bool Window::IsMinimised() const {
    return (SDL_GetWindowFlags(native->window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

Window::Requests Window::Poll(Input& input) {
    Requests requests;
    // Takes all that is waiting. The requests are only ever raised in here, so several resizes in
    // one batch ask for one redraw.
    for (SDL_Event event; SDL_PollEvent(&event);) native->Handle(event, input, requests);
    return requests;
}

// With a swap interval of 1, this may wait for the display's next refresh.
void Window::Present() {
    SDL_GL_SwapWindow(native->window.get());
}

// Has to run on the thread that holds the context, since a context current on one thread cannot be
// made current on another.
void Window::ReleaseContext() {
    SDL_GL_MakeCurrent(native->window.get(), nullptr);
}

// SDL clears its data for a thread by itself only if it started that thread. Any other, such as a
// `std::thread`, calls this after its last use of SDL.
void Window::ForgetThread() {
    SDL_TLSCleanup();
}

void Window::TakeContext() {
    if (SDL_GL_MakeCurrent(native->window.get(), native->context.get()) != 0) {
        throw WindowException(fmt::format("The window's OpenGL ES context cannot be used ({}).", SDL_GetError()));
    }
    // The interval applies to the context that is current, so it can only be set once the context
    // has been taken.
    SDL_GL_SetSwapInterval(1);
}

void Window::SetTextEntryArea(const std::optional<Rect>& area) {
    const auto before = std::exchange(native->textEntryArea, area);
    // Clearing the area needs no call, but it is remembered, so the same area given again later is
    // sent anew.
    if (area == before || !area) return;

    const Vector2 scale = native->PixelsPerUnit();
    // The reverse of `ToScreen`: at 2 pixels a unit and a height of 1920, an area whose upper edge
    // is at 280 starts (1920 - 280) / 2 = 820 units from the top.
    const glm::ivec2 corner = Vector2(area->x, PixelSize().y - area->Max().y) / scale;
    const glm::ivec2 size = area->Size() / scale;
    const SDL_Rect place{corner.x, corner.y, size.x, size.y};
    SDL_SetTextInputRect(&place);
}

void Window::SetKeepsScreenAwake(bool awake) {
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

std::string Window::ClipboardText() const {
    // SDL hands over this memory, which must go back through `SDL_free`; the returned string is a
    // copy made before that.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

void Window::SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Relative mode is tried first; where SDL refuses it, the window's grab is set or lifted instead.
void Window::SetCursorLocked(bool locked) {
    // Without a mouse, as on a display with none, there is nothing to hold.
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0)
        SDL_SetWindowGrab(native->window.get(), SDL_bool(locked));
}

void Window::SetCursorImage(const Bitmap* picture, glm::ivec2 hotSpot) {
    if (!picture || picture->Format() != PixelFormat::Rgba || picture->Width() == 0 || picture->Height() == 0) {
        // The default cursor is put in place first, so that the one being freed is no longer in
        // use.
        SDL_SetCursor(SDL_GetDefaultCursor());
        native->cursor.reset();
        return;
    }
    // The surface borrows the picture's pixels without copying them, so freeing it leaves them
    // alone. The cast only satisfies SDL's signature, as the pixels are just read.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture->Bytes().data()), picture->Width(),
                                           picture->Height(), 32, picture->Stride(), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    SDL_Cursor* made = surface ? SDL_CreateColorCursor(surface.get(), hotSpot.x, hotSpot.y) : nullptr;
    // On failure the cursor shown before stays, and so does its owner.
    if (!made) {
        Logger::Warning(fmt::format("The cursor's picture cannot be shown ({}).", SDL_GetError()));
        return;
    }
    SDL_SetCursor(made);
    // Frees the previous cursor, which the line above has just replaced. SDL goes on using the new
    // one, so it is kept here.
    native->cursor.reset(made);
}

bool Window::IsFullScreen() const {
    return (SDL_GetWindowFlags(native->window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::vector<Resolution> Window::DisplayModes() const {
    // SDL gives a negative index when it cannot tell the display; the first one is then used.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(native->window.get()));
    std::vector<Resolution> modes;
    for (int index = 0, count = SDL_GetNumDisplayModes(display); index < count; ++index) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, index, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    // Keeps the list from being empty when the display names no modes.
    if (modes.empty()) modes.push_back({PixelSize().x, PixelSize().y, RefreshRate()});
    std::ranges::sort(modes, {}, [](const Resolution& mode) {
        // Orders by area, so 800 by 600 (480000) comes before 1280 by 720 (921600); the 64-bit
        // product cannot overflow. Equal area and width also mean equal height, which puts
        // identical modes side by side, as `std::unique` needs.
        return std::tuple(int64_t{mode.Width} * mode.Height, mode.Width, mode.RefreshRate);
    });
    // SDL lists modes that differ only in pixel format, which `Resolution` does not hold, so they
    // look the same here.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    return SDL_GetWindowDisplayMode(native->window.get(), &mode) == 0 ? mode.refresh_rate : 0;
}

void Window::SetResolution(glm::ivec2 size, bool fullScreen) {
    SDL_Window* window = native->window.get();
    if (fullScreen) {
        // The unknown format and the rate of 0 leave both open, so only the size guides the
        // choice.
        SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, size.x, size.y, 0, nullptr}, closest;
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        // SDL finds no mode when all are smaller than the size asked for. The window then keeps
        // the display mode it had and still goes to full screen.
        if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) SDL_SetWindowDisplayMode(window, &closest);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen is left first, so that the scale below is measured on the window as it will
        // be: 1080 by 1920 pixels at 2 a unit asks for 540 by 960 units.
        SDL_SetWindowFullscreen(window, 0);
        const Vector2 units = Vector2(size) / native->PixelsPerUnit();
        SDL_SetWindowSize(window, RoundToInt(units.x), RoundToInt(units.y));
    }
}

}  // namespace Praxim
