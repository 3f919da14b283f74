#pragma once

#include <set>
#include <string>

#include "engine/core/Delegate.h"

namespace Praxim {

class Person;

/// Taps, drags, types and presses Escape at random, mostly on controls that answer. The same seed makes the same
/// choices. When it has made the application quit, `restart` is called and it goes on. Returns the names of the scenes,
/// of the pages and of the questions that it saw, so that a run can tell how far it went.
std::set<std::string> RunMonkey(Person& user, unsigned seed, int actions, const Action& restart);

}  // namespace Praxim
