#include "features/common/party/import/party_import_run.h"

#include "core/api/api_exception.h"
#include "core/codecs/csv_codec.h"
#include "core/codecs/format_error.h"
#include "core/codecs/xlsx_reader.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/customers_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "data/repositories/suppliers_repository.h"
#include "features/common/party/import/party_list_loader.h"
#include "features/common/party/party_export.h"
#include "platform/files/file_picker.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pv::party {

namespace party_import_run {

// The existing parties could not be loaded in full.
struct ExistingPartiesUnavailable
{
};

QString joinDetail(const QStringList &parts)
{
    QStringList kept;
    for (const auto &p : parts)
        if (!p.isEmpty())
            kept.append(p);
    return kept.join(QStringLiteral(" ; "));
}

// The text of a failed write.
QString failureText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.message().isEmpty() ? pv::tr(QStringLiteral("Erreur {statusCode}"), {{QStringLiteral("statusCode"), e.statusCode()}})
                                     : e.message();
    } catch (...) {
        return pv::tr(QStringLiteral("Erreur inconnue"));
    }
}

// A write whose answer says success false fails like a 422 with its message.
ApiAck checked(const ApiAck &ack)
{
    if (!ack.success)
        throw ApiException(422, ack.message);
    return ack;
}

// g++ 12 evaluates both operands of a conditional that holds co_await: the
// kind is chosen with a plain branch.
QCoro::Task<ApiAck> sendCreate(Repositories &repositories, PartyKind kind, Json body)
{
    if (kind == PartyKind::customer)
        co_return co_await repositories.customers->create(std::move(body));
    co_return co_await repositories.suppliers->create(std::move(body));
}

QCoro::Task<ApiAck> sendUpdate(Repositories &repositories, PartyKind kind, qint64 id, Json body)
{
    if (kind == PartyKind::customer)
        co_return co_await repositories.customers->update(id, std::move(body));
    co_return co_await repositories.suppliers->update(id, std::move(body));
}

// What writing one row gave: the report line, and whether it counts as
// created or updated. It touches nothing of the wizard, which may be gone
// by the time an answer comes.
struct RowOutcome
{
    bool created = false;
    bool updated = false;
    PartyImportReportLine line;
};

QCoro::Task<RowOutcome> writeRow(Repositories &repositories, PartyKind kind, ImportRow row)
{
    RowOutcome outcome;
    outcome.line.line = row.line;
    outcome.line.name = row.displayName();
    if (row.action == ImportAction::update) {
        checked(co_await sendUpdate(repositories, kind, *row.matchId, row.payload));
        outcome.updated = true;
        QStringList detail = {row.matchName.value_or(QString())};
        detail += row.warnings;
        outcome.line.result = pv::tr(QStringLiteral("Mise à jour"));
        outcome.line.detail = joinDetail(detail);
        co_return outcome;
    }
    const ApiAck ack = checked(co_await sendCreate(repositories, kind, row.payload));
    outcome.created = true;
    QStringList detail = row.warnings;
    if (row.archiveAfterCreate && ack.id()) {
        Json body = Json::object();
        body["is_archived"] = true;
        if (kind == PartyKind::customer)
            for (const char *key : {"company", "first_name", "last_name", "country_id"})
                if (row.payload.contains(key))
                    body[key] = row.payload[key];
        try {
            checked(co_await sendUpdate(repositories, kind, *ack.id(), body));
        } catch (...) {
            detail.append(pv::tr(QStringLiteral("Créé mais non archivé : {e}"), {{QStringLiteral("e"), failureText(std::current_exception())}}));
        }
    }
    outcome.line.result = pv::tr(QStringLiteral("Créé"));
    outcome.line.detail = joinDetail(detail);
    co_return outcome;
}

} // namespace party_import_run

PartyImportRun::PartyImportRun(PartyKind kind, Repositories &repositories, QList<Customer> customers, QList<Supplier> suppliers,
                               QObject *parent)
    : QObject(parent)
    , _kind(kind)
    , _repositories(repositories)
    , _customers(std::move(customers))
    , _suppliers(std::move(suppliers))
{
}

