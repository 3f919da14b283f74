/*
 * Measures how strong each frequency is in a short run of samples. ComputeSpectrum checks the
 * sizes, takes the plan for that size and window from PlanFor, multiplies the samples by the
 * window, runs a real FFT and scales the magnitudes back to amplitudes. Plans are kept per thread,
 * so concurrent calls share nothing.
 */
#include "engine/audio/Spectrum.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <vector>

#include <kiss_fftr.h>

#include "engine/core/Exceptions.h"
#include "engine/platform/Handles.h"

namespace Praxim {
namespace {

constexpr size_t FewestBins = 64, MostBins = 256;

/// The four-term window, whose side lobes lie 92 dB down.
float BlackmanHarris(size_t i, size_t count) {
    const double x = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count - 1);
    return static_cast<float>(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x));
}

/// A transform's plan and window for one size, made once.
struct Plan {
    Owned<std::remove_pointer_t<kiss_fftr_cfg>, kiss_fftr_free> fft;
    std::vector<float> window;
    float windowSum = 0;
};

// The size check in ComputeSpectrum must come first, since the index is not checked here. Sizes of
// 128, 256 and 512 samples give slots 0, 2 and 4, plus 1 for the second window: 512 samples with
// BlackmanHarris use slot 5 of 6.
const Plan& PlanFor(size_t sampleCount, FftWindow window) {
    // A kiss_fftr plan holds scratch buffers that each transform writes to, so threads cannot
    // share one. The vector is never resized, which keeps the returned references valid.
    thread_local std::vector<Plan> plans(2 * (std::bit_width(MostBins) - std::bit_width(FewestBins) + 1));
    Plan& plan =
        plans[2 * (std::bit_width(sampleCount / 2) - std::bit_width(FewestBins)) + static_cast<size_t>(window)];
    if (plan.fft) return plan;
    plan.fft.reset(kiss_fftr_alloc(static_cast<int>(sampleCount), 0, nullptr, nullptr));
    plan.window.resize(sampleCount);
    for (size_t i = 0; i < sampleCount; ++i) {
        plan.window[i] = window == FftWindow::BlackmanHarris ? BlackmanHarris(i, sampleCount) : 1;
    }
    for (const float weight : plan.window) plan.windowSum += weight;
    return plan;
}

}  // namespace

void ComputeSpectrum(std::span<const float> samples, std::span<float> bins, FftWindow window) {
    if (!std::has_single_bit(bins.size()) || bins.size() < FewestBins || bins.size() > MostBins) {
        throw ArgumentException("A spectrum has 64, 128 or 256 bins.");
    }
    if (samples.size() != 2 * bins.size()) throw ArgumentException("A spectrum takes twice as many samples as bins.");

    const Plan& plan = PlanFor(samples.size(), window);
    std::vector<float> tapered(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) tapered[i] = samples[i] * plan.window[i];
    std::vector<kiss_fft_cpx> transformed(bins.size() + 1);
    kiss_fftr(plan.fft.get(), tapered.data(), transformed.data());

    // A sine of amplitude a gives a × (the window's sum) ÷ 2 in its bin.
    const float scale = 2 / plan.windowSum;
    // The transform gives one value more than there are bins, the one at half the sample rate,
    // which is left out. With 128 samples and no taper the sum is 128 and the scale 1/64, so a
    // sine of amplitude 0.5 gives 32 and reads 0.5. A constant level c gives 2c in bin 0, hence
    // the limit of 1.
    for (size_t k = 0; k < bins.size(); ++k) {
        bins[k] = std::min(1.0f, std::hypot(transformed[k].r, transformed[k].i) * scale);
    }
}

}  // namespace Praxim
