#include "features/demo/demo_launcher.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/demo/demo_tour_registry.h"

#include <QHash>
#include <QRegularExpression>

namespace pv::demo {

QStringList demoTourGroups()
{
    return {QStringLiteral("Ventes"),           QStringLiteral("Achats"),  QStringLiteral("Banque et trésorerie"),
            QStringLiteral("TVA et fiscalité"), QStringLiteral("Gestion"), QStringLiteral("Paramètres")};
}

QString demoTourGroupOf(const DemoTour &tour)
{
    static const QHash<QString, QString> byLabel = {
        {QStringLiteral("Clients"), QStringLiteral("Ventes")},
        {QStringLiteral("Documents"), QStringLiteral("Ventes")},
        {QStringLiteral("Facturation"), QStringLiteral("Ventes")},
        {QStringLiteral("Fournisseurs"), QStringLiteral("Achats")},
        {QStringLiteral("Banque"), QStringLiteral("Banque et trésorerie")},
        {QStringLiteral("TVA"), QStringLiteral("TVA et fiscalité")}};
    static const QHash<QString, QString> byId = {
        {QStringLiteral("bank-sync"), QStringLiteral("Banque et trésorerie")},
        {QStringLiteral("transactions"), QStringLiteral("Banque et trésorerie")},
        {QStringLiteral("peppol-box"), QStringLiteral("Achats")},
        {QStringLiteral("dashboard"), QStringLiteral("Gestion")},
        {QStringLiteral("settings"), QStringLiteral("Paramètres")}};
    const QString group = tour.group.trimmed();
    if (demoTourGroups().contains(group))
        return group;
    if (byLabel.contains(group))
        return byLabel.value(group);
    if (byId.contains(tour.id))
        return byId.value(tour.id);
    return group.isEmpty() ? QStringLiteral("Autres") : group;
}

QString demoFoldText(const QString &text)
{
    static const QString from = QStringLiteral("àâäáãåçéèêëíìîïñóòôöõúùûüýÿœæ");
    static const QString to = QStringLiteral("aaaaaaceeeeiiiinooooouuuuyyoa");
    QString out = text.toLower();
    for (QChar &c : out) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
    }
    return out;
}

bool demoTourMatches(const DemoTour &tour, const QString &query)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = demoFoldText(query).split(spaces, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    const QString group = demoTourGroupOf(tour);
    const QString haystack = demoFoldText(QStringList{tour.title, pv::tr(tour.title), tour.description,
                                                      pv::tr(tour.description), tour.group, group, pv::tr(group)}
                                              .join(QLatin1Char(' ')));
    for (const QString &word : words) {
        if (!haystack.contains(word))
            return false;
    }
    return true;
}

QList<DemoTour> availableTours()
{
    static const QStringList hidden = {QStringLiteral("settings"), QStringLiteral("sidebar-customize"),
                                       QStringLiteral("profile_security"), QStringLiteral("api_keys")};
    QList<DemoTour> out;
    for (const DemoTour &tour : DemoTourRegistry::all()) {
        if (!hidden.contains(tour.id))
            out.append(tour);
    }
    return out;
}

std::optional<DemoTour> availableTour(const QString &id)
{
    for (const DemoTour &tour : availableTours()) {
        if (tour.id == id)
            return tour;
    }
    return std::nullopt;
}

} // namespace pv::demo
