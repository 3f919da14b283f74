#pragma once

#include "app/shell/router/QuizPage.h"

namespace Praxim {

/// Who stands behind the training: a page of markup alone, which the drawer opens where the project offers it.
class AboutPage final : public QuizPage {
public:
    static void Describe(TypeBuilder<AboutPage>& type);
};

}  // namespace Praxim
