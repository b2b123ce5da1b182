#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <qcoro/qcorotask.h>

class QWidget;

namespace pv::documents {

struct DocumentActionTarget;

enum class PrintableKind { pdf, jpeg, png, unknown };

// Bytes that cannot become a printable PDF.
class NotPrintableException : public std::exception
{
public:
    const char *what() const noexcept override { return "not printable"; }
};

PrintableKind sniffPrintable(const QByteArray &bytes);
// PDF bytes as they are; a JPEG or PNG on one A4 page within 18 pt margins.
// Raises NotPrintableException for anything else.
QByteArray ensurePrintablePdf(const QByteArray &bytes);
// The print dialog for `bytes` under `jobName`.
QCoro::Task<bool> openNativePrintDialog(QWidget *context, QByteArray bytes, QString jobName);
// Loads the document's PDF and prints it; false when nothing was printed.
QCoro::Task<bool> printDocumentPdf(QWidget *context, DocumentActionTarget target);

} // namespace pv::documents