bool PartyImportRun::takeFile(const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    const QString lower = name.toLower();
    const bool known = lower.endsWith(QLatin1String(".csv")) || lower.endsWith(QLatin1String(".xlsx")) ||
                       lower.endsWith(QLatin1String(".xls")) || lower.endsWith(QLatin1String(".txt"));
    if (!known) {
        _error = pv::tr(QStringLiteral("Formats acceptés : .xlsx, .csv"));
        emit changed();
        return false;
    }
    QFile file(path);
    // The size is checked before anything is read.
    if (file.exists() && file.size() > kMaxFileBytes) {
        _error = pv::tr(QStringLiteral("Fichier trop volumineux (10 Mo maximum)."));
        emit changed();
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        _error = pv::tr(QStringLiteral("Impossible de lire le fichier."));
        emit changed();
        return false;
    }
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        _error = pv::tr(QStringLiteral("Fichier trop volumineux (10 Mo maximum)."));
        emit changed();
        return false;
    }
    _fileName = name;
    _fileSize = bytes.size();
    _bytes = bytes;
    _error.reset();
    emit changed();
    return true;
}

FilePickRequest PartyImportRun::pickRequest()
{
    FilePickRequest request;
    request.label = pv::tr(QStringLiteral("Excel / CSV"));
    request.extensions = {QStringLiteral("csv"), QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("txt")};
    request.systemTypes = {QStringLiteral("public.comma-separated-values-text"), QStringLiteral("org.openxmlformats.spreadsheetml.sheet"),
                           QStringLiteral("com.microsoft.excel.xls"), QStringLiteral("public.plain-text")};
    return request;
}

QCoro::Task<void> PartyImportRun::pick(FilePicker &picker)
{
    if (_busy || _step != Step::select)
        co_return;
    QPointer<PartyImportRun> self(this);
    const auto path = co_await picker.pickFile(pickRequest());
    if (!self || !path)
        co_return;
    takeFile(*path);
}

void PartyImportRun::clearFile()
{
    _fileName.reset();
    _bytes.reset();
    _fileSize = 0;
    _error.reset();
    emit changed();
}

void PartyImportRun::rebuildPlan()
{
    _plan = buildImportPlan(_customers, _kind, _lookups, _suppliers, _table, _updateExisting);
}

QCoro::Task<void> PartyImportRun::analyze()
{
    using party_import_run::ExistingPartiesUnavailable;
    if (!_bytes || _busy)
        co_return;
    QPointer<PartyImportRun> self(this);
    _busy = true;
    _error.reset();
    emit changed();
    QString failure;
    try {
        codecs::TextTable table = codecs::parseSpreadsheet(_fileName.value_or(QString()), *_bytes);
        if (table.size() < 2)
            throw codecs::FormatError(QStringLiteral("Le fichier ne contient aucune ligne à importer."));
        if (!_lookups) {
            ImportLookups lookups;
            try {
                lookups.countries = co_await _repositories.reference->countries();
            } catch (...) {
            }
            if (self && _kind == PartyKind::customer) {
                try {
                    lookups.vatReasons = co_await _repositories.reference->vatReasons();
                } catch (...) {
                }
            }
            if (!self)
                co_return;
            _lookups = lookups;
        }
        if (_loadFullList) {
            co_await loadExisting();
            if (!self)
                co_return;
        }
        _table = std::move(table);
        rebuildPlan();
        const auto has = [&](const char *field) {
            return std::any_of(_plan->fields.cbegin(), _plan->fields.cend(), [&](const auto &f) { return f == QLatin1String(field); });
        };
        if (_kind == PartyKind::customer && !has("first_name") && !has("last_name") && !has("company"))
            throw codecs::FormatError(QStringLiteral(
                "Colonnes introuvables : le fichier doit contenir au moins first_name, last_name ou company (voir le modèle)."));
        if (_kind == PartyKind::supplier && !has("company"))
            throw codecs::FormatError(QStringLiteral("Colonne introuvable : le fichier doit contenir la colonne company (voir le modèle)."));
        _busy = false;
        _step = Step::preview;
        emit changed();
        co_return;
    } catch (const codecs::FormatError &e) {
        // The codecs' messages are meant for the user and shown as written.
        failure = e.message();
    } catch (const ExistingPartiesUnavailable &) {
        failure = pv::tr(QStringLiteral("Impossible de charger les fiches existantes : réessayez."));
    } catch (...) {
        failure = pv::tr(QStringLiteral("Erreur lors de l'import."));
    }
    if (!self)
        co_return; // the wizard went away during a load
    _busy = false;
    _error = failure;
    emit changed();
}

