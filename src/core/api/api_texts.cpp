#include "core/api/api_texts.h"

#include "core/i18n/pv_i18n.h"

namespace pv::api_texts {

// Translated when used, so that a change of language shows at the next message.

QString offlineRead() { return pv::tr("Hors ligne : cette donnée n'est pas disponible sur cet appareil."); }

QString offlineWrite() { return pv::tr("Hors ligne : cette action nécessite une connexion."); }

QString networkUnavailable() { return pv::tr("Connexion impossible. Vérifiez votre réseau."); }

QString tooManyRequestsIn(std::chrono::seconds delay)
{
    return pv::tr("Trop de demandes, nouvel essai dans {s} s.", {{QStringLiteral("s"), qint64(delay.count())}});
}

QString tooManyRequestsSoon() { return pv::tr("Trop de demandes, nouvel essai dans un instant."); }

QString malformedAnswer() { return pv::tr("Réponse du serveur malformée."); }

QString answerTooLarge() { return pv::tr("Réponse du serveur malformée : trop volumineuse."); }

} // namespace pv::api_texts
