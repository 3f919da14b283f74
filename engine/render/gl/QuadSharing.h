#pragma once

namespace Praxim::WorldGl {

/// Whether the four pixels of each 2x2 quad share the samples of their shadows where they can, as the driver lets them
/// and tests leave them. Finds out what the driver lets them do on the first call, which changes the framebuffer,
/// program, depth test, blending, culling and scissor: call it with no state set that needs keeping.
bool QuadsShare();
/// The same, false while the driver has not been asked.
bool QuadsShareAsFound();
/// Lets quads share their work, as they do unless a test that compares it with the work of each pixel says not.
void LetQuadsShareWork(bool share);

}  // namespace Praxim::WorldGl
