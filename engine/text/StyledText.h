#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/text/TextStyle.h"

namespace Praxim {

/// A text as it is shown: valid UTF-8 in the wanted case, its tags turned into spans.
struct StyledText {
    struct Span {
        /// It begins where the span before it ends.
        size_t end = 0;
        FontFace face;
        std::optional<Color> color;
    };

    /// A tag that is never closed holds to the end; what is not a known tag is text.
    static StyledText Parse(std::string_view source, const TextStyle& style);

    std::string text;
    std::vector<Span> spans;
};

}  // namespace Praxim
