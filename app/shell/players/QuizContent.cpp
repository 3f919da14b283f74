/*
 * Maps a tree of quiz content to its XML names and answers queries by walking it recursively. The
 * root hands each lookup, sum and collection to its top categories, which ask their sub-categories
 * and then add their own modules. Resolve has to run once the tree is built, because a module's
 * link up to its category is not among the mapped fields. Results come in through
 * Module::UpdateScores, which feeds the player's totals and the module's best values; the
 * highscore sums read those best points.
 */
#include "app/shell/players/QuizContent.h"

#include <algorithm>

#include "app/shell/QuizMaster.h"
#include "app/shell/players/QuizPlayer.h"
#include "engine/core/Strings.h"
#include "framework/foundation/collections/RandomHelper.h"
#include "framework/foundation/serialization/XmlAnnotations.h"
#include "framework/services/texts/Texts.h"

namespace Praxim::QuizContent {
namespace {

/// Sorted ascending by the comparison, reversed when descending, and cut to `size` when that is above 0 and smaller.
template <class T, class Less>
std::vector<T> Ordered(std::vector<T> items, Less less, int size, bool descending) {
    // The sort works on a copy, so the caller's list keeps its order. Being stable, it leaves
    // equal items in list order; the reversal for descending turns those ties around too.
    std::ranges::stable_sort(items, less);
    if (descending) std::ranges::reverse(items);
    // Cutting comes last, so the items kept are the first of the requested direction: 10, 30, 20
    // with size 2 gives 30, 20 descending and 10, 20 ascending.
    if (size > 0 && static_cast<size_t>(size) < items.size()) items.resize(static_cast<size_t>(size));
    return items;
}

// Picks the items whose reference list holds the module's name, compared exactly, including case.
// An item that refers to no module is never picked.
template <class T>
std::vector<std::shared_ptr<T>> ReferringTo(const std::vector<std::shared_ptr<T>>& items, const Module& module,
                                            int count) {
    std::vector<std::shared_ptr<T>> found;
    for (const std::shared_ptr<T>& item : items) {
        if (std::ranges::find(item->ModuleReferences, module.Name) != item->ModuleReferences.end()) {
            found.push_back(item);
        }
    }
    // Shuffling before the cut lets a small count draw from all matches, not just the first ones
    // in the document.
    Scramble(found);
    // A negative count keeps every match, while 0 keeps none; this differs from Ordered, where 0
    // means no limit.
    if (count >= 0 && static_cast<size_t>(count) < found.size()) found.resize(static_cast<size_t>(count));
    return found;
}

}  // namespace

template <class T>
void Scramble(std::vector<T>& items) {
    // The test reads k before lowering it, so three items run with k = 2 and k = 1, and lists of
    // none or one never enter the body.
    for (size_t k = items.size(); k-- > 1;) {
        const auto j = static_cast<size_t>(RandomHelper::Shared().Range(0, static_cast<int>(k)));
        std::swap(items[j], items[k]);
    }
}
// The template's body is in this source file, so other files can only link against the element
// types instantiated here. A new element type needs its own line.
template void Scramble(std::vector<std::shared_ptr<Question>>&);
template void Scramble(std::vector<std::shared_ptr<QuizDialog>>&);
template void Scramble(std::vector<int>&);

void Question::Describe(TypeBuilder<Question>& type) {
    // ModuleReference goes through its setter rather than the field, so reading a question also
    // fills ModuleReferences, which is not mapped itself. Index is not mapped either.
    type.Annotate(Xml::TypeName{"Question"})
        .Field("Id", &Question::Id, Xml::Attribute{})
        .Field("QuestionText", &Question::QuestionText)
        .Field("QuestionType", &Question::QuestionType)
        .Field("QuestionImage", &Question::QuestionImage)
        .Field("QuestionVideo", &Question::QuestionVideo)
        .Field("QuestionAudio", &Question::QuestionAudio)
        .Field("CorrectAnswers", &Question::CorrectAnswers, Xml::Item("CorrectAnswer"))
        .Field("IncorrectAnswers", &Question::IncorrectAnswers, Xml::Item("IncorrectAnswer"))
        .Field("QuestionFeedback", &Question::QuestionFeedback)
        .Property("ModuleReference", &Question::ModuleReference, &Question::SetModuleReference);
}

// Images decide alone when both questions have one, even if the videos differ. An image against a
// video counts as different, and so do two questions without media, since the second test returns
// true.
bool Question::IsMediaDifferent(const Question& other) const {
    if (!QuestionImage.empty() && !other.QuestionImage.empty()) return QuestionImage != other.QuestionImage;
    if (QuestionVideo.empty() || other.QuestionVideo.empty()) return true;
    return QuestionVideo != other.QuestionVideo;
}

void Question::SetModuleReference(const std::string& value) {
    moduleReference = value;
    // Clearing first makes a second call replace the names instead of adding to them. "A, B" gives
    // "A" and "B", without the space that would defeat the exact comparison in ReferringTo.
    ModuleReferences.clear();
    for (const std::string_view part : Strings::Split(value, ',')) ModuleReferences.emplace_back(Strings::Trim(part));
}

void QuizDialog::Describe(TypeBuilder<QuizDialog>& type) {
    // The base contributes the fields of Question, so a dialogue can be selected by module
    // reference in the same way as a single question.
    type.Base<Question>()
        .Annotate(Xml::Root{"Dialog"})
        .Annotate(Xml::TypeName{"Dialog"})
        .Field("Questions", &QuizDialog::Questions, Xml::Item("Question"));
}

void Product::Describe(TypeBuilder<Product>& type) {
    type.Annotate(Xml::TypeName{"Product"})
        .Field("Id", &Product::Id, Xml::Attribute{})
        .Field("Name", &Product::Name, Xml::Attribute{})
        .Field("Image", &Product::Image)
        .Field("Questions", &Product::Questions, Xml::Item("Question"));
}

void ModuleData::Describe(TypeBuilder<ModuleData>& type) {
    type.Field("MaxPoints", &ModuleData::MaxPoints)
        .Field("TotalPoints", &ModuleData::TotalPoints)
        .Field("CorrectQuestions", &ModuleData::CorrectQuestions)
        .Field("TotalQuestions", &ModuleData::TotalQuestions)
        .Field("MaxPercentCorrect", &ModuleData::MaxPercentCorrect);
}

void Module::Describe(TypeBuilder<Module>& type) {
    // Data, the lock state and the category link are left out, so a module built from a document
    // starts unlocked, without points and without a category.
    type.Annotate(Xml::TypeName{"Module"})
        .Field("Id", &Module::Id, Xml::Attribute{})
        .Field("Name", &Module::Name, Xml::Attribute{})
        .Field("Info", &Module::Info)
        .Field("Image", &Module::Image)
        .Field("InfoImage", &Module::InfoImage)
        .Field("InfoVideo", &Module::InfoVideo)
        .Field("ObligatoryArticles", &Module::ObligatoryArticles)
        .Field("RecommendedArticles", &Module::RecommendedArticles)
        .Field("Dependencies", &Module::Dependencies)
        .Field("Questions", &Module::Questions, Xml::Item("Question"))
        .Field("Products", &Module::Products, Xml::Item("Product"))
        .Field("Dialogs", &Module::Dialogs, Xml::Item("Dialog"));
}

int Module::CalculateStars(int percent) {
    // The limits below 100 are exclusive: 80 gives 3 stars and 81 gives 4, so a module is approved
    // only from 81 percent on.
    if (percent >= 100) return 5;
    if (percent > 80) return 4;
    if (percent > 50) return 3;
    if (percent > 20) return 2;
    return percent > 0 ? 1 : 0;
}

void Module::UpdateScores(int score, int percentCorrect, int correctQuestions) {
    // The player's totals grow with each call, also when the module is replayed with a worse
    // result. Without a quiz master or a player, only the module's own best values are updated.
    if (QuizMaster::Exists()) {
        if (const std::shared_ptr<QuizPlayer>& player = QuizMaster::Instance().Player()) {
            player->TotalCorrect += correctQuestions;
            // Going through the setter lets the added points move the player to another level and
            // notify listeners.
            player->SetTotalScore(player->TotalScore() + score);
        }
    }
    Data.MaxPoints = std::max(Data.MaxPoints, score);
    // The setter notifies on each call, so this comparison keeps a result that is no better from
    // raising ModuleUpdated.
    if (percentCorrect > Data.MaxPercentCorrect) SetMaxPercentCorrect(percentCorrect);
}

void Module::SetMaxPercentCorrect(int value) {
    Data.MaxPercentCorrect = value;
    ModuleUpdated.Invoke();
}

void Module::SetIsLocked(bool value) {
    // Setting the same state again returns early and spares the listeners a needless update.
    if (value == isLocked) return;
    isLocked = value;
    ModuleUpdated.Invoke();
}

void Category::Describe(TypeBuilder<Category>& type) {
    type.Annotate(Xml::TypeName{"Category"})
        .Field("Id", &Category::Id, Xml::Attribute{})
        .Field("Name", &Category::Name, Xml::Attribute{})
        .Field("Image", &Category::Image)
        .Field("Description", &Category::Description)
        .Field("Categories", &Category::Categories, Xml::Item("Category"))
        .Field("Modules", &Category::Modules, Xml::Item("Module"))
        .Field("GeneralQuestions", &Category::GeneralQuestions, Xml::Item("Question"))
        .Field("Dialogs", &Category::Dialogs, Xml::Item("Dialog"));
}

// Searches depth first, starting with the category itself. shared_from_this requires that a
// shared_ptr owns the category; one created on the stack would throw here on a match.
std::shared_ptr<Category> Category::GetCategory(int id) {
    if (Id == id) return shared_from_this();
    for (const std::shared_ptr<Category>& below : Categories) {
        if (std::shared_ptr<Category> found = below->GetCategory(id)) return found;
    }
    return nullptr;
}

// Sub-categories are asked before the category's own modules, so if an id occurs twice, the deeper
// module is found. Gives null when no module matches.
std::shared_ptr<Module> Category::GetModule(int id) const {
    for (const std::shared_ptr<Category>& below : Categories) {
        if (std::shared_ptr<Module> found = below->GetModule(id)) return found;
    }
    const auto own = std::ranges::find(Modules, id, &Module::Id);
    return own == Modules.end() ? nullptr : *own;
}

std::vector<std::shared_ptr<Module>> Category::GetAllModules() const {
    std::vector<std::shared_ptr<Module>> all;
    for (const std::shared_ptr<Category>& below : Categories) {
        // The inner list is a temporary that lives until the loop ends, so its pointers can be
        // moved out without touching the tree.
        for (std::shared_ptr<Module>& module : below->GetAllModules()) all.push_back(std::move(module));
    }
    all.insert(all.end(), Modules.begin(), Modules.end());
    return all;
}

// Sums the best points of each module in the subtree; an empty category counts 0.
int Category::GetTotalHighscore() const {
    int total = 0;
    for (const std::shared_ptr<Category>& below : Categories) total += below->GetTotalHighscore();
    for (const std::shared_ptr<Module>& module : Modules) total += module->MaxPoints();
    return total;
}

// Only the category's own modules are considered, not those of its sub-categories. Locked ones are
// removed before the cut, so they take up no places within the size.
std::vector<std::shared_ptr<Module>> Category::GetSortedModules(int size, bool descending, bool excludeLocked) const {
    std::vector<std::shared_ptr<Module>> modules;
    std::ranges::copy_if(Modules, std::back_inserter(modules),
                         [excludeLocked](const auto& module) { return !excludeLocked || !module->IsLocked(); });
    return Ordered(std::move(modules), &Module::SortByTotalPoints, size, descending);
}

std::vector<std::shared_ptr<Question>> Category::GetGeneralQuestions(const Module& module, int count) const {
    return ReferringTo(GeneralQuestions, module, count);
}

std::vector<std::shared_ptr<QuizDialog>> Category::GetDialogs(const Module& module, int count) const {
    return ReferringTo(Dialogs, module, count);
}

void Category::Resolve() {
    // Modules hold the category weakly, so the link upwards forms no ownership cycle with the
    // category's list of modules.
    for (const std::shared_ptr<Module>& module : Modules) module->Resolve(shared_from_this());
    for (const std::shared_ptr<Category>& below : Categories) below->Resolve();
}

void Categories::Describe(TypeBuilder<Categories>& type) {
    type.Annotate(Xml::Root{"Categories"}).Field("Category", &Categories::Entries, Xml::Element{});
}

std::shared_ptr<Category> Categories::GetCategory(int id) const {
    for (const std::shared_ptr<Category>& category : Entries) {
        if (std::shared_ptr<Category> found = category->GetCategory(id)) return found;
    }
    return nullptr;
}

// The first top category that finds the id wins, in document order.
std::shared_ptr<Module> Categories::GetModule(int id) const {
    for (const std::shared_ptr<Category>& category : Entries) {
        if (std::shared_ptr<Module> found = category->GetModule(id)) return found;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Module>> Categories::GetAllModules() const {
    std::vector<std::shared_ptr<Module>> all;
    for (const std::shared_ptr<Category>& category : Entries) {
        for (std::shared_ptr<Module>& module : category->GetAllModules()) all.push_back(std::move(module));
    }
    return all;
}

int Categories::GetTotalHighscore() const {
    int total = 0;
    for (const std::shared_ptr<Category>& category : Entries) total += category->GetTotalHighscore();
    return total;
}

std::vector<std::shared_ptr<Category>> Categories::GetSortedCategories(int size, bool descending) const {
    // The comparison adds up a category's whole subtree each time it is called, so the cost of
    // sorting grows with the number of modules.
    return Ordered(Entries, &Category::SortByTotalHighscore, size, descending);
}

void Categories::Resolve() {
    for (const std::shared_ptr<Category>& category : Entries) category->Resolve();
}

void QuizAchievement::Describe(TypeBuilder<QuizAchievement>& type) {
    // Count, Finished and HasChanged are not mapped: the document defines the achievement, not the
    // progress towards it.
    type.Annotate(Xml::TypeName{"Achievement"})
        .Field("Id", &QuizAchievement::Id)
        .Field("SystemName", &QuizAchievement::SystemName, Xml::Element{"Name"})
        .Field("TargetCount", &QuizAchievement::TargetCount)
        .Field("IntermediateCounts", &QuizAchievement::IntermediateCounts);
}

std::string QuizAchievement::Name() const {
    return Texts::Get(SystemName);
}

std::string QuizAchievement::Description() const {
    // The key is derived from the system name: "first_win" looks up "first_win_desc".
    return Texts::Get(SystemName + "_desc");
}

void QuizAchievements::Describe(TypeBuilder<QuizAchievements>& type) {
    type.Annotate(Xml::Root{"Achievements"}).Field("Achievement", &QuizAchievements::Entries, Xml::Element{});
}

// The pointer leads into Entries, so it must not be kept across a change to that list. Null means
// that no entry has the id.
const QuizAchievement* QuizAchievements::GetAchievement(int id) const {
    const auto found = std::ranges::find(Entries, id, &QuizAchievement::Id);
    return found == Entries.end() ? nullptr : &*found;
}

}  // namespace Praxim::QuizContent
