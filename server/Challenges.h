#pragma once

#include "server/Call.h"

namespace Praxim::Server {

/// The duels below /challenges: records, pairings and the summary as each player sees them, the pool of random
/// duels, the bots, and the colleagues to challenge. Stores the sample's duels at the first start.
void AddChallenges(Site& site, const AddRoute& add);

}  // namespace Praxim::Server
