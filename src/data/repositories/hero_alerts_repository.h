#pragma once

#include "data/models/notifications/hero_alert.h"
#include "data/repositories/base_repository.h"

namespace pv {

// The hero-alert language of a user's language code: "fr", "nl", else "en".
QString heroAlertLang(const QString &languageCode);

// The short messages the shell shows above the pages; the shell creates one
// on the session's client each time it loads them.
class HeroAlertsRepository : public BaseRepository
{
public:
    using BaseRepository::BaseRepository;

    QCoro::Task<QList<HeroAlert>> list(QString languageCode, std::optional<qint64> shopId);
    // The answer is not read; an error status still fails.
    QCoro::Task<void> dismiss(QString key, std::optional<qint64> shopId);
};

} // namespace pv
