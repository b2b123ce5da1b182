#pragma once

// The notices of what only the web application does (importing a file, the
// Excel files): a message, optional extra content, "Fermer" and "Ouvrir sur
// le web" at the given path of the web application.

#include <QString>

#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::catalog {

QCoro::Task<void> showWebOnlyModal(QWidget *context, QString message, QString title, QString path, QWidget *extra = nullptr);

// The eight lines of the import format help, each "• " and its translated text.
QStringList productImportFormatLines();
// The import notice: the format help and a link that closes it and runs `downloadTemplate`.
QCoro::Task<void> showProductImportNotice(QWidget *context, std::function<void()> downloadTemplate);

} // namespace pv::catalog
