/*
 * Implements free functions for child lookup, number ranges, score and timer texts, colour tags
 * and picture files. They keep no state of their own, so they can be called in any order. Several
 * build on one another: `CashifyScore` on `SeparateChars`, `Log` on the colour tags, and those on
 * `RgbToHex`. Text lengths are counted in UTF-16 units, not bytes.
 */
#include "app/navigation/util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Logger.h"
#include "engine/core/Unicode.h"
#include "engine/platform/Files.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/Texture.h"
#include "engine/world/Renderers.h"

namespace Praxim::Util {

void DeleteChildren(SceneObject& parent, bool immediate) {
    for (const Ref<SceneObject>& child : parent.Children()) {
        // A reference in the list can be empty, so it is tested before use.
        if (!child) continue;
        if (immediate) {
            child->DestroyImmediate();
        } else {
            child->Destroy();
        }
    }
}

Ref<SceneObject> GetChildByName(std::string_view childName, const SceneObject& parent) {
    for (const auto& child : parent.ChildList()) {
        if (child->Name() == childName) return Ref<SceneObject>(child.get());
    }
    return nullptr;
}

Ref<SceneObject> GetChild(const SceneObject& parent, std::string_view name) {
    return GetChildByName(name, parent);
}

// A match directly below the parent wins over a deeper one in an earlier sibling. With children A
// (holding X) and X, this finds the direct X, while `FindDeepChildDepthFirst` finds the one inside
// A.
Ref<SceneObject> FindDeepChild(const SceneObject& aParent, std::string_view aName) {
    if (Ref<SceneObject> found = aParent.Find(aName)) return found;
    for (const auto& child : aParent.ChildList()) {
        if (Ref<SceneObject> found = FindDeepChild(*child, aName)) return found;
    }
    return nullptr;
}

Ref<SceneObject> FindDeepChildDepthFirst(const SceneObject& aParent, std::string_view aName) {
    for (const auto& child : aParent.ChildList()) {
        if (child->Name() == aName) return Ref<SceneObject>(child.get());
        if (Ref<SceneObject> found = FindDeepChildDepthFirst(*child, aName)) return found;
    }
    return nullptr;
}

// "Card (Clone)" becomes "Card". Without a parenthesis `find` returns `npos`, and `substr` then
// keeps the whole name.
std::string TrimEngineCloneName(std::string_view name) {
    return std::string(Unicode::Trim(name.substr(0, name.find('('))));
}

bool IsInLayerMask(const SceneObject& object, int layerMask) {
    // The shift is done unsigned because layer 31 would overflow a signed one. Its bit is the sign
    // bit, so the masked value is negative and fails the test for greater than zero.
    const auto bit = static_cast<int32_t>(1u << (object.Layer() & 31));
    return (layerMask & bit) > 0;
}

void SetMeshRendererMaterialsArray(WorldRenderer& renderer, std::span<const std::shared_ptr<Material>> materials) {
    renderer.SetMaterials({materials.begin(), materials.end()});
}

// 15 between 10 and 20 gives 0.5; a value outside the bounds gives a result below 0 or above 1.
float Normalize(float raw, float min, float max) {
    return (raw - min) / (max - min);
}

bool IsBetween(float value, float min, float max) {
    return min <= value && value <= max;
}

// 30 of 120 gives 25. The early return also keeps a zero maximum out of the division.
float GetPercentage(float currentValue, float maxValue) {
    if (currentValue == 0 || maxValue == 0) return 0;
    return currentValue / maxValue * 100;
}

// The reverse question: 15 percent of 200 gives 30.
float GetPercentageOf(float currentValue, float percentageValue) {
    if (currentValue == 0 || percentageValue == 0) return 0;
    return currentValue * percentageValue / 100;
}

// Reaching the limit counts as crossing it: with limit 10, 9 to 10 is true, but 10 to 12 is false
// because the limit was already reached.
bool HasExceededLimit(float preScore, float postScore, float limit) {
    return preScore < limit && postScore >= limit;
}

bool HasDeceededLimit(float preScore, float postScore, float limit) {
    return postScore < limit && preScore >= limit;
}

// 400 becomes 40 before clamping, but 800 becomes 440 and ends at `max`. `std::clamp` requires
// that `min` is not above `max`.
float ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

float PingPong(float value, float min, float max) {
    const float length = max - min;
    if (length <= 0) return min;
    // The second `fmod` brings negative values into the range from 0 to twice the length. Between
    // 0 and 10, 13 stays 13 and gives 7, while -3 becomes 17 and gives 3.
    const float folded = std::fmod(std::fmod(value, 2 * length) + 2 * length, 2 * length);
    return min + length - std::abs(folded - length);
}

// The curve is multiplied out into powers of t and evaluated by nested multiplication. At t 0 only
// p0 is left; at t 1 the terms add up to p3.
Vector3 BezierCube3(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const Vector3 a = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    const Vector3 b = 3.0f * p0 - 6.0f * p1 + 3.0f * p2;
    const Vector3 c = 3.0f * p1 - 3.0f * p0;
    return ((a * t + b) * t + c) * t + p0;
}

// 125 seconds give "02 :05", and 6000 give "100 :00".
std::string ConvertSecondsToTimer(int sec) {
    return fmt::format("{:02} :{:02}", sec / 60, sec % 60);
}

std::string CashifyScore(long long score, bool addValuePrefix) {
    if (!addValuePrefix) return SeparateChars(std::to_string(score));
    // The sign is taken off first so that it is not grouped as if it were a digit; it returns in
    // the prefix. Zero gets the plus.
    const std::string digits = SeparateChars(std::to_string(std::llabs(score)));
    return (score < 0 ? "- " : "+ ") + digits;
}

// Builds the text backwards, so that groups are counted from the end, then reverses it. "1234567"
// becomes "1 234 567 ", with the blank written first ending up last.
std::string SeparateChars(std::string_view text) {
    const std::u32string characters = Unicode::Decode(text);
    std::u32string grouped;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (i % 3 == 0) grouped.push_back(U' ');
        grouped.push_back(characters[characters.size() - 1 - i]);
    }
    std::ranges::reverse(grouped);
    return Unicode::Encode(grouped);
}

