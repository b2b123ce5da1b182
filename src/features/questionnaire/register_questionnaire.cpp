#include "features/questionnaire/register_questionnaire.h"

#include "core/session/app_session.h"
#include "data/repositories/repositories.h"
#include "features/questionnaire/quiz_screen.h"
#include "ui/navigation/page_registry.h"

#include <QLabel>

namespace pv::questionnaire {

void registerQuestionnairePages(PageRegistry &registry)
{
    registry.addPage(QStringLiteral("/registration/quiz"), [](const PageRequest &request) -> QWidget * {
        Repositories *repos = Repositories::of(nullptr);
        if (!repos)
            return new QLabel;
        std::optional<QString> referral;
        if (request.params.contains(QStringLiteral("ref")))
            referral = request.params.value(QStringLiteral("ref"));
        auto go = request.go;
        const auto to = [go](const char *location) {
            return [go, location] {
                if (go)
                    go(QString::fromLatin1(location));
            };
        };
        return new AuthQuizScreen(*repos, AppSession::of(nullptr), referral, to("/dashboard"), to("/login"));
    });
}

} // namespace pv::questionnaire
