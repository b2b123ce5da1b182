#include "features/legal_pages/onboarding_legal_scaffold.h"

#include "core/i18n/pv_i18n.h"
#include "features/legal_pages/legal_reader_page.h"
#include "theme/pv_theme.h"
#include "ui/views/layout/layout_primitives.h"

#include <QVBoxLayout>

namespace pv::legal_pages {

QString OnboardingLegalScaffold::titleSource(const QString &type)
{
    if (type == QLatin1String("cookie_policy"))
        return QStringLiteral(PV_TR_NOOP("Politique de confidentialité"));
    if (type == QLatin1String("terms_of_service"))
        return QStringLiteral(PV_TR_NOOP("Conditions générales"));
    if (type == QLatin1String("terms_of_sale"))
        return QStringLiteral(PV_TR_NOOP("Conditions générales de vente"));
    return QStringLiteral(PV_TR_NOOP("Mentions légales"));
}

OnboardingLegalScaffold::OnboardingLegalScaffold(const QString &type, std::function<void()> onBack,
                                                 std::function<void(const QString &)> go, LegalGateDeps deps,
                                                 QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, PvTheme::of().background);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(QMargins());
    column->setSpacing(0);
    auto *bar = new PvSettingsNavBar(pv::tr(titleSource(type)), std::move(onBack));
    bar->setObjectName(QStringLiteral("legalBar"));
    column->addWidget(bar);
    // The bar already covers the top inset: the reader starts right under it.
    _reader = new LegalReaderPage(type, std::move(deps), std::move(go));
    column->addWidget(_reader, 1);
}

} // namespace pv::legal_pages
