/*
 * Finds the emblem set for a duel rank by turning the rank into an index, one set for each band of
 * five ranks.
 */
#include "app/duel/EmblemManager.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Sprite.h"

namespace Praxim {

void EmblemSet::Describe(TypeBuilder<EmblemSet>& type) {
    type.Field("Plaque", &EmblemSet::Plaque).Field("Items", &EmblemSet::Items);
}

void EmblemManager::Describe(TypeBuilder<EmblemManager>& type) {
    type.Base<ObservableBehaviour>()
        .Field("emblemSets", &EmblemManager::emblemSets)
        .Field("PunchAmount", &EmblemManager::PunchAmount)
        .Field("PunchSpeed", &EmblemManager::PunchSpeed);
}

const EmblemSet& EmblemManager::GetEmblemSet(int rank) const {
    if (emblemSets.empty()) throw InvalidOperationException("The emblem manager has no emblem sets");
    rank = std::clamp(rank, 0, 100);
    // Ranks 1 to 5 wear the first set, 6 to 10 the second, and so on.
    const int index = rank / 5 - (rank % 5 == 0 ? 1 : 0);
    // Rank 10 gives 2 - 1 = 1 and rank 11 gives 2. Rank 0 gives -1, which the clamp lifts to the
    // first set. An empty list would put the upper bound below the lower, which std::clamp does
    // not allow.
    return emblemSets[std::clamp(index, 0, static_cast<int>(emblemSets.size()) - 1)];
}

}  // namespace Praxim
