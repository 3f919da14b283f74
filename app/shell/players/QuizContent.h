#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/EngineEvent.h"

namespace Praxim {

template <class T>
class TypeBuilder;

namespace QuizContent {

struct Category;
struct Module;

/// The quiz's first content model, from before the scenario catalogue: categories of modules, products, questions
/// and dialogues, with achievements, as XML. Only its level table is loaded by the application (Levels.h); the tree
/// keeps its document format and its queries for content written in it.
enum class QuestionTypes {
    None = 0,
    MultipleChoiceOneAnswer = 1,
    MultipleChoiceMultipleAnswers = 2,
    MultipleChoiceOneImageAnswer = 3,
    MultipleChoiceMultipleImageAnswers = 4,
    MultipleChoiceImageCarousel = 5,
    RankAlternatives = 6,
    CodeNumbers = 7,
    Dialog = 8,
    LocateOnImage = 9,
};

struct Question {
    static void Describe(TypeBuilder<Question>& type);
    virtual ~Question() = default;

    virtual int GetNumQuestions() const { return 1; }
    /// An image or a video is named.
    bool HasMedia() const { return !QuestionImage.empty() || !QuestionVideo.empty(); }
    /// With images on both, whether they differ; else whether either lacks a video or the videos differ.
    bool IsMediaDifferent(const Question& other) const;

    const std::string& ModuleReference() const { return moduleReference; }
    /// Also splits it at commas into `ModuleReferences`, each name trimmed.
    void SetModuleReference(const std::string& value);

    int Id = 0;
    std::string QuestionText;
    QuestionTypes QuestionType = QuestionTypes::None;
    std::string QuestionImage, QuestionVideo, QuestionAudio;
    std::vector<std::string> CorrectAnswers, IncorrectAnswers;
    std::string QuestionFeedback;
    int Index = 0;
    std::vector<std::string> ModuleReferences;

private:
    std::string moduleReference;
};

/// A question of questions: a dialogue.
struct QuizDialog : Question {
    static void Describe(TypeBuilder<QuizDialog>& type);

    int GetNumQuestions() const override { return static_cast<int>(Questions.size()) + 1; }

    std::vector<std::shared_ptr<Question>> Questions;
};

struct Product {
    static void Describe(TypeBuilder<Product>& type);

    int Id = 0;
    std::string Name, Image;
    std::vector<std::shared_ptr<Question>> Questions;
};

struct ModuleData {
    static void Describe(TypeBuilder<ModuleData>& type);

    int MaxPoints = 0, TotalPoints = 0, CorrectQuestions = 0, TotalQuestions = 0, MaxPercentCorrect = 0;
};

struct Module {
    static void Describe(TypeBuilder<Module>& type);

    /// The stars from 4 on approve a module.
    static constexpr int ModuleApprovalLimit = 4;

    /// 5 at 100 % or more, then 4 above 80, 3 above 50, 2 above 20 and 1 above 0.
    static int CalculateStars(int percent);
    int CalculateStars() const { return CalculateStars(Data.MaxPercentCorrect); }
    bool IsApproved() const { return CalculateStars() >= ModuleApprovalLimit; }
    /// Adds to the signed-in player's totals and keeps the best points and percentage.
    void UpdateScores(int score, int percentCorrect, int correctQuestions);
    void Resolve(const std::shared_ptr<QuizContent::Category>& parent) { Category = parent; }
    static bool SortByTotalPoints(const std::shared_ptr<Module>& a, const std::shared_ptr<Module>& b) {
        return a->Data.TotalPoints < b->Data.TotalPoints;
    }
    // Locks follow no dependencies in this model.
    void CheckModuleLock() {}
    void OnDependencyUpdate() {}

    int MaxPoints() const { return Data.MaxPoints; }
    int TotalPoints() const { return Data.TotalPoints; }
    int CorrectQuestions() const { return Data.CorrectQuestions; }
    int TotalQuestions() const { return Data.TotalQuestions; }
    int MaxPercentCorrect() const { return Data.MaxPercentCorrect; }
    /// Raises `ModuleUpdated` whatever the value.
    void SetMaxPercentCorrect(int value);
    bool IsLocked() const { return isLocked; }
    /// Raises `ModuleUpdated` when it changes.
    void SetIsLocked(bool value);