std::string ReverseString(std::string_view text) {
    std::u32string characters = Unicode::Decode(text);
    std::ranges::reverse(characters);
    return Unicode::Encode(characters);
}

std::string AppendCurrancyPostfix(std::string_view s, std::optional<std::string_view> currancy) {
    // An empty currency is treated like a missing one.
    const std::string_view currency = currancy && !currancy->empty() ? *currancy : "kr";
    return fmt::format("{} {}", s, currency);
}

std::string RemoveBrackets(std::string_view text) {
    const std::string_view trimmed = Unicode::Trim(text);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
        return std::string(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

std::string PadStringRight(std::string_view text, size_t colWidth) {
    std::string padded(text);
    const size_t length = Unicode::Utf16Length(text);
    // The test comes before the subtraction, which is unsigned and would wrap round for a text
    // longer than the column.
    if (length < colWidth) padded.append(colWidth - length, ' ');
    return padded;
}

// The dots come on top of `maxWidth`, so a cut text can be three units longer than that. A missing
// text stays missing in the result rather than becoming empty.
std::optional<std::string> StringCutoff(const std::optional<std::string>& text, size_t maxWidth) {
    if (!text) {
        Logger::Error("Attempting to StringCutoff null");
        return std::nullopt;
    }
    if (Unicode::Utf16Length(*text) < maxWidth) return text;
    return std::string(Unicode::Utf16Prefix(*text, maxWidth)) + "...";
}

std::string RgbToHex(Color32 color) {
    return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

std::string RichTextColorStartTag(Color32 color) {
    return "<color=#" + RgbToHex(color) + ">";
}

std::string RichTextColorEndTag() {
    return "</color>";
}

void Log(std::string_view s, Color color) {
    Logger::Info(RichTextColorStartTag(color) + std::string(s) + RichTextColorEndTag());
}

bool CompareColors(Color32 one, Color32 two, int threshold) {
    const auto differs = [threshold](uint8_t a, uint8_t b) { return std::abs(a - b) > threshold; };
    return differs(one.r, two.r) && differs(one.g, two.g) && differs(one.b, two.b) && differs(one.a, two.a);
}

// Both parameters are taken by value because the coroutine outlives the call: a reference could be
// dangling by the time the wait is over.
Routine WaitAndExecute(float sec, Action action) {
    co_await WaitForSeconds(sec);
    action();
}

std::shared_ptr<Texture> LoadTextureFromPath(const std::filesystem::path& filePath) {
    const std::optional<std::string> file = Files::TryRead(filePath);
    if (!file) return nullptr;
    return Texture::Decode(*file);
}

// The format follows `extention` alone; the ending of `fileName` is not looked at.
void SaveTextureToPath(const Texture& texture, const std::filesystem::path& fileName, FileExtentions extention) {
    const Bitmap& pixels = texture.Pixels();
    Files::Write(fileName,
                 extention == FileExtentions::Jpg ? PictureFiles::EncodeJpeg(pixels) : PictureFiles::EncodePng(pixels));
}

}  // namespace Praxim::Util

namespace Praxim::ListExtensions {

void SetActiveAll(const std::vector<Ref<SceneObject>>& list, bool active) {
    for (const Ref<SceneObject>& object : list) {
        // Empty references are skipped, so the list need not be cleared of nulls first.
        if (object) object->SetActive(active);
    }
}

}  // namespace Praxim::ListExtensions
