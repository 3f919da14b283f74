#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Praxim {

/// One icon of a board: its name and its object.
struct CharacterIcon {
    static void Describe(TypeBuilder<CharacterIcon>& type);
    std::string name;
    Ref<SceneObject> icon;
};

/// A board of small icons over a character's head, which behaviour tasks show and hide. Its direct children are the
/// icons, each named by its icon name; all start hidden.
class CharacterIcons final : public Component {
public:
    static constexpr char WANT_INTERACTION[] = "want_interaction";
    static constexpr char DONT_TALK[] = "dont_talk";
    static constexpr char TALK[] = "talk";
    static constexpr char THUMB_UP[] = "thumb_up";
    static constexpr char THUMB_DOWN[] = "thumb_down";

    static void Describe(TypeBuilder<CharacterIcons>& type);

    /// A name that no child has changes nothing.
    void ShowIcon(std::string_view iconName, bool show);

protected:
    void OnCreated() override;
};

}  // namespace Praxim
