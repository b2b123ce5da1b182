#include "data/models/hr/hr_log_labels.h"

#include "core/text/key_labels.h"

#include <QHash>

namespace pv {

namespace {

const QHash<QString, QString> &knownLabels()
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("create"), QStringLiteral("Création")},
        {QStringLiteral("update"), QStringLiteral("Modification")},
        {QStringLiteral("card_upload"), QStringLiteral("Carte d'identité ajoutée")},
        {QStringLiteral("card_unlock"), QStringLiteral("Déverrouillage des données carte")},
        {QStringLiteral("card_detect"), QStringLiteral("Détection des données de la carte")},
        {QStringLiteral("hr_document_added"), QStringLiteral("Document ajouté")},
        {QStringLiteral("hr_document_updated"), QStringLiteral("Document modifié")},
        {QStringLiteral("hr_document_viewed"), QStringLiteral("Document consulté")},
        {QStringLiteral("hr_document_deleted"), QStringLiteral("Document supprimé")},
        {QStringLiteral("hr_device_created"), QStringLiteral("Terminal de pointage créé")},
        {QStringLiteral("hr_device_revoked"), QStringLiteral("Terminal de pointage révoqué")},
        {QStringLiteral("hr_device_page_link"), QStringLiteral("Lien de pointage créé")},
        {QStringLiteral("hr_device_page_link_revoked"), QStringLiteral("Lien de pointage révoqué")},
        {QStringLiteral("hr_settings_updated"), QStringLiteral("Paramètres RH modifiés")},
        {QStringLiteral("hr_export_time"), QStringLiteral("Export des heures")},
        {QStringLiteral("hr_reminder_created"), QStringLiteral("Rappel créé")},
        {QStringLiteral("hr_reminder_done"), QStringLiteral("Rappel terminé")},
        {QStringLiteral("hr_clock_manual"), QStringLiteral("Pointage manuel")},
        {QStringLiteral("hr_time_entry_corrected"), QStringLiteral("Pointage corrigé")},
        {QStringLiteral("hr_month_locked"), QStringLiteral("Mois verrouillé")},
        {QStringLiteral("hr_month_unlocked"), QStringLiteral("Mois déverrouillé")},
        {QStringLiteral("hr_invitation_sent"), QStringLiteral("Invitation envoyée")},
        {QStringLiteral("hr_badge_updated"), QStringLiteral("Badge modifié")},
        {QStringLiteral("hr_leave_approved"), QStringLiteral("Congé approuvé")},
        {QStringLiteral("hr_leave_refused"), QStringLiteral("Congé refusé")},
        {QStringLiteral("hr_leave_entered"), QStringLiteral("Congé encodé")},
        {QStringLiteral("hr_leave_balances_updated"), QStringLiteral("Soldes de congés modifiés")},
        {QStringLiteral("hr_planning_published"), QStringLiteral("Planning publié")},
    };
    return labels;
}

} // namespace

QString hrLogActionLabel(const QString &action, const std::optional<QString> &serverLabel)
{
    if (auto it = knownLabels().constFind(action); it != knownLabels().constEnd())
        return *it;
    const QString label = serverLabel.value_or(QString()).trimmed();
    if (!label.isEmpty() && label != action && !pvLooksLikeRawKey(label))
        return label;
    return pvUnknownKeyLabel(action, QStringLiteral("hr_log"));
}

} // namespace pv
