#pragma once

#include <string_view>

#include "engine/core/Exceptions.h"
#include "engine/core/Unicode.h"

namespace Praxim::ReadSpeedGuestimator {

enum class TextType { PositiveReinforcement, CorrectingInformation };

/// The seconds that a reader needs to notice a text, read it and take it in.
inline float Guestimate(std::string_view text, TextType textType = TextType::PositiveReinforcement) {
    constexpr float charactersPerWord = 6, wordsPerMinute = 140, noticing = 0.5f;
    const float reading = static_cast<float>(Unicode::Utf16Length(text)) / charactersPerWord / wordsPerMinute * 60;
    switch (textType) {
        case TextType::PositiveReinforcement: return reading + noticing + 0.4f;
        case TextType::CorrectingInformation: return reading + noticing + 0.6f;
    }
    throw ArgumentOutOfRangeException("textType");
}

}  // namespace Praxim::ReadSpeedGuestimator
