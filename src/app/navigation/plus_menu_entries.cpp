#include "app/navigation/plus_menu_entries.h"

#include "core/i18n/pv_i18n.h"
#include "ui/components/fa_icons.h"

namespace pv {

namespace {

SidebarNode plusOwnEntry(const char *slug, const char *label, const char *icon, const char *route)
{
    SidebarNode node;
    node.slug = QString::fromLatin1(slug);
    node.label = pv::tr(QString::fromUtf8(label));
    node.icon = FaIcons::resolve(QString::fromLatin1(icon));
    if (route)
        node.route = QString::fromLatin1(route);
    return node;
}

QList<SidebarNode> plusVisible(const QList<SidebarNode> &nodes)
{
    QList<SidebarNode> out;
    for (const SidebarNode &node : nodes) {
        if (!plusMenuHidden(node))
            out.append(node);
    }
    return out;
}

} // namespace

SidebarModel pinDashboardFirst(const SidebarModel &model)
{
    const QString dashboard = QStringLiteral("dashboard");
    std::optional<SidebarNode> pinned;
    for (const SidebarNode *node : model.allNodes()) {
        if (node->slug == dashboard) {
            pinned = *node;
            break;
        }
    }
    if (!pinned) {
        pinned = plusOwnEntry("dashboard", PV_TR_NOOP("Tableau de bord"), "fa-solid fa-gauge", "/dashboard");
    }
    SidebarModel out;
    out.simplified = model.simplified;
    out.top.append(*pinned);
    for (const SidebarNode &node : model.top) {
        if (node.slug != dashboard)
            out.top.append(node);
    }
    for (SidebarSection section : model.sections) {
        section.nodes.removeIf([&](const SidebarNode &n) { return n.slug == dashboard; });
        if (!section.nodes.isEmpty())
            out.sections.append(section);
    }
    return out;
}

bool plusMenuHidden(const SidebarNode &node)
{
    static const QStringList slugs{
        QStringLiteral("api"),          QStringLiteral("social-contributions"), QStringLiteral("cotisations-sociales"),
        QStringLiteral("tax-estimation"), QStringLiteral("fixed-charges"),      QStringLiteral("legal"),
        QStringLiteral("legal-terms"),  QStringLiteral("legal-mentions"),       QStringLiteral("legal-cookies"),
        QStringLiteral("system")};
    if (slugs.contains(node.slug))
        return true;
    if (node.slug.startsWith(QLatin1String("sav-froid")))
        return false;
    static const QStringList words{
        QStringLiteral("contrat"),      QStringLiteral("contract"),      QStringLiteral("consultation"),
        QStringLiteral("cloud"),        QStringLiteral("marketing"),     QStringLiteral("cotisation"),
        QStringLiteral("estimation fiscale"), QStringLiteral("charges fixes"), QStringLiteral("légal"),
        QStringLiteral("trésorerie"),   QStringLiteral("treasury"),      QStringLiteral("caisse"),
        QStringLiteral("cash register"), QStringLiteral("crédits"),      QStringLiteral("credits"),
        QStringLiteral("prêt"),         QStringLiteral("loan"),          QStringLiteral("amortissement"),
        QStringLiteral("depreciation")};
    const QString text = (node.slug + QLatin1Char(' ') + node.label).toLower();
    for (const QString &word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

PlusMenuEntries plusMenuEntries(const SidebarModel &model, bool dailyJournalAllowed)
{
    const SidebarModel pinned = pinDashboardFirst(model);
    QList<SidebarNode> top{pinned.top.first()};
    top.append(plusOwnEntry("scan", PV_TR_NOOP("Scanner"), "fa-solid fa-camera", nullptr));
    top.append(plusOwnEntry("notifications", PV_TR_NOOP("Notifications"), "fa-regular fa-bell", nullptr));
    top.append(plusOwnEntry("messenger", PV_TR_NOOP("Messages"), "fa-regular fa-comments", "/messenger"));
    top.append(plusOwnEntry("email-signature", PV_TR_NOOP("Signature e-mail"), "fa-solid fa-signature",
                            "/settings/shop/edit?section=signature"));
    if (dailyJournalAllowed)
        top.append(plusOwnEntry("encode-recette", PV_TR_NOOP("Encoder une recette"), "fa-solid fa-cash-register",
                                "/daily-journal/encode"));
    top.append(plusOwnEntry("data-export", PV_TR_NOOP("Exporter"), "fa-solid fa-box-archive", "/data-export"));
    top.append(plusOwnEntry("discover", PV_TR_NOOP("Découvrir"), "fa-regular fa-compass", "/first-steps"));
    for (qsizetype i = 1; i < pinned.top.size(); ++i)
        top.append(pinned.top[i]);
    PlusMenuEntries out;
    out.top = plusVisible(top);
    for (SidebarSection section : pinned.sections) {
        section.nodes = plusVisible(section.nodes);
        if (!section.nodes.isEmpty())
            out.sections.append(section);
    }
    return out;
}

} // namespace pv
