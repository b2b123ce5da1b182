#include "standin_notification_seed.h"

#include "standin_server.h"

#include <QDateTime>

namespace pv {

namespace {

struct NotificationSeed
{
    const char *title;
    const char *text;
    const char *link;
    int hoursAgo;
    bool read;
};

const NotificationSeed kNotifications[] = {
    {"Facture payée", "La facture F-2026-0012 a été payée par Brasserie du Lac.", "/documents/invoices", 300, true},
    {"Devis accepté", "Boulangerie Martin a accepté le devis D-2026-0007.", "/documents/estimates", 200, true},
    {"Relance envoyée", "Une relance a été envoyée pour la facture F-2026-0009.", "/documents/invoices", 120, true},
    {"Nouveau message", "Julie Peeters vous a écrit dans la messagerie.", "/messenger", 72, true},
    {"Webinaire Pelvaro", "Découvrez les nouveautés du mois en direct.", "https://example.org/webinaire", 48, true},
    {"Facture en retard", "La facture F-2026-0010 est échue depuis 5 jours.", "/documents/invoices", 20, false},
    {"Synchronisation bancaire", "12 nouvelles transactions ont été importées.", "/integrations/bank-sync", 3, false},
    {"Bienvenue", "Votre espace Pelvaro est prêt.", "", 1, false},
};

} // namespace

void standinSeedNotifications(StandinServer &server)
{
    StandinCollection &rows = server.collection(QStringLiteral("notifications"));
    rows.clear();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 id = 0;
    for (const NotificationSeed &seed : kNotifications) {
        rows.insert(Json{{"id", ++id},
                         {"title", seed.title},
                         {"text", seed.text},
                         {"action_url", seed.link},
                         {"checked", seed.read},
                         {"created_at", now.addSecs(-3600LL * seed.hoursAgo).toString(Qt::ISODate).toStdString()}});
    }
    StandinCollection &alerts = server.collection(QStringLiteral("shop-alerts"));
    alerts.clear();
    alerts.insert(Json{{"id", 1}, {"shop_id", 2}, {"shop_name", "Lemaire Conseil"},
                       {"alerts", Json::array({"bank_missing", "peppol_inactive"})}});
}

} // namespace pv
