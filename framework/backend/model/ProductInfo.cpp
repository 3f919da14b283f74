#include "framework/backend/model/ProductInfo.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/foundation/serialization/JsonAnnotations.h"

namespace Praxim {

void ProductType::Describe(TypeBuilder<ProductType>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Label", &ProductType::Label)
        .Field("Description", &ProductType::Description)
        .Field("OpenWith", &ProductType::OpenWith);
}

void Product::Describe(TypeBuilder<Product>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Id", &Product::Id)
        .Field("Title", &Product::Title)
        .Field("Image", &Product::Image)
        .Field("IsPlayable", &Product::IsPlayable, Json::Name{"playable"})
        .Field("Minigame", &Product::Minigame)
        .Field("Badge", &Product::Badge)
        .Field("ProductType", &Product::ProductType, Json::Name{"type"});
}

void ScenarioNameToken::Describe(TypeBuilder<ScenarioNameToken>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Title", &ScenarioNameToken::Title)
        .Field("Token", &ScenarioNameToken::Token)
        .Field("Id", &ScenarioNameToken::Id);
}

void ProductInfo::Describe(TypeBuilder<ProductInfo>& type) {
    type.Annotate(Json::SnakeCase{})
        .Field("Id", &ProductInfo::Id)
        .Field("Name", &ProductInfo::Name)
        .Field("OwnerType", &ProductInfo::OwnerType)
        .Field("Product", &ProductInfo::Product)
        .Field("Company", &ProductInfo::Company)
        .Field("Scenarios", &ProductInfo::Scenarios);
}

void ScheduleReference::Describe(TypeBuilder<ScheduleReference>& type) {
    type.Annotate(Json::SnakeCase{}).Field("Id", &ScheduleReference::Id);
}

void ScheduleIdContainer::Describe(TypeBuilder<ScheduleIdContainer>& type) {
    type.Annotate(Json::SnakeCase{}).Field("Shedule", &ScheduleIdContainer::Shedule, Json::Name{"schedule"});
}

}  // namespace Praxim
