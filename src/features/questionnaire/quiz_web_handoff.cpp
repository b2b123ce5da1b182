#include "features/questionnaire/quiz_web_handoff.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "ui/components/toast.h"

#include <QWidget>

namespace pv::questionnaire {

void openQuizOnWeb(QWidget *context, bool announce)
{
    if (announce && context) {
        PvToastOptions options;
        options.type = PvToastType::info;
        PvToast::show(context, pv::tr(QStringLiteral("Disponible sur le web pour l'instant")), options);
    }
    const QUrl base = WebAddresses::webBase();
    if (base.isEmpty())
        return;
    detach(UrlLauncher::open(WebAddresses::join(base, QStringLiteral("/registration/quiz"))),
           QStringLiteral("questionnaire on the web"));
}

} // namespace pv::questionnaire
