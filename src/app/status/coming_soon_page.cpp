#include "app/status/coming_soon_page.h"

#include "core/i18n/pv_i18n.h"
#include "core/links/web_addresses.h"
#include "platform/launcher/url_launcher.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/empty_state.h"
#include "ui/components/label.h"
#include "ui/views/cards/card.h"

#include <QVBoxLayout>

namespace pv {

QString ComingSoonPage::webAddressFor(const QString &path)
{
    if (path.startsWith(QLatin1String("http")))
        return path;
    const QUrl base = WebAddresses::webBase();
    if (!base.isValid() || base.isEmpty())
        return QString();
    return WebAddresses::join(base, path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path).toString();
}

ComingSoonPage::ComingSoonPage(const QString &title, const QString &path, QWidget *parent)
    : QWidget(parent), _address(webAddressFor(path))
{
    setObjectName(QStringLiteral("pv-page-placeholder"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Server text never reaches this title: it is the table's or the path.
    auto *heading = new PvLabel(title, [](const PvTheme &t) { return PvText::xl(t.text); }, 2, content);
    heading->setObjectName(QStringLiteral("pv-page-placeholder-title"));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    const QString host = QUrl(_address).host();
    auto *note = new PvLabel(host.isEmpty() ? pv::tr("Cette page arrive bientôt.")
                                            : pv::tr("Cette page est disponible sur l'application web ({host}).",
                                                     {{QStringLiteral("host"), host}}),
                             [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 3, content);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    const QString address = _address;
    auto *open = new PvButton(QStringLiteral(PV_TR_NOOP("Ouvrir sur le web")),
                              address.isEmpty() ? std::function<void()>() : std::function<void()>([address] { openWebAddress(address); }),
                              PvButtonOptions{.variant = PvButtonVariant::secondary,
                                              .icon = PvIconData{0xF08E, PvIconData::Font::faSolid}},
                              content);
    open->setVisible(!address.isEmpty());
    _open = open;
    layout->addWidget(open, 0, Qt::AlignHCenter);
    outer->addWidget(new PvCard(content, PvCardOptions{.padding = QMargins(24, 56, 24, 56)}, this));
    outer->addStretch(1);
}

} // namespace pv
