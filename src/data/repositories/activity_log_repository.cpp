#include "data/repositories/activity_log_repository.h"

namespace pv {

QString ActivityLogRepository::_ymd(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace pv
