#include "features/documents/share/share_document.h"

#include "core/async/detach.h"
#include "core/files/pdf_bytes.h"
#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/pdf/document_pdf.h"
#include "ui/components/popover.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QPointer>

namespace pv::documents {

decltype(ShareService::share) ShareService::share;

namespace {

const ProcessReset shareServiceReset("ShareService", [] { ShareService::share = nullptr; });

constexpr PvIconData kSaveIcon{0xF019, PvIconData::Font::faSolid};
constexpr PvIconData kOpenIcon{0xF35D, PvIconData::Font::faSolid};

// No share sheet on this desktop: a menu at the anchor offers to save a copy
// or to open it with the system viewer (from the private folder, under the
// safe name). It answers once the menu has closed.
QCoro::Task<bool> shareMenu(QWidget *context, QByteArray bytes, QString fileName, std::optional<QRect>)
{
    QPointer<QWidget> alive(context);
    auto chosen = std::make_shared<int>(0);
    PvMenuEntries entries;
    entries.push_back(PvMenuItem{.label = QString::fromUtf8("Enregistrer une copie…"), .icon = kSaveIcon,
                                 .onTap = [chosen] { *chosen = 1; }});
    entries.push_back(PvMenuItem{.label = QString::fromUtf8("Ouvrir avec l'application par défaut"),
                                 .icon = kOpenIcon, .onTap = [chosen] { *chosen = 2; }});
    auto menu = PvDropdownMenu::show(context, entries, {.width = 260});
    co_await std::move(menu);
    if (*chosen == 1) {
        auto saving = savePdfBytesImpl(bytes, fileName);
        co_return !(co_await std::move(saving)).isEmpty();
    }
    if (*chosen == 2) {
        openPdfBytes(bytes, fileName);
        co_return true;
    }
    co_return false;
}

} // namespace

QCoro::Task<QString> savePdfBytesImpl(QByteArray bytes, QString fileName)
{
    auto saving = saveBytesFileImpl(std::move(bytes), std::move(fileName), QStringLiteral("application/pdf"));
    co_return co_await std::move(saving);
}

QCoro::Task<QString> saveFileBytesImpl(QByteArray bytes, QString fileName)
{
    auto saving = saveBytesFileImpl(std::move(bytes), std::move(fileName), QStringLiteral("application/xml"));
    co_return co_await std::move(saving);
}

QCoro::Task<bool> sharePdfBytesImpl(QWidget *context, QByteArray bytes, QString fileName, std::optional<QRect> anchor)
{
    if (ShareService::share) {
        auto sharing = ShareService::share(context, std::move(bytes), std::move(fileName), anchor);
        co_return co_await std::move(sharing);
    }
    auto sharing = shareMenu(context, std::move(bytes), std::move(fileName), anchor);
    co_return co_await std::move(sharing);
}

QCoro::Task<bool> shareDocumentPdf(QWidget *context, DocumentActionTarget target, QWidget *anchor)
{
    QPointer<QWidget> alive(context);
    QPointer<QWidget> anchorAlive(anchor ? anchor : context);
    auto loading = loadDocumentPdf(context, target);
    const std::optional<QByteArray> bytes = co_await std::move(loading);
    if (!bytes || !alive)
        co_return false;
    std::optional<QRect> rect;
    if (anchorAlive && !anchorAlive->size().isEmpty())
        rect = QRect(anchorAlive->mapToGlobal(QPoint(0, 0)), anchorAlive->size());
    try {
        auto sharing = sharePdfBytesImpl(anchorAlive ? anchorAlive.data() : alive.data(), *bytes,
                                         safePdfFileName(target.number), rect);
        co_return co_await std::move(sharing);
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception(), pv::tr(QString::fromUtf8("Partage impossible.")));
    }
    co_return false;
}

} // namespace pv::documents
