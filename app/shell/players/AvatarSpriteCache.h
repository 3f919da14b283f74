#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/shell/players/Avatar.h"
#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Image;
class Sprite;

/// The avatar pictures on screen, each held once however many rows show it. Whoever shows one gets its id and hands
/// it back with `FreeUpSprite` when the picture goes; the picture is let go when nobody uses it any more. Downloads
/// are kept on the device, so the next run shows them at once.
class AvatarSpriteCache final : public Highlander<AvatarSpriteCache> {
public:
    static void Describe(TypeBuilder<AvatarSpriteCache>& type);

    bool IsTransient() const override { return false; }

    /// Shows the avatar of that address in the image, and gives the id that the caller is to free.
    void LoadAndSetSpriteInto(const std::string& url, Ref<Image> image, int& id);
    void LoadAndSetSpriteInto(const Avatar& avatar, Ref<Image> image);
    /// Counts one more use of the avatar's picture, and shows it in the image once it is there.
    void ApplyAvatarToImage(Avatar avatar, Ref<Image> image);
    void FreeUpSprite(int id);

    /// How many users the picture of that id has; 0 when it is not held.
    int UsageCount(int id) const;

private:
    struct SpriteUsageTracker {
        std::shared_ptr<Sprite> AvatarSprite;
        int UsageCount = 0;
    };

    void OnLateUpdate() override;
    Routine Download(Avatar avatar, Ref<Image> image);
    void Enter(int id, std::shared_ptr<Sprite> sprite, const Ref<Image>& image);
    void Deliver(int id, std::shared_ptr<Sprite> sprite, const Ref<Image>& image);

    std::map<int, SpriteUsageTracker> spriteCache;
    /// Uses of pictures that are still being downloaded, by avatar id.
    std::map<int, int> pendingUses;
    bool unloadAssetsNextUpdate = false;
    int numTimesCleared = 0;
};

}  // namespace Praxim
