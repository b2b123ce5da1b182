#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

struct DocumentActionTarget;

// The share operation of the platform: this desktop has no share sheet, so
// the default backend offers a small menu at the anchor (save a copy, open
// it). Tests install a recording fake. True when something was shared.
struct ShareService
{
    using Share = std::function<QCoro::Task<bool>(QWidget *context, QByteArray bytes, QString fileName,
                                                  std::optional<QRect> anchor)>;
    static Share share; // none: the default menu
};

// Hands the bytes to the share service, anchored at `anchor` when given.
QCoro::Task<bool> sharePdfBytesImpl(QWidget *context, QByteArray bytes, QString fileName,
                                    std::optional<QRect> anchor);
// Loads the document's PDF and shares it; false when nothing was shared.
QCoro::Task<bool> shareDocumentPdf(QWidget *context, DocumentActionTarget target, QWidget *anchor = nullptr);

// The save panel for a PDF or an XML (UBL) file, opened in the Downloads
// folder; the chosen path, or empty when cancelled. A failed write is raised.
QCoro::Task<QString> savePdfBytesImpl(QByteArray bytes, QString fileName);
QCoro::Task<QString> saveFileBytesImpl(QByteArray bytes, QString fileName);

} // namespace pv::documents
