/*
 * Drives the application with random taps, typing, strokes and keys, and gathers the names of the
 * scenes, pages and questions that turn up. `RunMonkey` alternates one `Act` of the monkey with a
 * look at the active objects, and calls `restart` when the application asks to quit or lingers at
 * the sign-in.
 */
#include "tools/drive/Monkey.h"

#include <array>
#include <random>

#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/events/Selectable.h"
#include "engine/ui/graphics/CanvasSystem.h"
#include "tools/drive/Person.h"

namespace Praxim {
namespace {

constexpr std::array Texts{"a", "42", " ", "Blåbær", "שלום", "😀", "<b>{0}", "'; --", "../..", "learner@example.com"};
constexpr std::array EditingKeys{Key::Backspace, Key::Return, Key::Left, Key::Tab};
// Zero stands here twice, so a third of the actions are followed by no pause.
constexpr std::array PauseFrames{0, 0, 2, 6, 20, 45};
/// Signed out, the learner meets the sign-in service's web page, which random taps never get past: after this many
/// steps there, the application starts again with the account's token.
constexpr int StepsAtTheSignIn = 40;

class Monkey {
public:
    Monkey(Person& user, unsigned seed) : user(user), random(seed) {}

    void Act() {
        // One roll decides the action and its variants. With a text entry open, 0 to 34 types and
        // 35 to 49 presses an editing key, while 50 to 64 still taps; without one, 0 to 64 all
        // tap.
        const size_t roll = Below(100);
        if (Input::Current().TextEntryArea() && roll < 50) {
            roll < 35 ? Input::Current().Post(TypedText{Pick(Texts)}) : user.Press(Pick(EditingKeys));
        } else if (roll < 65) {
            user.TapAt(On<IClickHandler, Selectable>());
        } else if (roll < 73) {
            user.TapAt(Anywhere());
        } else if (roll < 94) {
            const Vector2 from = On<IDragHandler>();
            // The roll is used again: of 73 to 93, the 11 odd ones aim at a drop handler, and the
            // 7 divisible by three pass 0 as the last argument below.
            const Vector2 to = roll % 2 ? On<IDropHandler>() : Anywhere();
            user.Stroke(from, to, 5, roll % 3 ? 6 : 0);
        } else {
            user.Press(Key::Escape);
        }
        user.Sleep(Pick(PauseFrames) * Time::FrameSeconds);
    }

private:
    // The limit must not be zero, so `Pick` needs a list with something in it.
    size_t Below(size_t limit) { return random() % limit; }

    template <class List>
    List::value_type Pick(const List& list) {
        return list[Below(list.size())];
    }

    Vector2 Anywhere() {
        // Thousandths from 0 to 0.999, so the far edges themselves are never hit.
        const Vector2 fraction{Below(1000), Below(1000)};
        return fraction / 1000.0f * CanvasSystem::Current().ScreenSize();
    }

    /// On one of the objects within reach that have such a handler, if there are any.
    template <class... Handlers>
    Vector2 On() {
        std::vector<Vector2> places;
        for (const Ref<SceneObject>& object : Sight::ActiveObjects()) {
            // Skipped only when every handler is missing: for a tap, either `IClickHandler` or
            // `Selectable` is enough.
            if ((!object->GetComponent<Handlers>() && ...)) continue;
            if (const auto seen = Sight::Look(*object); seen.State == Sight::Reach::Ready)
                places.push_back(seen.Position);
        }
        return places.empty() ? Anywhere() : Pick(places);
    }

    Person& user;
    std::mt19937 random;
};

}  // namespace

std::set<std::string> RunMonkey(Person& user, unsigned seed, int actions, const Action& restart) {
    Monkey monkey(user, seed);
    std::set<std::string> seen;
    int atTheSignIn = 0;
    for (int i = 0; i < actions; ++i) {
        monkey.Act();
        for (const auto& scene : Engine::Current().GetWorld().LoadedScenes()) seen.insert("scene " + scene->Name());
        bool signingIn = false;
        for (const Ref<SceneObject>& object : Sight::ActiveObjects()) {
            if (object->Name().ends_with("Page")) seen.insert(object->Name());
            if (const Ref<SceneObject> slot = object->Parent(); slot && slot->Name().starts_with("QuestionSlot"))
                seen.insert("question " + object->Name());
            signingIn = signingIn || object->Name() == "LoginServicePage";
        }
        // Counts steps in a row: 39 at the sign-in and one elsewhere start again from 0.
        atTheSignIn = signingIn ? atTheSignIn + 1 : 0;
        if (Engine::Current().IsQuitRequested() || atTheSignIn >= StepsAtTheSignIn) {
            restart();
            atTheSignIn = 0;
        }
    }
    return seen;
}

}  // namespace Praxim