    int Id = 0;
    std::string Name, Info, Image, InfoImage, InfoVideo;
    std::vector<int> ObligatoryArticles, RecommendedArticles, Dependencies;
    std::vector<std::shared_ptr<Question>> Questions;
    std::vector<Product> Products;
    std::vector<std::shared_ptr<QuizDialog>> Dialogs;

    std::shared_ptr<Module> LockedDependency;
    std::weak_ptr<QuizContent::Category> Category;
    int CurrentPlacement = 0;
    ModuleData Data;
    EngineEvent<> ModuleUpdated;

private:
    bool isLocked = false;
};

struct Category : std::enable_shared_from_this<Category> {
    static void Describe(TypeBuilder<Category>& type);

    std::shared_ptr<Category> GetCategory(int id);
    std::shared_ptr<Module> GetModule(int id) const;
    /// Its sub-categories' modules before its own.
    std::vector<std::shared_ptr<Module>> GetAllModules() const;
    int GetTotalHighscore() const;
    /// By `TotalPoints`, ascending unless descending; at most `size` when that is above 0.
    std::vector<std::shared_ptr<Module>> GetSortedModules(int size, bool descending, bool excludeLocked) const;
    /// Shuffled, at most `count`, among those whose module references name the module.
    std::vector<std::shared_ptr<Question>> GetGeneralQuestions(const Module& module, int count) const;
    std::vector<std::shared_ptr<QuizDialog>> GetDialogs(const Module& module, int count) const;
    /// Gives every module below it its category.
    void Resolve();

    static bool SortByTotalHighscore(const std::shared_ptr<Category>& a, const std::shared_ptr<Category>& b) {
        return a->GetTotalHighscore() < b->GetTotalHighscore();
    }
    static bool SortByModulesCount(const std::shared_ptr<Category>& a, const std::shared_ptr<Category>& b) {
        return a->Modules.size() < b->Modules.size();
    }

    int Id = 0;
    std::string Name, Image, Description;
    std::vector<std::shared_ptr<QuizContent::Category>> Categories;
    std::vector<std::shared_ptr<Module>> Modules;
    std::vector<std::shared_ptr<Question>> GeneralQuestions;
    std::vector<std::shared_ptr<QuizDialog>> Dialogs;
};

/// The root of the tree.
struct Categories {
    static void Describe(TypeBuilder<Categories>& type);

    std::shared_ptr<Category> GetCategory(int id) const;
    std::shared_ptr<Module> GetModule(int id) const;
    std::vector<std::shared_ptr<Module>> GetAllModules() const;
    int GetTotalHighscore() const;
    std::vector<std::shared_ptr<Category>> GetSortedCategories(bool descending) const {
        return GetSortedCategories(0, descending);
    }
    std::vector<std::shared_ptr<Category>> GetSortedCategories(int size, bool descending) const;
    void Resolve();

    std::vector<std::shared_ptr<Category>> Entries;
};

struct QuizAchievement {
    static void Describe(TypeBuilder<QuizAchievement>& type);

    /// The localized texts of its system name.
    std::string Name() const;
    std::string Description() const;
    void IncreaseCount() {
        ++Count;
        HasChanged = true;
    }

    int Id = 0;
    std::string SystemName;
    int TargetCount = 0;
    std::vector<int> IntermediateCounts;
    int Count = 0;
    bool Finished = false;
    bool HasChanged = false;
};

struct QuizAchievements {
    static void Describe(TypeBuilder<QuizAchievements>& type);

    const QuizAchievement* GetAchievement(int id) const;

    std::vector<QuizAchievement> Entries;
};

/// Every element leaves its place: for each index from the last down to 1, a swap with one drawn below it.
template <class T>
void Scramble(std::vector<T>& items);

}  // namespace QuizContent
}  // namespace Praxim
