#include "features/documents/print/print_document.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/pdf/document_pdf.h"
#include "features/documents/print/print_service.h"
#include "ui/components/toast.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>

namespace pv::documents {

PrintableKind sniffPrintable(const QByteArray &bytes)
{
    if (bytes.size() >= 3 && bytes.startsWith(QByteArray::fromHex("FFD8FF")))
        return PrintableKind::jpeg;
    if (bytes.size() >= 8 && bytes.startsWith(QByteArray::fromHex("89504E47")))
        return PrintableKind::png;
    const qsizetype limit = std::min<qsizetype>(bytes.size(), 1024);
    const qsizetype at = bytes.left(limit).indexOf("%PDF-");
    if (at >= 0 && at + 4 < limit)
        return PrintableKind::pdf;
    return PrintableKind::unknown;
}

QByteArray ensurePrintablePdf(const QByteArray &bytes)
{
    const PrintableKind kind = sniffPrintable(bytes);
    if (kind == PrintableKind::pdf)
        return bytes;
    if (kind == PrintableKind::unknown)
        throw NotPrintableException();
    const QImage image = QImage::fromData(bytes, kind == PrintableKind::png ? "PNG" : "JPEG");
    if (image.isNull())
        throw NotPrintableException();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        QPainter painter(&writer);
        // One A4 portrait page in points; the image fitted within 18 pt margins.
        const QRectF inner(18, 18, 595.28 - 36, 841.89 - 36);
        QSizeF size = image.size();
        size.scale(inner.size(), Qt::KeepAspectRatio);
        const QRectF target(inner.center().x() - size.width() / 2, inner.center().y() - size.height() / 2,
                            size.width(), size.height());
        painter.drawImage(target, image);
    }
    return out;
}

QCoro::Task<bool> openNativePrintDialog(QWidget *context, QByteArray bytes, QString jobName)
{
    auto printing = PrintService::current().printPdf(context, std::move(bytes), std::move(jobName));
    co_return co_await std::move(printing);
}

QCoro::Task<bool> printDocumentPdf(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    auto loading = loadDocumentPdf(context, target);
    const std::optional<QByteArray> bytes = co_await std::move(loading);
    if (!bytes)
        co_return false;
    std::exception_ptr failure;
    bool notPrintable = false;
    try {
        const QByteArray pdf = ensurePrintablePdf(*bytes);
        auto printing = openNativePrintDialog(alive, pdf, safePdfFileName(target.number));
        co_return co_await std::move(printing);
    } catch (const NotPrintableException &) {
        notPrintable = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return false;
    if (notPrintable)
        PvToast::show(alive, pv::tr(QString::fromUtf8("Ce fichier ne peut pas être imprimé.")),
                      {.type = PvToastType::warning});
    else
        reportError(alive, failure, pv::tr(QString::fromUtf8("Impression impossible.")));
    co_return false;
}

} // namespace pv::documents
