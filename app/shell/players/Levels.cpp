/*
 * Keeps the level table in the engine's state and turns scores into levels. Initialize parses the
 * XML and hands the result to SetData; Data then returns that same state.
 */
#include "app/shell/players/Levels.h"

#include "engine/scene/Engine.h"
#include "framework/foundation/log/Log.h"
#include "framework/foundation/serialization/XmlConverter.h"
#include "framework/services/config/App.h"

namespace Praxim {

void Level::Describe(TypeBuilder<Level>& type) {
    type.Annotate(Xml::TypeName{"Level"})
        .Field("LevelId", &Level::LevelId, Xml::Element{"Id"})
        .Field("Score", &Level::Score, Xml::Element{"Points"});
}

void Levels::Describe(TypeBuilder<Levels>& type) {
    type.Annotate(Xml::Root{"Levels"}).Field("Level", &Levels::Entries, Xml::Element{});
}

Promise Levels::Initialize(const std::string& document) {
    SetData(XmlConverter::Deserialize<Levels>(document).value_or(Levels{}));
    App::LogAt(DebugLevel::Info, Log::Class(typeid(Levels), "Levels downloaded!"));
    return Promise::Resolved();
}

const Levels& Levels::Data() {
    return Engine::Current().State<Levels>();
}

void Levels::SetData(Levels table) {
    Engine::Current().State<Levels>() = std::move(table);
}

// The first entry above the score ends the search: with (1, 0), (2, 100), (3, 300) as id and
// points, a score of 150 stops at 300 and gives 3 - 1 = 2.
int Levels::GetLevel(int score) const {
    if (Entries.empty()) return 0;
    for (const Level& level : Entries) {
        if (level.Score > score) return level.LevelId - 1;
    }
    return Entries.back().LevelId;
}

}  // namespace Praxim
