#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace Praxim {

/// Finds where Unicode lets valid UTF-8 be divided. Making one is slow; using it is not.
class BoundaryFinder {
public:
    enum class Kind { Character, Word, Line };
    /// How lines made of nothing but ASCII letters, digits, commas, full stops and spaces are divided: by a scan for
    /// the spaces before each word, which finds what the rules find and costs far less, or by the rules themselves,
    /// which only a check of the scan needs.
    enum class PlainLines : uint8_t { Scanned, ByTheRules };

    explicit BoundaryFinder(Kind kind, PlainLines plainLines = PlainLines::Scanned);

    /// The text must outlive the questions about it.
    void SetText(std::string_view text);
    /// The nearest boundary after a byte offset, or the text's end.
    size_t After(size_t offset);
    /// The nearest boundary before a byte offset, or 0.
    size_t Before(size_t offset);

private:
    /// Whether a line may begin at an offset inside plain text.
    bool StartsPlainLine(size_t offset) const { return (*plain)[offset - 1] == ' ' && (*plain)[offset] != ' '; }

    std::unique_ptr<UBreakIterator, void (*)(UBreakIterator*)> iterator;
    bool scans;
    /// The text when it is plain and scanned.
    std::optional<std::string_view> plain;
    size_t size = 0;
};

struct TextDirection {
    /// Odd levels run from right to left.
    uint8_t level = 0;
    bool inRightToLeftParagraph = false;

    bool operator==(const TextDirection&) const = default;
};

/// The direction at each byte of valid UTF-8; empty when it all runs from left to right.
std::vector<TextDirection> ResolveDirections(std::string_view text);

/// For each place on a line from left to right, which of the items with these levels stands there.
std::vector<int32_t> VisualOrder(const std::vector<uint8_t>& levels);

}  // namespace Praxim
