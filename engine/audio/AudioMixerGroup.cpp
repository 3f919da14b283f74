/*
 * Keeps a volume and a link to the next group, and multiplies the volumes along the chain of
 * links. Each read or write of these fields holds only its own group's lock, so a mixing thread
 * can ask for the product while another thread changes a volume.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"
#include "engine/reflection/TypeBuilder.h"

namespace Praxim {

namespace {

/// More groups in a row than any mix has; markup that names groups in a ring stops here.
constexpr int MaxDepth = 16;

}  // namespace

void AudioMixerGroup::Describe(TypeBuilder<AudioMixerGroup>& type) {
    type.Field("volume", &AudioMixerGroup::volume, &AudioMixerGroup::SetVolume)
        .Field("output", &AudioMixerGroup::output, &AudioMixerGroup::SetOutput);
}

float AudioMixerGroup::Volume() const {
    const std::lock_guard lock(mutex);
    return volume;
}

void AudioMixerGroup::SetVolume(float value) {
    const std::lock_guard lock(mutex);
    volume = Clamp01(value);
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Output() const {
    const std::lock_guard lock(mutex);
    return output;
}

void AudioMixerGroup::SetOutput(std::shared_ptr<AudioMixerGroup> value) {
    // The walk comes before this group's lock, so no thread holds the locks of two groups at once.
    // With A sending into B, B.SetOutput(A) meets B on the second step and throws, leaving B's
    // output as it was.
    for (std::shared_ptr<AudioMixerGroup> group = value; group; group = group->Output()) {
        if (group.get() == this) throw ArgumentException("An audio mixer group cannot send into itself");
    }
    const std::lock_guard lock(mutex);
    output = std::move(value);
}

float AudioMixerGroup::EffectiveVolume() const {
    float product = Volume();
    std::shared_ptr<AudioMixerGroup> group = Output();
    // This group counts as the first, so at most 16 volumes are multiplied. A group at 0.8 that
    // sends into one at 0.5 gives 0.4.
    for (int depth = 1; group && depth < MaxDepth; ++depth) {
        product *= group->Volume();
        group = group->Output();
    }
    return product;
}

}  // namespace Praxim
