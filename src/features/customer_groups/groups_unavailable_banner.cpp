#include "features/customer_groups/groups_unavailable_banner.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/links/web_addresses.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/views/ops/ops_shared.h"

#include <QVBoxLayout>

namespace pv::customer_groups {

QString CustomerGroupsUnavailableBanner::webPage()
{
    QString base = WebAddresses::webBase().toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/customer-groups");
}

CustomerGroupsUnavailableBanner::CustomerGroupsUnavailableBanner(QWidget *parent)
    : QWidget(parent)
{
    const QString host = WebAddresses::webBase().host();
    PvButtonOptions buttonOptions;
    buttonOptions.variant = PvButtonVariant::secondary;
    buttonOptions.size = PvButtonSize::sm;
    buttonOptions.icon = FaIcons::byName(QStringLiteral("arrow-up-right-from-square"));
    auto *open = new PvButton(PV_TR_NOOP(QStringLiteral("Ouvrir sur le web")),
                              [] { detach(opsOpenUrl(webPage()), QStringLiteral("open customer groups on the web")); },
                              buttonOptions);
    PvBannerOptions options;
    options.message = pv::tr("Créez et modifiez vos groupes de clients sur {host}.", {{"host", host}});
    options.icon = FaIcons::byName(QStringLiteral("circle-info"));
    options.action = open;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PvBanner(pv::tr("Groupes de clients gérés sur {host}", {{"host", host}}),
                                   PvBannerVariant::info, options));
}

} // namespace pv::customer_groups
