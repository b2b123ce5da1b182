#include "features/documents/pdf/document_pdf.h"

#include "core/api/api_client.h"
#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/files/pdf_bytes.h"
#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/pdf/pdf_action_lock.h"
#include "offline/export/local_export_engine.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

namespace pv::documents {

decltype(LocalPdfHooks::render) LocalPdfHooks::render;
decltype(LocalPdfHooks::serverUnreachable) LocalPdfHooks::serverUnreachable;

namespace {

std::vector<std::pair<QString, QByteArray>> &pdfEntries()
{
    static std::vector<std::pair<QString, QByteArray>> entries;
    return entries;
}

const ProcessReset pdfCacheReset(
    "DocumentPdfCache", [] { DocumentPdfCache::clear(); }, ProcessState::Lifetime::session);
const ProcessReset localPdfReset("LocalPdfHooks", [] {
    LocalPdfHooks::render = nullptr;
    LocalPdfHooks::serverUnreachable = nullptr;
});

std::optional<QByteArray> cachedPdf(const QString &url)
{
    for (const auto &[address, bytes] : pdfEntries())
        if (address == url)
            return bytes;
    return std::nullopt;
}

bool canRenderHere() { return ProvisionalPdf::available() && bool(LocalPdfHooks::render); }

QCoro::Task<std::optional<QByteArray>> renderOnDevice(QPointer<QWidget> context, qint64 id)
{
    try {
        auto rendering = LocalPdfHooks::render(id);
        const LocalDocumentPdf pdf = co_await std::move(rendering);
        if (!pdf.notes.empty() && context) {
            QStringList lines;
            for (const QString &note : pdf.notes)
                lines.append(note);
            PvToast::show(context, lines.join(QLatin1Char('\n')), {.type = PvToastType::info});
        }
        co_return pdf.bytes;
    } catch (const LocalExportDenied &denied) {
        // A refusal of the device (document not stored here, role) says why as it stands.
        if (context)
            PvToast::show(context, denied.message(), {.type = PvToastType::warning});
    } catch (...) {
        if (context)
            reportError(context, std::current_exception(),
                        pv::tr(QString::fromUtf8("Le PDF n'a pas pu être généré sur l'appareil.")));
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<QByteArray> DocumentPdfCache::load(QString url)
{
    if (const auto kept = cachedPdf(url))
        co_return *kept;
    auto fetching = fetchPdfBytes(url);
    QByteArray bytes = co_await std::move(fetching);
    bytes.detach();
    put(url, bytes);
    co_return bytes;
}

void DocumentPdfCache::put(const QString &url, const QByteArray &bytes)
{
    auto &entries = pdfEntries();
    std::erase_if(entries, [&url](const auto &entry) { return entry.first == url; });
    entries.emplace_back(url, bytes);
    while (entries.size() > kCapacity)
        entries.erase(entries.begin());
}

void DocumentPdfCache::clear() { pdfEntries().clear(); }

std::vector<QString> DocumentPdfCache::addresses()
{
    std::vector<QString> out;
    for (const auto &entry : pdfEntries())
        out.push_back(entry.first);
    return out;
}

bool isFallbackError(std::exception_ptr error)
{
    if (!error)
        return false;
    if (ApiClient::isNetworkFailure(error))
        return true;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        const QString code = e.code().value_or(QString());
        return code == u"OFFLINE" || code == u"NETWORK" || e.statusCode() == 0 || e.statusCode() >= 500;
    } catch (...) {
    }
    return false;
}

QCoro::Task<std::optional<QByteArray>> loadDocumentPdf(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    const bool local = canRenderHere();
    if (target.isProvisional) {
        if (local) {
            auto rendering = renderOnDevice(alive, target.id);
            co_return co_await std::move(rendering);
        }
        PvToast::show(context,
                      pv::tr(QString::fromUtf8("Document provisoire : disponible après validation par le serveur")),
                      {.type = PvToastType::info});
        co_return std::nullopt;
    }
    if (target.pdfUrl && !target.pdfUrl->isEmpty()) {
        std::exception_ptr failure;
        try {
            auto loading = DocumentPdfCache::load(*target.pdfUrl);
            const QByteArray bytes = co_await std::move(loading);
            co_return bytes;
        } catch (...) {
            failure = std::current_exception();
        }
        if (local && isFallbackError(failure)) {
            auto rendering = renderOnDevice(alive, target.id);
            co_return co_await std::move(rendering);
        }
        if (alive)
            reportError(alive, failure, pv::tr(QString::fromUtf8("Téléchargement impossible.")));
        co_return std::nullopt;
    }
    if (local && LocalPdfHooks::serverUnreachable && LocalPdfHooks::serverUnreachable()) {
        auto rendering = renderOnDevice(alive, target.id);
        co_return co_await std::move(rendering);
    }
    PvToast::show(context, pv::tr(QString::fromUtf8("Aucun PDF disponible pour ce document.")),
                  {.type = PvToastType::warning});
    co_return std::nullopt;
}

bool deviceRendersPdf() { return canRenderHere(); }

QCoro::Task<QByteArray> documentPdfBytes(DocumentActionTarget target, QString url)
{
    std::exception_ptr failure;
    try {
        auto loading = DocumentPdfCache::load(url);
        co_return co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!canRenderHere() || !isFallbackError(failure))
        std::rethrow_exception(failure);
    auto rendering = LocalPdfHooks::render(target.id);
    const LocalDocumentPdf pdf = co_await std::move(rendering);
    co_return pdf.bytes;
}

QString safePdfFileName(const QString &name, const QString &fallback, const QString &extension)
{
    QString text = name.trimmed();
    if (text.isEmpty())
        text = fallback;
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x{0000}-\\x{001F}]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression dashes(QStringLiteral("-{2,}"));
    static const QRegularExpression edges(QStringLiteral("^[\\s.\\-]+|[\\s.\\-]+$"));
    text.replace(forbidden, QStringLiteral("-"));
    text.replace(spaces, QStringLiteral(" "));
    text.replace(dashes, QStringLiteral("-"));
    text.remove(edges);
    if (text.isEmpty())
        text = fallback;
    if (text.size() > 120)
        text.truncate(120);
    if (!text.toLower().endsWith(extension.toLower()))
        text += extension;
    return text;
}

QCoro::Task<bool> saveDocumentPdf(QWidget *context, DocumentActionTarget target)
{
    QPointer<QWidget> alive(context);
    auto loading = loadDocumentPdf(context, target);
    const std::optional<QByteArray> bytes = co_await std::move(loading);
    if (!bytes)
        co_return false;
    const QString name = safePdfFileName(target.number);
    QString location;
    try {
        auto saving = saveBytesFileImpl(*bytes, name, QString::fromUtf8("application/pdf"));
        location = co_await std::move(saving);
    } catch (...) {
        if (alive)
            reportError(alive, std::current_exception(), pv::tr(QString::fromUtf8("Enregistrement impossible.")));
        co_return false;
    }
    if (!alive || location.isEmpty())
        co_return !location.isEmpty();
    TrParams params;
    if (location == name) {
        params.insert(QString::fromLatin1("name"), name);
        PvToast::show(alive, pv::tr(QString::fromUtf8("Téléchargement lancé : {name}"), params));
    } else {
        params.insert(QString::fromLatin1("location"), location);
        PvToast::show(alive, pv::tr(QString::fromUtf8("Fichier enregistré : {location}"), params));
    }
    co_return true;
}

} // namespace pv::documents
