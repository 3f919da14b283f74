#pragma once

namespace Praxim {

/// The scope of a highscore list: everyone in the company, the user's store (department) or region.
enum class HighscoreType { All, Global, Store, Region, NearMe };

}  // namespace Praxim
