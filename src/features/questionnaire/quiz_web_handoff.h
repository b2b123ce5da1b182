#pragma once

class QWidget;

namespace pv::questionnaire {

// Shows "Disponible sur le web pour l'instant" (when `announce`) and opens
// the web application's questionnaire in the external browser.
void openQuizOnWeb(QWidget *context, bool announce);

} // namespace pv::questionnaire
