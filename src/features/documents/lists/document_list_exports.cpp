// The files and batch deletions of a document list: ZIP, CSV, Excel, the
// saving routine that falls back to the device, and the trash's deletions.
#include "features/documents/lists/document_list_actions.h"

#include "core/api/api_exception.h"
#include "core/codecs/xlsx_writer.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/api_ack.h"
#include "data/models/documents/document_history.h"
#include "data/models/documents/document_summary.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/common/offline/offline_views.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/lists/document_list_export_engines.h"
#include "offline/controller/offline_controller.h"
#include "offline/export/local_export_engine.h"
#include "ui/components/modal.h"
#include "ui/components/toast.h"
#include "ui/export/local_export_progress.h"
#include "ui/files/save_files.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

namespace pv::documents {

namespace {

QString dashedDay(const std::optional<QDateTime> &when)
{
    if (!when || !when->isValid())
        return {};
    return when->date().toString(QStringLiteral("dd-MM-yyyy"));
}

QString jsonText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number())
        return QString::fromStdString(value.dump());
    return {};
}

} // namespace

QString DocumentListActions::_stamp() { return QDateTime::currentDateTime().toString(Qt::ISODate).left(10); }

bool DocumentListActions::_tooMany(QWidget *context, qsizetype count, int max)
{
    if (count <= max)
        return false;
    PvToast::show(context, pv::tr(QStringLiteral("Sélectionnez au maximum {max} documents à la fois."), {{"max", max}}),
                  {.type = PvToastType::warning});
    return true;
}

QString DocumentListActions::_names(const QList<DocumentActionTarget> &targets)
{
    QStringList names;
    for (const DocumentActionTarget &target : targets.mid(0, 8))
        names.append(target.number.isEmpty() ? QStringLiteral("#") + QString::number(target.id) : target.number);
    const QString shown = names.join(QStringLiteral(", "));
    if (targets.size() <= 8)
        return shown;
    return pv::tr(QStringLiteral("{shown} et {more} autre(s)"), {{"shown", shown}, {"more", targets.size() - 8}});
}

QString DocumentListActions::_gapWarning(int count)
{
    if (count == 1)
        return pv::tr(QStringLiteral("Attention : 1 document numéroté est suivi d'un numéro plus récent. Sa suppression "
                                     "laissera un trou dans la numérotation (consigné dans le journal)."));
    return pv::tr(QStringLiteral("Attention : {count} documents numérotés sont suivis d'un numéro plus récent. Leur "
                                 "suppression laissera des trous dans la numérotation (consignés dans le journal)."),
                  {{"count", count}});
}

QList<Json> DocumentListActions::_failed(const ApiAck &ack)
{
    QList<Json> out;
    if (ack.raw.is_object() && ack.raw.contains("data") && ack.raw["data"].is_object()) {
        const Json &data = ack.raw["data"];
        if (data.contains("failed") && data["failed"].is_array()) {
            for (const Json &item : data["failed"])
                if (item.is_object())
                    out.append(item);
        }
    }
    return out;
}

qint64 DocumentListActions::_count(const ApiAck &ack, qint64 fallback)
{
    if (ack.raw.is_object() && ack.raw.contains("data") && ack.raw["data"].is_object()) {
        const Json &data = ack.raw["data"];
        if (data.contains("deleted") && data["deleted"].is_array())
            return qint64(data["deleted"].size());
    }
    return fallback;
}

void DocumentListActions::_batchToast(QWidget *context, const ApiAck &ack, qint64 requested)
{
    const QList<Json> failed = _failed(ack);
    const qint64 expected = ack.success ? requested - failed.size() : 0;
    const qint64 deleted = _count(ack, expected);
    const QString doneText =
        pv::tr(QStringLiteral("{done} document(s) supprimé(s) définitivement."), {{"done", deleted}});
    if (failed.isEmpty() && ack.success) {
        PvToast::show(context, ack.message.isEmpty() ? doneText : ack.message);
        return;
    }
    QString first = ack.message;
    if (!failed.isEmpty()) {
        const Json &f = failed.first();
        first = jsonText(f.value("number", Json())) + QStringLiteral(" : ") + jsonText(f.value("reason", Json()));
    }
    QString text;
    if (deleted > 0)
        text = doneText + QLatin1Char(' ') +
               pv::tr(QStringLiteral("{count} refusé(s). {first}"), {{"count", failed.size()}, {"first", first}});
    else
        text = first.trimmed().isEmpty() ? pv::tr(QStringLiteral("L'action a échoué.")) : first;
    PvToast::show(context, text, {.type = deleted < 1 ? PvToastType::error : PvToastType::warning});
}

