#pragma once

#include <string>

namespace Praxim::WorldGl {

/// The vertex program of every material of the world, and of the shadow maps, its parts chosen by `#define`s.
extern const char* const VertexShader;
/// The same depths from every program, so that one surface drawn in parts by two of them meets itself exactly.
extern const char* const InvariantPosition;
/// What the four pixels of each 2x2 quad that the driver shades together computed, added up through the differences
/// between neighbours: from a driver whose derivatives are each pixel's own row's and column's, which the first use
/// checks.
extern const std::string QuadFunctions;
/// The pixels of every material of the world, after `QuadFunctions`.
extern const char* const FragmentShader;
/// What a shadow map draws: depths alone.
extern const char* const DepthFragmentShader;
/// Over the whole target, from three corners of a triangle that covers it, with no vertices to read.
extern const char* const FocusVertexShader;

}  // namespace Praxim::WorldGl
