#pragma once

#include <memory>
#include <vector>

#include "framework/foundation/components/Highlander.h"

namespace Praxim {

class Sprite;

/// The look of a band of duel ranks: a plaque, and the marks that count the ranks within the band.
struct EmblemSet {
    static void Describe(TypeBuilder<EmblemSet>& type);

    std::shared_ptr<Sprite> Plaque;
    std::vector<std::shared_ptr<Sprite>> Items;
};

/// Knows which emblem each duel rank wears, and how an emblem pulses. Its sets are set in the scene, one for each
/// five ranks from rank 1.
class EmblemManager final : public Highlander<EmblemManager> {
public:
    static void Describe(TypeBuilder<EmblemManager>& type);

    /// Ranks beyond the last set wear the last one. Throws when there are no sets.
    const EmblemSet& GetEmblemSet(int rank) const;

    bool IsTransient() const override { return false; }

    float PunchAmount = 1.5f;
    float PunchSpeed = 10;

private:
    std::vector<EmblemSet> emblemSets;
};

}  // namespace Praxim