QCoro::Task<void> PartyImportRun::loadExisting()
{
    QPointer<PartyImportRun> self(this);
    Repositories &repositories = _repositories;
    try {
        if (_kind == PartyKind::customer) {
            auto all = co_await loadAllCustomers(*repositories.customers);
            if (self)
                _customers = std::move(all);
        } else {
            auto all = co_await loadAllSuppliers(*repositories.suppliers);
            if (self)
                _suppliers = std::move(all);
        }
    } catch (...) {
        // Planning against a partial list would create parties twice.
        throw party_import_run::ExistingPartiesUnavailable();
    }
    if (self)
        _loadFullList = false;
}

void PartyImportRun::setUpdateExisting(bool value)
{
    _updateExisting = value;
    if (_plan)
        rebuildPlan();
    emit changed();
}

void PartyImportRun::back()
{
    if (_step == Step::preview) {
        _step = Step::select;
        emit changed();
    }
}

QCoro::Task<void> PartyImportRun::run()
{
    if (!_plan || _step != Step::preview)
        co_return;
    QPointer<PartyImportRun> self(this);
    std::vector<ImportRow> toWrite;
    for (const auto &row : _plan->rows)
        if (row.action == ImportAction::create || row.action == ImportAction::update)
            toWrite.push_back(row);
    _step = Step::running;
    _done = 0;
    _total = int(toWrite.size());
    _created = _updated = 0;
    _report.clear();
    for (const auto &row : _plan->rows) {
        if (row.action == ImportAction::error)
            _report.push_back({row.line, row.displayName(), pv::tr(QStringLiteral("Erreur")), party_import_run::joinDetail(row.errors)});
        else if (row.action == ImportAction::skip)
            _report.push_back({row.line, row.displayName(), pv::tr(QStringLiteral("Ignorée")), party_import_run::joinDetail(row.warnings)});
    }
    emit changed();
    // One request at a time, in file order; a failing row is reported and
    // the run goes on.
    Repositories &repositories = _repositories;
    const PartyKind kind = _kind;
    for (const auto &row : toWrite) {
        std::optional<party_import_run::RowOutcome> outcome;
        std::exception_ptr failure;
        try {
            outcome = co_await party_import_run::writeRow(repositories, kind, row);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return; // the wizard went away: what was written stays written
        if (outcome) {
            _created += outcome->created ? 1 : 0;
            _updated += outcome->updated ? 1 : 0;
            _report.push_back(std::move(outcome->line));
        } else {
            _report.push_back({row.line, row.displayName(), pv::tr(QStringLiteral("Erreur")), party_import_run::failureText(failure)});
        }
        ++_done;
        emit changed();
    }
    std::stable_sort(_report.begin(), _report.end(), [](const auto &a, const auto &b) { return a.line < b.line; });
    _step = Step::done;
    emit changed();
}

QString PartyImportRun::reportCsv() const
{
    std::vector<codecs::CellRow> rows = {{QStringLiteral("Ligne"), pv::tr(QStringLiteral("Nom")), pv::tr(QStringLiteral("Résultat")),
                                          pv::tr(QStringLiteral("Détail"))}};
    for (const auto &line : _report)
        rows.push_back({qint64(line.line), line.name, line.result, line.detail});
    return codecs::encodeCsv(rows);
}

QString PartyImportRun::reportFileName() const
{
    return QStringLiteral("rapport_import_") + (_kind == PartyKind::customer ? QStringLiteral("clients") : QStringLiteral("fournisseurs")) +
           QLatin1Char('_') + exportStamp() + QStringLiteral(".csv");
}

} // namespace pv::party
