#include "features/documents/print/print_service.h"

#include "core/process/process_state.h"
#include "features/documents/pdf/pdf_page_renderer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

namespace pv::documents {

namespace {

std::vector<QImage> printPages(QByteArray pdf, qreal dpi)
{
    const PdfPageRenderer renderer(pdf);
    std::vector<QImage> out;
    for (int i = 0; i < renderer.pageCount(); ++i)
        out.push_back(renderer.render(i, dpi / 72.0));
    return out;
}

// Qt's print support: the dialog, then every page rasterised off the UI
// thread at the printer's resolution (within the page pixel cap) and laid on
// the sheet as it is.
class QtPrintService final : public PrintService
{
public:
    QCoro::Task<bool> printPdf(QWidget *context, QByteArray pdf, QString jobName) override
    {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setDocName(jobName);
        QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), context);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The dialog keeps a pointer to the printer until it is gone.
        QObject::connect(dialog.data(), &QObject::destroyed, [printer] {});
        dialog->open();
        const int code = co_await qCoro(dialog.data(), &QDialog::finished);
        if (code != QDialog::Accepted)
            co_return false;
        const qreal dpi = printer->resolution();
        QFuture<std::vector<QImage>> rendering = QtConcurrent::run(&printPages, pdf, dpi);
        const std::vector<QImage> pages = co_await rendering;
        if (pages.empty())
            co_return false;
        QPainter painter;
        if (!painter.begin(printer.get()))
            co_return false;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                printer->newPage();
            const QRect sheet = painter.viewport();
            QSize size = pages[i].size();
            size.scale(sheet.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRect(sheet.topLeft(), size), pages[i]);
        }
        co_return painter.end();
    }
};

std::shared_ptr<PrintService> &installed()
{
    static std::shared_ptr<PrintService> service;
    return service;
}

const ProcessReset printServiceReset("PrintService", [] { installed().reset(); });

} // namespace

PrintService &PrintService::current()
{
    static QtPrintService system;
    return installed() ? *installed() : system;
}

void PrintService::install(std::shared_ptr<PrintService> service) { installed() = std::move(service); }

} // namespace pv::documents
