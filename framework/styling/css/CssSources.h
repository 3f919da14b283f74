#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"

namespace Praxim {

/// Holds the text of a style sheet, and says when it changes.
class ICssSource {
public:
    using Listener = ActionOf<ICssSource&, const std::string&>;

    /// A source that holds text hands it to the new listener at once.
    virtual void AddCssChanged(Listener listener) = 0;
    virtual void RemoveCssChanged(const Listener& listener) = 0;

protected:
    ~ICssSource() = default;
};

class CssSource : public Component, public ICssSource {
public:
    void AddCssChanged(Listener listener) final;
    void RemoveCssChanged(const Listener& listener) final { std::erase(listeners, listener); }

    const std::string& CssString() const { return css; }

protected:
    /// Drops a byte-order mark, and tells the listeners if the text differs.
    void SetCssString(std::string_view text);
    /// The text without its leading byte-order mark, if it has one.
    static std::string_view StripBom(std::string_view text);
    void RemoveAllListeners() { listeners.clear(); }
    /// Tells the listeners the current text, changed or not.
    void InvokeCssChanged();

    void OnDestroyed() override { RemoveAllListeners(); }

private:
    std::string css;
    std::vector<Listener> listeners;
};

/// A style sheet that the scene or the code supplies.
class StringCssSource final : public CssSource {
public:
    static void Describe(TypeBuilder<StringCssSource>& type);

    void SetCSS(std::string_view newCss) { SetCssString(newCss); }

private:
    void OnCreated() override;

    /// The text that it starts with.
    std::string cssString;
};

/// A style sheet among the packaged resources. One that cannot be read is logged, and the previous text stays.
class StreamingAssetsCssSource final : public CssSource {
public:
    static void Describe(TypeBuilder<StreamingAssetsCssSource>& type);

    /// With its extension.
    void SetStreamingAssetsFilename(std::string filename);

private:
    void OnEnabled() override;

    std::string streamingAssetsFileName;
};

/// The texts of several sources, one after the other.
class CssSources final : public CssSource {
public:
    static void Describe(TypeBuilder<CssSources>& type);

    void AddSource(Ref<CssSource> source);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Join();

    std::vector<Ref<CssSource>> sources;
};

}  // namespace Praxim
