/*
 * Holds style sheet text that comes from a string, a packaged file or a list of other sources, and
 * passes it to listeners. Each kind of source ends in SetCssString, which stores the text and
 * notifies only on a real change. A joined source listens to its parts and rebuilds its whole text
 * whenever one of them changes.
 */
#include "framework/styling/css/CssSources.h"

#include "engine/platform/Files.h"
#include "engine/scene/Resources.h"

namespace Praxim {

void CssSource::AddCssChanged(Listener listener) {
    listeners.push_back(listener);
    if (!css.empty()) listener(*this, css);
}

std::string_view CssSource::StripBom(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    return text;
}

void CssSource::SetCssString(std::string_view text) {
    text = StripBom(text);
    // Compared after the mark is dropped, so a text that differs only by its byte-order mark
    // notifies nobody.
    if (text == css) return;
    css = text;
    InvokeCssChanged();
}

void CssSource::InvokeCssChanged() {
    // Iterates over a copy, because a listener may add or remove listeners while it runs.
    for (const Listener& listener : std::vector(listeners)) listener(*this, css);
}

void StringCssSource::Describe(TypeBuilder<StringCssSource>& type) {
    type.Base<CssSource>().Field("cssString", &StringCssSource::cssString, &StringCssSource::SetCSS);
}

void StringCssSource::OnCreated() {
    // A text that code has set before creation wins over the one in the field.
    if (CssString().empty()) SetCSS(cssString);
}

void StreamingAssetsCssSource::Describe(TypeBuilder<StreamingAssetsCssSource>& type) {
    type.Base<CssSource>().Field("streamingAssetsFileName", &StreamingAssetsCssSource::streamingAssetsFileName);
}

void StreamingAssetsCssSource::SetStreamingAssetsFilename(std::string filename) {
    streamingAssetsFileName = std::move(filename);
    OnEnabled();
}

void StreamingAssetsCssSource::OnEnabled() {
    const std::string noExtension;
    const auto path = Resources::FindFile(streamingAssetsFileName, {&noExtension, 1});
    if (const auto text = path ? Files::TryRead(*path) : std::nullopt) {
        SetCssString(*text);
    } else {
        Logger::Error("Could not read the style sheet '" + streamingAssetsFileName + "'.", this);
    }
}

void CssSources::Describe(TypeBuilder<CssSources>& type) {
    type.Base<CssSource>().Field("sources", &CssSources::sources);
}

void CssSources::AddSource(Ref<CssSource> source) {
    sources.push_back(source);
    // The source must already be in the list: if it holds text, this call runs Join at once. It
    // must not be null here, unlike the entries that the loops below skip.
    source->AddCssChanged({this, &CssSources::Join});
}

void CssSources::OnEnabled() {
    for (const Ref<CssSource>& source : sources) {
        // Each source that holds text triggers a Join here, but later ones build the same text and
        // SetCssString stops them.
        if (source) source->AddCssChanged({this, &CssSources::Join});
    }
}

void CssSources::OnDisabled() {
    for (const Ref<CssSource>& source : sources) {
        if (source) source->RemoveCssChanged({this, &CssSources::Join});
    }
}

void CssSources::Join() {
    std::string joined;
    for (const Ref<CssSource>& source : sources) {
        if (source) joined += source->CssString() + "\n";
    }
    SetCssString(joined);
}

}  // namespace Praxim
