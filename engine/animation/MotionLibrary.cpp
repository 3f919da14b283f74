/*
 * Looks clips up by exact name in list order, passing over null entries, so the first match wins.
 */
#include "engine/animation/MotionLibrary.h"

#include <algorithm>

namespace Praxim {

void MotionLibrary::Describe(TypeBuilder<MotionLibrary>& type) {
    type.Base<Component>().Field("clips", &MotionLibrary::clips);
}

std::shared_ptr<MotionClip> MotionLibrary::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(clips, [&](const auto& clip) { return clip && clip->Name == name; });
    return found == clips.end() ? nullptr : *found;
}

void MotionLibrary::Add(std::shared_ptr<MotionClip> clip) {
    if (!clip) return;
    const auto same = std::ranges::find_if(clips, [&](const auto& held) { return held && held->Name == clip->Name; });
    // Replacing in place keeps the clip's position in the list and stops Add from making a second
    // entry of one name.
    if (same != clips.end()) {
        *same = std::move(clip);
    } else {
        clips.push_back(std::move(clip));
    }
}

}  // namespace Praxim
