#pragma once

namespace Praxim {

/// How many kinds of batch the renderers of this process have drawn for the first time, a kind being what a driver
/// that draws in software compiles code for: a program with its kind of target, its blending and how its texture is
/// sampled, or the copy of the picture that partial frames are drawn into to the window. What a frame drew first is
/// what it adds; the renderer's rehearsals draw the kinds ahead (see `Renderer::Prepare`).
int BatchKindsFirstDrawn();

}  // namespace Praxim
