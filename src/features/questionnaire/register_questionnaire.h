#pragma once

namespace pv {
class PageRegistry;
}

namespace pv::questionnaire {

// Adds the sign-up questionnaire on "/registration/quiz".
void registerQuestionnairePages(PageRegistry &registry);

} // namespace pv::questionnaire
