#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/backend/model/Company.h"

namespace Praxim {

struct ProductType {
    static void Describe(TypeBuilder<ProductType>& type);

    std::string Label;
    std::string Description;
    std::string OpenWith;
};

/// A training module, as the backend knows it.
struct Product {
    static void Describe(TypeBuilder<Product>& type);

    int Id = 0;
    std::string Title;
    std::string Image;
    bool IsPlayable = false;
    std::string Minigame;
    std::string Badge;
    std::optional<Praxim::ProductType> ProductType;
};

struct ScenarioNameToken {
    static void Describe(TypeBuilder<ScenarioNameToken>& type);

    std::string Title;
    std::string Token;
    /// The backend's id, which is not the catalogue's.
    int Id = 0;
};

/// What the API token stands for.
struct ProductInfo {
    static void Describe(TypeBuilder<ProductInfo>& type);

    int Id = 0;
    std::string Name;
    std::string OwnerType;
    std::optional<Praxim::Product> Product;
    std::optional<Praxim::Company> Company;
    std::vector<ScenarioNameToken> Scenarios;
};

struct ScheduleReference {
    static void Describe(TypeBuilder<ScheduleReference>& type);

    int Id = 0;
};

struct ScheduleIdContainer {
    static void Describe(TypeBuilder<ScheduleIdContainer>& type);

    std::optional<ScheduleReference> Shedule;
};

}  // namespace Praxim
