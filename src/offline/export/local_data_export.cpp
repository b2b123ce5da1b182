#include "offline/export/local_export_engine.h"

#include "core/codecs/csv_codec.h"
#include "core/codecs/xlsx_writer.h"
#include "core/i18n/pv_i18n.h"
#include "core/permissions/shop_permissions.h"
#include "offline/export/export_cells.h"
#include "offline/export/pdf_values.h"
#include "offline/store/sqlite_offline_store.h"

#include <QTimer>
#include <map>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

namespace pv {

namespace {

using localpdf::member;

struct DataSection
{
    const char *key;
    const char *folder;
    std::vector<const char *> types; // document sections only
    const char *permission;          // other sections
};

const std::vector<DataSection> &dataSections()
{
    static const std::vector<DataSection> sections{
        {"documents_sales", "01-Ventes", {"invoices", "receipts"}, nullptr},
        {"documents_purchases", "02-Achats", {"purchases", "entry-notes"}, nullptr},
        {"documents_credit_notes", "03-Notes-de-credit", {"credit-notes"}, nullptr},
        {"documents_estimates", "04-Devis", {"estimates", "proforma-invoices"}, nullptr},
        {"bank_transactions", "05-Banque", {}, "bank"},
        {"customers", "06-Clients", {}, "customers"},
        {"suppliers", "07-Fournisseurs", {}, "suppliers"},
        {"reports", "08-Recapitulatifs", {}, "reports"}};
    return sections;
}

const DataSection *sectionOf(const QString &key)
{
    for (const DataSection &s : dataSections())
        if (key == QLatin1String(s.key))
            return &s;
    return nullptr;
}

QString dataText(const Json &v)
{
    return localpdf::rawText(v).value_or(QString());
}

QString firstOf(const Json &record, std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        if (!member(record, k).is_null())
            return dataText(member(record, k));
    return QString();
}

bool inPeriod(const QString &date, const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    if (date.isEmpty())
        return true;
    if (from && date < from->toString(Qt::ISODate))
        return false;
    if (to && date.left(10) > to->toString(Qt::ISODate))
        return false;
    return true;
}

// One list as CSV and as a one-sheet workbook, added under `base`.
void addList(std::vector<std::pair<QString, QByteArray>> &entries, const QString &base, const QString &sheet,
             const QStringList &headers, const std::vector<QStringList> &rows, bool withXlsx = true)
{
    std::vector<codecs::CellRow> csvRows;
    codecs::CellRow head;
    for (const QString &h : headers)
        head.emplace_back(h);
    csvRows.push_back(head);
    codecs::XlsxSheet xlsx;
    xlsx.name = sheet;
    xlsx.headers = head;
    xlsx.accent = QStringLiteral("10B981");
    xlsx.zebra = true;
    xlsx.freezeHeader = true;
    xlsx.autoFilter = true;
    for (const QStringList &r : rows) {
        codecs::CellRow cells;
        std::vector<codecs::XlsxCell> xcells;
        for (const QString &c : r) {
            cells.emplace_back(c);
            xcells.emplace_back(c);
        }
        csvRows.push_back(cells);
        xlsx.rows.push_back(xcells);
    }
    entries.emplace_back(base + QStringLiteral(".csv"), codecs::encodeCsv(csvRows).toUtf8());
    if (withXlsx)
        entries.emplace_back(base + QStringLiteral(".xlsx"), codecs::buildXlsx(xlsx));
}

QStringList partyRow(const Json &r)
{
    QString name = (dataText(member(r, "first_name")) + QLatin1Char(' ') + dataText(member(r, "last_name"))).trimmed();
    if (name.isEmpty())
        name = dataText(member(r, "name"));
    const Json &country = member(r, "country");
    return {exportcells::formulaGuard(name),
            exportcells::formulaGuard(dataText(member(r, "company"))),
            firstOf(r, {"vat_number", "company_identification"}),
            firstOf(r, {"email", "default_email"}),
            firstOf(r, {"phone", "default_phone"}),
            exportcells::formulaGuard(dataText(member(r, "address"))),
            firstOf(r, {"postal_code", "postcode"}),
            dataText(member(r, "city")),
            country.is_object() ? dataText(member(country, "name")) : dataText(country)};
}

QStringList bankRow(const Json &r)
{
    const Json &account = member(r, "bank_account");
    const QString currency = firstOf(r, {"currency"});
    return {firstOf(r, {"booking_date", "date", "value_date"}),
            account.is_object() ? dataText(member(account, "iban")) : firstOf(r, {"account_iban", "iban"}),
            exportcells::formulaGuard(firstOf(r, {"label", "description", "remittance_information"})),
            exportcells::formulaGuard(firstOf(r, {"counterpart_name", "counterparty_name"})),
            firstOf(r, {"counterpart_iban", "counterparty_iban"}),
            exportcells::formulaGuard(firstOf(r, {"communication", "structured_communication"})),
            exportcells::money(exportcells::number(member(r, "amount"))),
            currency.isEmpty() ? QStringLiteral("EUR") : currency};
}

QCoro::Task<void> nextTurn()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

} // namespace

bool LocalExportEngine::_canModule(const QString &key)
{
    const ShopPermissions &perms = ShopPermissions::instance();
    return perms.loaded() && perms.can(key);
}

void LocalExportEngine::_requireModule()
{
    const ShopPermissions &perms = ShopPermissions::instance();
    if (!perms.loaded())
        throw LocalExportDenied(
            pv::tr("Vos droits ne sont pas disponibles hors ligne : reconnectez-vous une fois pour exporter sur cet appareil."));
    if (!perms.can(QStringLiteral("reports")))
        throw LocalExportDenied(pv::tr("Votre rôle ne donne pas accès à cet export."));
}

QCoro::Task<LocalExportFile> LocalExportEngine::dataExport(std::function<bool()> cancelled,
                                                           std::function<void(double, QString)> progress,
                                                           QStringList sections, std::optional<QDate> from,
                                                           std::optional<QDate> to)
{
    _requireModule();
    const auto store = _requireStore();
    std::vector<std::pair<QString, QByteArray>> entries;
    QSet<QString> used;
    QStringList readme{QStringLiteral("Pelvaro · export généré sur l'appareil"),
                       QStringLiteral("Généré le : ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                       QStringLiteral("Données locales : ") + dataDateLabel(dataAsOf())};
    if (from || to)
        readme << QStringLiteral("Période : ") + (from ? from->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("…")) +
                      QStringLiteral(" → ") + (to ? to->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("…"));
    readme << QString();
    QStringList notes = co_await pendingNotes();

    std::vector<Json> documents = _sources.provisionalDocuments ? _sources.provisionalDocuments() : std::vector<Json>();
    if (const auto stored = co_await store->allEntities(QStringLiteral("documents"), _shop()))
        documents.insert(documents.end(), stored->begin(), stored->end());

    std::vector<const DataSection *> known;
    QStringList unknown;
    for (const QString &key : sections) {
        if (const DataSection *s = sectionOf(key))
            known.push_back(s);
        else
            unknown << key;
    }

    std::vector<std::pair<const DataSection *, const Json *>> collected;
    for (const DataSection *s : known)
        for (const Json &doc : documents) {
            const QString slug = dataText(member(doc, "type_slug"));
            const bool ofSection = std::any_of(s->types.begin(), s->types.end(),
                                               [&](const char *t) { return slug == QLatin1String(t); });
            if (ofSection && inPeriod(isoDate(doc), from, to) && _docAllowed(doc))
                collected.emplace_back(s, &doc);
        }

    const double total = double(collected.size() + known.size() + 1);
    int counter = 0;
    const auto report = [&](const QString &label) {
        if (progress)
            progress(double(counter) / total, label);
        ++counter;
    };

    std::map<const DataSection *, std::vector<const Json *>> bySection;
    int rendered = 0;
    int done = 0;
    for (const auto &[section, doc] : collected) {
        if (cancelled && cancelled())
            throw LocalExportCancelled();
        report(number(*doc));
        bySection[section].push_back(doc);
        try {
            const auto [bytes, here] = co_await _pdfBytes(*doc);
            if (here)
                ++rendered;
            const QString name = QString::fromLatin1(section->folder) + QStringLiteral("/PDF/") + zipEntryName(*doc);
            entries.emplace_back(uniqueEntryName(name, used), bytes);
        } catch (const LocalExportCancelled &) {
            throw;
        } catch (...) {
            notes << pv::tr("PDF non disponible : {n}", {{QStringLiteral("n"), number(*doc)}});
        }
        if (++done % 5 == 0)
            co_await nextTurn();
    }

    QStringList summary;
    for (const DataSection *s : known) {
        if (cancelled && cancelled())
            throw LocalExportCancelled();
        report(QString::fromLatin1(s->key));
        const QString folder = QString::fromLatin1(s->folder);
        if (!s->types.empty()) {
            std::vector<QStringList> rows;
            for (const Json *doc : bySection[s])
                rows.push_back(documentRow(*doc));
            addList(entries, folder + QLatin1Char('/') + folder, folder, documentHeaders(), rows);
            summary << folder + QStringLiteral(" : ") + QString::number(rows.size()) + QStringLiteral(" document(s)");
            continue;
        }
        if (!_canModule(QString::fromLatin1(s->permission))) {
            notes << pv::tr("Section exclue (droits de votre rôle) : {s}.", {{QStringLiteral("s"), QString::fromLatin1(s->key)}});
            continue;
        }
        const QString key = QString::fromLatin1(s->key);
        if (key == QLatin1String("bank_transactions")) {
            std::vector<QStringList> rows;
            if (const auto all = co_await store->allEntities(QStringLiteral("bank_transactions"), _shop()))
                for (const Json &t : *all)
                    if (inPeriod(firstOf(t, {"booking_date", "date", "value_date"}), from, to))
                        rows.push_back(bankRow(t));
            addList(entries, folder + QStringLiteral("/transactions"), QStringLiteral("Transactions"),
                    {"Date", "Compte", "Libellé", "Contrepartie", "IBAN contrepartie", "Communication", "Montant", "Devise"},
                    rows);
            summary << folder + QStringLiteral(" : ") + QString::number(rows.size()) + QStringLiteral(" transaction(s)");
        } else if (key == QLatin1String("customers") || key == QLatin1String("suppliers")) {
            std::vector<QStringList> rows;
            if (const auto all = co_await store->allEntities(key, _shop()))
                for (const Json &p : *all)
                    rows.push_back(partyRow(p));
            addList(entries, folder + QLatin1Char('/') + key,
                    key == QLatin1String("customers") ? QStringLiteral("Clients") : QStringLiteral("Fournisseurs"),
                    {"Nom", "Société", "N° TVA / entreprise", "E-mail", "Téléphone", "Adresse", "Code postal", "Ville", "Pays"},
                    rows);
            summary << folder + QStringLiteral(" : ") + QString::number(rows.size()) + QStringLiteral(" fiche(s)");
        } else {
            std::map<QString, std::array<double, 6>> months;
            for (const Json &doc : documents) {
                const QString slug = dataText(member(doc, "type_slug"));
                int side = -1;
                double sign = 1;
                if (slug == QLatin1String("invoices") || slug == QLatin1String("receipts"))
                    side = 0;
                else if (slug == QLatin1String("credit-notes"))
                    side = 0, sign = -1;
                else if (slug == QLatin1String("purchases"))
                    side = 1;
                const QString date = isoDate(doc);
                if (side < 0 || !inPeriod(date, from, to) || date.size() < 7 || !_docAllowed(doc))
                    continue;
                const Json meta = localpdf::readMap(member(doc, "sync_meta"));
                const double ht = exportcells::number(member(meta, "amount_ht"));
                const double tax = exportcells::number(member(meta, "amount_tax"));
                const double ttc = member(meta, "amount_ttc").is_null() ? exportcells::recordTotal(doc)
                                                                        : exportcells::number(member(meta, "amount_ttc"));
                auto &sums = months.try_emplace(date.left(7), std::array<double, 6>{}).first->second;
                sums[size_t(side * 3)] += sign * ht;
                sums[size_t(side * 3 + 1)] += sign * tax;
                sums[size_t(side * 3 + 2)] += sign * ttc;
            }
            std::vector<codecs::CellRow> rows{{QStringLiteral("Mois"), QStringLiteral("Ventes HT"), QStringLiteral("TVA ventes"),
                                               QStringLiteral("Ventes TTC"), QStringLiteral("Achats HT"),
                                               QStringLiteral("TVA achats"), QStringLiteral("Achats TTC")}};
            for (const auto &[month, sums] : months) {
                codecs::CellRow r{month};
                for (double v : sums)
                    r.emplace_back(exportcells::money(v));
                rows.push_back(r);
            }
            entries.emplace_back(folder + QStringLiteral("/synthese-mensuelle.csv"), codecs::encodeCsv(rows).toUtf8());
            summary << folder + QStringLiteral(" : synthèse de ") + QString::number(months.size()) + QStringLiteral(" mois");
        }
        co_await nextTurn();
    }
    if (rendered > 0)
        notes << pv::tr("{n} PDF générés sur l'appareil (documents modifiés hors ligne ou sans copie serveur).",
                    {{QStringLiteral("n"), QString::number(rendered)}});
    for (const QString &key : unknown)
        notes << pv::tr("Section non disponible hors ligne : {s} (à exporter en ligne).", {{QStringLiteral("s"), key}});
    readme << summary << QString();
    for (const QString &n : notes)
        readme << QStringLiteral("• ") + n;
    entries.emplace_back(QStringLiteral("LISEZMOI.txt"), readme.join(QStringLiteral("\r\n")).toUtf8());

    if (progress)
        progress(double(counter) / total, pv::tr("Compression…"));
    LocalExportFile file;
    file.bytes = co_await buildZip(std::move(entries));
    if (progress)
        progress(1.0, QString());
    file.fileName = QStringLiteral("pelvaro-export-local-") + stamp() + QStringLiteral(".zip");
    file.mimeType = QStringLiteral("application/zip");
    file.dataDate = dataAsOf();
    file.notes = notes;
    co_return file;
}

} // namespace pv
