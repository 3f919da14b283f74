#pragma once

/// The ear of the current engine: everything that sounds reaches it.
namespace Praxim::AudioListener {

/// From 0, silent, to 1, as it is; it scales the mix of every source. Spectra are of the sources themselves, so they
/// do not change with it.
float Volume();
void SetVolume(float value);

}  // namespace Praxim::AudioListener
