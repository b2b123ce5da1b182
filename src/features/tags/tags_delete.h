#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv {
class TagsRepository;
}

namespace pv::tags {

// "Êtes-vous sûr de vouloir supprimer le tag "<name>" ?" and the warning
// line, the name put in as plain text after translation.
QString tagDeleteMessage(const QString &name);

// Asks with `message`, deletes one tag (or several, `bulk`), reports a
// failure, an answer saying it failed included; true when deleted.
QCoro::Task<bool> confirmAndDeleteTags(QWidget *context, TagsRepository &repository, QString message,
                                       QList<qint64> ids, bool bulk);

} // namespace pv::tags
