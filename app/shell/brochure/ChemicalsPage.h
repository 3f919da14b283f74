#pragma once

#include <string>
#include <vector>

#include "app/shell/router/QuizPage.h"

namespace Praxim {

class ChemicalButton;
class FullscreenPanelSlideshow;
class Image;
class LocalizedUIText;
class RectTransform;
class Text;

/// The chemical-safety brochure of an edition that offers one: a row for each chemical with a button for each chapter
/// of its safety data sheet, a choice of English or Norwegian, and a button that calls the customer's service number.
class ChemicalsPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<ChemicalsPage>& type);

    void SelectEnglish(bool select);
    void SelectNorwegian(bool select);
    /// Opens the phone's dialler on the service number.
    void MakeCall();

private:
    void OnFirstFrame() override;
    void OnDeactivated() override;

    std::vector<std::string> chemicalNames;
    Ref<RectTransform> chemicalsParent;
    Ref<ChemicalButton> chemicalTemplate;
    /// Chosen on the page; none until then.
    std::string language;
    /// The edition's service number, as the dialler takes it.
    std::string serviceNumber;
};

/// One chemical of the brochure, whose chapter buttons open the reader on its data sheet.
class ChemicalButton final : public Component {
public:
    static void Describe(TypeBuilder<ChemicalButton>& type);

    const std::string& Name() const { return name; }
    /// Shows the name's text on the row as soon as the texts are there.
    void SetName(std::string value);
    void ShowChapter(int chapter);

private:
    Ref<LocalizedUIText> localizedName;
    std::string name;
};

/// The reader of the brochure: one chapter page of a chemical's data sheet at a time, in the application's language,
/// stepping round the 16 chapters. It lies on the panel "BrisholtBrochure".
class ChemicalsBrochure final : public Component {
public:
    static constexpr int Chapters = 16;
    static constexpr auto PanelName = "BrisholtBrochure";

    static void Describe(TypeBuilder<ChemicalsBrochure>& type);

    /// The resource of a chapter's page: "MODULE/Images/Datablad_EN_NAME_7", or "_NO_" in Norwegian.
    static std::string ChapterImageName(const std::string& name, int chapter);
    /// The text up to `length` characters, and otherwise its first `length` followed by "...".
    static std::string Shorten(const std::string& text, size_t length);

    void ShowChapter(const std::string& name, int chapter);
    void Next();
    void Previous();
    void Close();
    void UpdateImage();
    void UpdateNavigation();

    int CurrentChapter() const { return currentChapter; }
    const std::string& CurrentName() const { return currentName; }

private:
    static int Wrap(int chapter) { return (chapter + Chapters - 1) % Chapters + 1; }

    Ref<FullscreenPanelSlideshow> slideshow;
    std::vector<Ref<Image>> images;
    Ref<Text> titleText;
    Ref<Text> nextText;
    Ref<Text> previousText;
    int currentChapter = 1;
    std::string currentName;
};

}  // namespace Praxim
