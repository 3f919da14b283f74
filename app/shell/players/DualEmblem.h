#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/players/AvatarSelector.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class Image;
class QuizPlayer;
class TextGraphic;

/// A player's duel rank as a plaque with the player's avatar, the rank's number and up to five marks, the rank
/// within its band of five. It can pulse in, one mark after the other. It holds one avatar picture of the shared
/// cache, which it hands back when it goes.
class DualEmblem final : public Component {
public:
    static void Describe(TypeBuilder<DualEmblem>& type);

    /// No player gives the look for an unknown one.
    void Init(std::shared_ptr<QuizPlayer> player, bool animate);
    void InitUnknown();
    void UpdateAvatar(const std::string& url);
    /// Moves the signed-in player's rank by one, and shows it.
    void RankUp() { ChangeRank(1); }
    void RankDown() { ChangeRank(-1); }

    /// The index of the last mark shown: the rank's place in its band of five.
    static int VisibilityCountFor(int rank);
    int VisibilityCount = 4;

private:
    void OnDestroyed() override;
    void OnAvatarUpdated(AvatarSelector::UserAvatarUpdated& message);
    void ChangeRank(int change);
    void ReleaseAvatar();
    void ShowItems();
    void Animate();
    Routine PulseItems();
    /// Enables the image at the pulse's fullest; one without a pulse stays as it is.
    static void Pulse(const Ref<Image>& image, bool enableAtMiddle);

    Ref<Image> AvatarImage;
    Ref<Image> BackgroundImage;
    Ref<Image> PlaqueImage;
    Ref<Image> FrameImage;
    Ref<Image> UnknownImage;
    std::vector<Ref<Image>> EmblemItems;
    Ref<TextGraphic> RankText;
    int loadedSpriteId = 0;
    /// Whose emblem it is: only the signed-in player's follows a change of avatar.
    int userId = 0;
};

}  // namespace Praxim