QCoro::Task<void> DocumentListActions::_save(QWidget *context, Fetch fetch, QString fileName, QString mimeType,
                                             SaveOptions options)
{
    QPointer<QWidget> alive(context);
    std::shared_ptr<LocalExportEngine> engine(listExportEngines()());
    LocalExportEngine::loadPreference();
    if (!alive)
        co_return;
    const bool deviceCan = options.local && engine && engine->available();
    const QString localTitle =
        options.localTitle.isEmpty() ? pv::tr(QStringLiteral("Export sur l'appareil")) : options.localTitle;
    const auto runLocal = [&]() -> QCoro::Task<void> {
        LocalBuild build = options.local;
        LocalExportJob job = [build](LocalExportProgressFn progress, std::function<bool()> cancelled) {
            return build(std::move(progress), std::move(cancelled));
        };
        return runLocalExport(alive, std::move(job), localTitle);
    };
    if (deviceCan && (options.forceLocal || LocalExportEngine::alwaysLocal() || listExportOffline()())) {
        auto awaited1 = runLocal();
        co_await std::move(awaited1);
        co_return;
    }
    std::exception_ptr failure;
    try {
        PvToast::show(alive, pv::tr(QStringLiteral("Préparation du téléchargement...")), {.type = PvToastType::info});
        auto awaited2 = fetch();
        QByteArray bytes = co_await std::move(awaited2);
        if (bytes.isEmpty())
            throw ApiException(500, pv::tr(QStringLiteral("Téléchargement impossible.")));
        auto awaited3 = saveBytesFileImpl(std::move(bytes), fileName, mimeType);
        const QString location = co_await std::move(awaited3);
        if (!alive)
            co_return;
        PvToast::show(alive, location.isEmpty()
                                 ? pv::tr(QStringLiteral("Téléchargement lancé."))
                                 : pv::tr(QStringLiteral("Fichier enregistré : {location}"), {{"location", location}}));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    if (deviceCan && LocalExportEngine::isFallbackError(failure)) {
        PvToast::show(alive, pv::tr(QStringLiteral("Le serveur n'a pas répondu : génération sur cet appareil.")),
                      {.type = PvToastType::warning});
        auto awaited4 = runLocal();
        co_await std::move(awaited4);
        co_return;
    }
    fail(alive, failure);
}

QCoro::Task<void> DocumentListActions::downloadZip(QWidget *context, QList<qint64> ids, QString type, QString format,
                                                   bool forceLocal)
{
    if (ids.isEmpty() || _tooMany(context, ids.size()))
        co_return;
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return;
    Fetch fetch = [repos, ids, format]() { return repos->documents->downloadZip(ids, format); };
    SaveOptions options;
    options.forceLocal = forceLocal;
    options.localTitle = pv::tr(QStringLiteral("ZIP des PDF"));
    if (format == u"pdf") {
        options.local = [ids, type](std::function<void(double, QString)> progress, std::function<bool()> cancelled) {
            return [](QList<qint64> ids, QString type, std::function<void(double, QString)> progress,
                      std::function<bool()> cancelled) -> QCoro::Task<LocalExportFile> {
                std::unique_ptr<LocalExportEngine> engine = listExportEngines()();
                if (!engine)
                    throw LocalExportDenied(pv::tr(QStringLiteral("Export sur l'appareil indisponible.")));
                auto awaited5 = engine->documentsZip(ids, std::move(cancelled), std::move(progress), type);
                co_return co_await std::move(awaited5);
            }(ids, type, std::move(progress), std::move(cancelled));
        };
    }
    const QString name = type + QLatin1Char('-') + format + QLatin1Char('-') + _stamp() + QStringLiteral(".zip");
    auto awaited6 = _save(context, std::move(fetch), name, QStringLiteral("application/zip"), std::move(options));
    co_await std::move(awaited6);
}

QCoro::Task<void> DocumentListActions::exportCsv(QWidget *context, QList<qint64> ids, QString type)
{
    if (ids.isEmpty())
        co_return;
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return;
    Fetch fetch = [repos, ids]() { return repos->documents->bulkExportCsv(ids); };
    SaveOptions options;
    options.localTitle = pv::tr(QStringLiteral("Export CSV"));
    options.local = [ids, type](std::function<void(double, QString)>, std::function<bool()>) {
        return [](QList<qint64> ids, QString type) -> QCoro::Task<LocalExportFile> {
            std::unique_ptr<LocalExportEngine> engine = listExportEngines()();
            if (!engine)
                throw LocalExportDenied(pv::tr(QStringLiteral("Export sur l'appareil indisponible.")));
            auto awaited7 = engine->documentsCsv(ids, type);
            co_return co_await std::move(awaited7);
        }(ids, type);
    };
    auto awaited8 = _save(context, std::move(fetch), type + QLatin1Char('-') + _stamp() + QStringLiteral(".csv"),
                   QStringLiteral("text/csv"), std::move(options));
    co_await std::move(awaited8);
}

QByteArray DocumentListActions::xlsxOf(const QList<DocumentSummary> &rows, const QString &sheetName)
{
    using codecs::XlsxCell;
    using codecs::XlsxStyle;
    codecs::XlsxSheet sheet;
    sheet.name = sheetName.left(31);
    for (const char *header : {"Numéro", "Client / Fournisseur", "N° d'entreprise", "Date d'émission", "Échéance",
                               "Statut", "Montant TTC", "Reste à payer"})
        sheet.headers.push_back(codecs::CellValue(pv::tr(QString::fromUtf8(header))));
    double total = 0;
    double remaining = 0;
    for (const DocumentSummary &row : rows) {
        const QString party = row.customerName && !row.customerName->isEmpty() ? *row.customerName
                              : row.company                                     ? *row.company
                                                                                : QString();
        sheet.rows.push_back({XlsxCell(row.documentNumber), XlsxCell(party),
                              XlsxCell(row.companyIdentification.value_or(QString())), XlsxCell(dashedDay(row.date)),
                              XlsxCell(dashedDay(row.dueDate)), XlsxCell(row.status), XlsxCell(row.total),
                              XlsxCell(row.remaining)});
        total += row.total;
        remaining += row.remaining;
    }
    sheet.rows.push_back({XlsxCell(QString()), XlsxCell(QString()), XlsxCell(QString()), XlsxCell(QString()),
                          XlsxCell(QString()), XlsxCell(pv::tr(QStringLiteral("Total")), XlsxStyle::header),
                          XlsxCell(total), XlsxCell(remaining)});
    sheet.accent = QStringLiteral("10B981");
    sheet.zebra = true;
    sheet.freezeHeader = true;
    sheet.autoFilter = true;
    return codecs::buildXlsx(sheet);
}

QCoro::Task<void> DocumentListActions::exportXls(QWidget *context, QList<DocumentSummary> rows, QString sheetName,
                                                 QString type)
{
    if (rows.isEmpty())
        co_return;
    Fetch fetch = [rows, sheetName]() -> QCoro::Task<QByteArray> {
        return [](QByteArray bytes) -> QCoro::Task<QByteArray> { co_return bytes; }(xlsxOf(rows, sheetName));
    };
    auto awaited9 = _save(context, std::move(fetch), type + QLatin1Char('-') + _stamp() + QStringLiteral(".xlsx"),
                   QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"), {});
    co_await std::move(awaited9);
}

QCoro::Task<bool> DocumentListActions::forceDelete(QWidget *context, QList<DocumentActionTarget> targets,
                                                   int sequenceGaps)
{
    QPointer<QWidget> alive(context);
    if (targets.isEmpty() || _tooMany(context, targets.size()))
        co_return false;
    const qsizetype count = targets.size();
    QString message =
        count == 1
            ? pv::tr(QStringLiteral("Le document {names} sera supprimé définitivement. Cette action est irréversible : "
                                    "il ne pourra plus être restauré."),
                     {{"names", _names(targets)}})
            : pv::tr(QStringLiteral("{count} documents seront supprimés définitivement : {names}. Cette action est "
                                    "irréversible : ils ne pourront plus être restaurés."),
                     {{"count", count}, {"names", _names(targets)}});
    if (sequenceGaps > 0)
        message += QStringLiteral("\n\n") + _gapWarning(sequenceGaps);
    PvConfirmOptions asked;
    asked.message = message;
    asked.confirmLabel = count == 1 ? pv::tr(QStringLiteral("Supprimer définitivement"))
                                    : pv::tr(QStringLiteral("Supprimer définitivement ({count})"), {{"count", count}});
    asked.danger = true;
    const QString title = count == 1
                              ? pv::tr(QStringLiteral("Supprimer définitivement"))
                              : pv::tr(QStringLiteral("Supprimer définitivement {count} documents ?"), {{"count", count}});
    auto awaited10 = showPvConfirm(context, title, asked);
    const std::optional<bool> confirmed = co_await std::move(awaited10);
    if (!alive || confirmed != std::optional<bool>(true))
        co_return false;
    Repositories *repos = reposOf(alive);
    if (!repos)
        co_return false;
    QList<qint64> ids;
    for (const DocumentActionTarget &target : targets)
        ids.append(target.id);
    try {
        auto awaited11 = repos->documents->forceDelete(ids);
        const ApiAck ack = co_await std::move(awaited11);
        if (!alive)
            co_return false;
        _batchToast(alive, ack, count);
        co_return ack.success || _count(ack, 0) > 0;
    } catch (...) {
        if (alive)
            fail(alive, std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> DocumentListActions::forceDeleteTrashed(QWidget *context, QList<TrashedDocument> rows,
                                                          const DocumentTypeMeta &type)
{
    if (rows.isEmpty())
        co_return false;
    QList<DocumentActionTarget> deletable;
    QList<const TrashedDocument *> guarded;
    int gaps = 0;
    for (const TrashedDocument &row : rows) {
        if (row.canForceDelete) {
            deletable.append(DocumentActionTarget::fromTrashed(row, type));
            gaps += row.sequenceGap;
        } else {
            guarded.append(&row);
        }
    }
    if (!deletable.isEmpty()) {
        if (!guarded.isEmpty())
            PvToast::show(context,
                          pv::tr(QStringLiteral("{count} document(s) protégé(s) resteront dans la corbeille."),
                                 {{"count", guarded.size()}}),
                          {.type = PvToastType::info});
        auto awaited12 = forceDelete(context, deletable, gaps);
        co_return co_await std::move(awaited12);
    }
    QString text = guarded.first()->lockReason.value_or(QString());
    if (text.trimmed().isEmpty())
        text = pv::tr(QStringLiteral("Document protégé : suppression définitive impossible."));
    if (guarded.size() > 1)
        text = pv::tr(QStringLiteral("{count} documents protégés : suppression définitive impossible."),
                      {{"count", guarded.size()}}) +
               QStringLiteral("\n\n") + text;
    PvToast::show(context, text, {.type = PvToastType::warning});
    co_return false;
}

QCoro::Task<bool> DocumentListActions::emptyTrash(QWidget *context, const DocumentTypeMeta &type,
                                                  QList<TrashedDocument> rows, qint64 expected)
{
    QPointer<QWidget> alive(context);
    if (expected <= 0)
        co_return false;
    qint64 guarded = 0;
    int gaps = 0;
    for (const TrashedDocument &row : rows) {
        guarded += !row.canForceDelete;
        gaps += row.canForceDelete && row.sequenceGap;
    }
    const qint64 deletable = expected - guarded;
    if (deletable <= 0) {
        PvToast::show(context,
                      pv::tr(QStringLiteral("Tous les documents de la corbeille sont protégés (Peppol, TVA ou verrou "
                                            "comptable) : rien à supprimer.")),
                      {.type = PvToastType::warning});
        co_return false;
    }
    QStringList paragraphs;
    paragraphs << (deletable == 1
                       ? pv::tr(QStringLiteral("1 document « {type} » sera supprimé définitivement."),
                                {{"type", type.title()}})
                       : pv::tr(QStringLiteral("{count} documents « {type} » seront supprimés définitivement."),
                                {{"count", deletable}, {"type", type.title()}}));
    paragraphs << pv::tr(QStringLiteral("Cette action est irréversible : ils ne pourront plus être restaurés."));
    if (guarded > 0)
        paragraphs << pv::trN(guarded,
                              QStringLiteral("{count} document protégé (Peppol, TVA ou verrou comptable) restera dans "
                                             "la corbeille."),
                              QStringLiteral("{count} documents protégés (Peppol, TVA ou verrou comptable) resteront "
                                             "dans la corbeille."),
                              {{"count", guarded}});
    if (gaps > 0)
        paragraphs << _gapWarning(gaps);
    PvConfirmOptions asked;
    asked.message = paragraphs.join(QStringLiteral("\n\n"));
    asked.confirmLabel = pv::tr(QStringLiteral("Vider la corbeille ({count})"), {{"count", deletable}});
    asked.danger = true;
    auto awaited13 = showPvConfirm(context, pv::tr(QStringLiteral("Vider la corbeille ?")), asked);
    const std::optional<bool> confirmed = co_await std::move(awaited13);
    if (!alive || confirmed != std::optional<bool>(true))
        co_return false;
    Repositories *repos = reposOf(alive);
    if (!repos)
        co_return false;
    try {
        auto awaited14 = repos->documents->emptyTrash(type.id(), expected);
        const ApiAck ack = co_await std::move(awaited14);
        if (!alive)
            co_return true;
        _batchToast(alive, ack, deletable);
        co_return true;
    } catch (const ApiException &e) {
        if (alive && e.statusCode() == 409) {
            PvToast::show(alive, pv::tr(QStringLiteral("La corbeille a changé. Vérifiez la liste puis recommencez.")),
                          {.type = PvToastType::warning});
            co_return true;
        }
        if (alive)
            fail(alive, std::current_exception());
    } catch (...) {
        if (alive)
            fail(alive, std::current_exception());
    }
    co_return false;
}

} // namespace pv::documents
