#pragma once

#include <string>
#include <vector>

#include "engine/core/Promise.h"

namespace Praxim {

template <class T>
class TypeBuilder;

/// One step of the level table: from `Score` points on, the player has reached the level after this one.
struct Level {
    static void Describe(TypeBuilder<Level>& type);

    int LevelId = 0;
    int Score = 0;
};

/// The module's level table, the resource "Levels", in ascending order of points. Until it has arrived, no level is
/// derived from a score.
struct Levels {
    static void Describe(TypeBuilder<Levels>& type);

    /// Replaces the table. A document that cannot be read throws and leaves the table as it was.
    static Promise Initialize(const std::string& document);
    /// The table of this run; empty until the resource has been read.
    static const Levels& Data();
    static void SetData(Levels table);

    /// 0 for an empty table.
    int GetLevel(int score) const;
    bool empty() const { return Entries.empty(); }

    std::vector<Level> Entries;
};

}  // namespace Praxim
