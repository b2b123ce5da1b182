#pragma once

#include <QString>
#include <QStringList>

namespace pv {

// The kinds of data the sync engine copies, in the order of a run, and the
// files ("attachments") last.
class OfflineEntity
{
public:
    static const QStringList &entities();  // the nine record kinds
    static const QStringList &allKeys();   // the nine kinds, then "attachments"
    static QString attachments() { return QStringLiteral("attachments"); }
    // The translated label of a key; any other key comes back unchanged.
    static QString label(const QString &key);
};

} // namespace pv
