#pragma once

#include <QString>

namespace pv {

// How a synchronisation run ended, as the notices tell it.
enum class SyncNoticeKind { done, partial, waiting, error };

// The notice given at the end of a run that showed global progress.
struct SyncNotice
{
    SyncNotice() {}
    SyncNotice(SyncNoticeKind k, QString t, QString m)
        : kind(k), title(std::move(t)), message(std::move(m))
    {
    }

    SyncNoticeKind kind = SyncNoticeKind::done;
    QString title;   // translated
    QString message; // translated
};

} // namespace pv
