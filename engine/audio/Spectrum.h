#pragma once

#include <span>

namespace Praxim {

/// How the samples are tapered before their spectrum is taken, so that a tone between two bins does not smear
/// across all of them.
enum class FftWindow { Rectangular, BlackmanHarris };

/// The magnitudes of `samples`, which are twice as many as the bins: bin k holds the frequency k × rate ÷ (2 × bins),
/// so the bins cover 0 to half the sample rate. A sine of amplitude a whose frequency falls on a bin reads a there;
/// every magnitude lies from 0 to 1. Throws `ArgumentException` unless there are twice as many samples as bins and
/// the bins are a power of two from 64 to 256.
void ComputeSpectrum(std::span<const float> samples, std::span<float> bins, FftWindow window);

}  // namespace Praxim
