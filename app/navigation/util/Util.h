#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Praxim {

class Material;
class Texture;
class WorldRenderer;

/// The application's small stateless helpers: shuffles, percentages, score and timer texts, child lookups,
/// Bézier points and picture files. Main thread only.
namespace Util {

enum class FileExtentions { Png, Jpg };

/// What this build runs on, fixed when it is compiled.
#if defined(__ANDROID__)
constexpr bool IsOnAndroid = true;
#else
constexpr bool IsOnAndroid = false;
#endif
#if defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
constexpr bool IsOnIos = true;
#else
constexpr bool IsOnIos = false;
#endif
#if defined(_WIN32)
constexpr bool IsOnWindows = true;
#else
constexpr bool IsOnWindows = false;
#endif
constexpr bool IsOnMobile = IsOnAndroid || IsOnIos;
/// No editor is built; the application is always itself.
constexpr bool IsEditor = false;

/// Swaps each item, in order, with one drawn from the whole list.
template <class T>
void RandomizeList(std::vector<T>& list) {
    auto& random = Engine::Current().State<Random>();
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) std::swap(list[i], list[random.Range(0, count)]);
}

/// Throws `ArgumentOutOfRangeException` for an index outside the list.
template <class T>
void MoveUp(std::vector<T>& list, size_t indexToMove) {
    if (indexToMove >= list.size()) throw ArgumentOutOfRangeException("indexToMove");
    if (indexToMove != 0) std::swap(list[indexToMove], list[indexToMove - 1]);
}

template <class T>
void MoveDown(std::vector<T>& list, size_t indexToMove) {
    if (indexToMove >= list.size()) throw ArgumentOutOfRangeException("indexToMove");
    if (indexToMove + 1 != list.size()) std::swap(list[indexToMove], list[indexToMove + 1]);
}

/// For lists of references or pointers, whose empty ones are the nulls.
template <class T>
bool HasNullValues(const std::vector<T>& list) {
    for (const T& item : list) {
        if (!item) return true;
    }
    return false;
}

template <class T>
std::vector<T> RemoveNullValues(const std::vector<T>& list) {
    std::vector<T> kept;
    for (const T& item : list) {
        if (item) kept.push_back(item);
    }
    return kept;
}

/// Destroys every direct child, now or at the end of the frame.
void DeleteChildren(SceneObject& parent, bool immediate = false);
/// The first direct child of exactly that name.
Ref<SceneObject> GetChildByName(std::string_view childName, const SceneObject& parent);
Ref<SceneObject> GetChild(const SceneObject& parent, std::string_view name);
/// A path below the parent, else the same search in each child in turn.
Ref<SceneObject> FindDeepChild(const SceneObject& aParent, std::string_view aName);
/// The first descendant of that name, each child's subtree searched before the next sibling.
Ref<SceneObject> FindDeepChildDepthFirst(const SceneObject& aParent, std::string_view aName);
/// The name of a copy without the mark in parentheses that some copies get, trimmed.
std::string TrimEngineCloneName(std::string_view name);
/// Layer 31 never counts as inside.
bool IsInLayerMask(const SceneObject& object, int layerMask);
/// Gives the renderer a copy of the materials, so that a later change to the given list leaves it alone.
void SetMeshRendererMaterialsArray(WorldRenderer& renderer, std::span<const std::shared_ptr<Material>> materials);

/// Not clamped: equal bounds divide by zero.
float Normalize(float raw, float min, float max);
bool IsBetween(float value, float min, float max);
/// 0 when either is 0.
float GetPercentage(float currentValue, float maxValue);
float GetPercentageOf(float currentValue, float percentageValue);
/// The limit was crossed upwards.
bool HasExceededLimit(float preScore, float postScore, float limit);
/// The limit was crossed downwards.
bool HasDeceededLimit(float preScore, float postScore, float limit);
/// Folds one turn at most, then clamps.
float ClampAngle(float angle, float min, float max);
/// Runs from min up to max and back as the value grows.
float PingPong(float value, float min, float max);
/// The cubic Bézier point; t is not clamped.
Vector3 BezierCube3(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

/// "MM :SS", minutes not limited to two digits.
std::string ConvertSecondsToTimer(int sec);
/// Digits in groups of three, each group followed by a blank; with the prefix "+ " or "- " in front.
std::string CashifyScore(long long score, bool addValuePrefix);
/// A blank before the 1st, 4th, 7th ... character counted from the end.
std::string SeparateChars(std::string_view text);
/// By characters, not bytes.
std::string ReverseString(std::string_view text);
/// The text, a blank and the currency, which is "kr" when none is given.
std::string AppendCurrancyPostfix(std::string_view s, std::optional<std::string_view> currancy = {});
/// Drops a surrounding pair of square brackets.
std::string RemoveBrackets(std::string_view text);
std::string PadStringRight(std::string_view text, size_t colWidth);
/// At most `maxWidth` characters, then "..."; a text of exactly that length gets the dots too. No text is logged.
std::optional<std::string> StringCutoff(const std::optional<std::string>& text, size_t maxWidth);

/// "RRGGBB", upper case, without alpha or "#".
std::string RgbToHex(Color32 color);
std::string RichTextColorStartTag(Color32 color);
std::string RichTextColorEndTag();
/// An information line in that colour.
void Log(std::string_view s, Color color);
/// Whether all four channels differ by more than the threshold.
bool CompareColors(Color32 one, Color32 two, int threshold);

/// Waits that many seconds of game time, then calls the action once.
Routine WaitAndExecute(float sec, Action action);
/// None when there is no file there. Throws `FormatException` for a file that is not a PNG or JPEG.
std::shared_ptr<Texture> LoadTextureFromPath(const std::filesystem::path& filePath);
/// Replaces the file. Throws `IoException`.
void SaveTextureToPath(const Texture& texture, const std::filesystem::path& fileName, FileExtentions extention);

}  // namespace Util

namespace ListExtensions {

template <class T>
void AppendList(std::vector<T>& originalList, const std::vector<T>& appendList) {
    originalList.insert(originalList.end(), appendList.begin(), appendList.end());
}

template <class T>
void ClearNulls(std::vector<T>& list) {
    std::erase_if(list, [](const T& item) { return !item; });
}

void SetActiveAll(const std::vector<Ref<SceneObject>>& list, bool active);

}  // namespace ListExtensions

namespace TransfomExtensions {

inline void DestroyChildren(SceneObject& parent, bool immediate = false) {
    Util::DeleteChildren(parent, immediate);
}

}  // namespace TransfomExtensions

}  // namespace Praxim
