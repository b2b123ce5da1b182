#include "features/common/party/party_export.h"

#include "core/clock.h"
#include "core/codecs/csv_codec.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"
#include "ui/components/toast.h"
#include "ui/files/save_files.h"

#include <QPointer>

namespace pv::party {

namespace party_export {

const QString kXlsxType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

codecs::CellValue text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

QString accentOf(PartyKind kind)
{
    return kind == PartyKind::customer ? QStringLiteral("10B981") : QStringLiteral("F59E0B");
}

const QStringList &templateHeadings(PartyKind kind)
{
    static const QStringList customers = {"id", "first_name", "last_name", "company", "company_identification", "email", "phone",
                                          "mobile", "fax", "address", "postal_code", "city", "country", "birthdate", "vat_reason",
                                          "is_active"};
    static const QStringList suppliers = {"id", "company", "contact_person", "vat_number", "email", "phone", "website", "address",
                                          "postal_code", "city", "country", "iban", "bic", "category", "is_active"};
    return kind == PartyKind::customer ? customers : suppliers;
}

QStringList exampleRow(PartyKind kind)
{
    if (kind == PartyKind::customer)
        return {"", "Jeanne", "Exemple", "Ma Société SPRL", "BE0123456789", "jeanne.exemple@example.com", "+32 2 123 45 67",
                "+32 470 12 34 56", "", "1 rue Example", "1000", "Bruxelles", "Belgium", "1990-01-15", "", "1"};
    return {"", "Fournisseur Example SPRL", "Paul Exemple", "BE0987654321", "contact@example.com", "+32 2 987 65 43",
            "https://www.example.com", "10 avenue Commerce", "1000", "Bruxelles", "Belgium", "BE12 3456 7890 1234", "GEBABEBB",
            "", "1"};
}

std::vector<codecs::CellRow> asRows(const QStringList &a, const QStringList &b)
{
    std::vector<codecs::CellRow> rows(2);
    for (const auto &t : a)
        rows[0].emplace_back(t);
    for (const auto &t : b)
        rows[1].emplace_back(t);
    return rows;
}

// Runs the writer; a success toast when a path came back, "Export
// impossible." when it failed, nothing when cancelled or the screen is gone.
QCoro::Task<void> save(QWidget *context, std::function<QCoro::Task<QString>()> writer, QString message)
{
    QPointer<QWidget> screen(context);
    QString path;
    bool failed = false;
    try {
        path = co_await writer();
    } catch (const std::exception &) {
        failed = true;
    }
    if (!screen)
        co_return;
    PvToastOptions error;
    error.type = PvToastType::error;
    if (failed)
        PvToast::show(screen, pv::tr(QStringLiteral("Export impossible.")), error);
    else if (!path.isEmpty())
        PvToast::show(screen, message);
}

} // namespace party_export

const QStringList &customerExportHeadings()
{
    static const QStringList h = {"ID", "Code client", "Prénom", "Nom", "Entreprise", "N° TVA", "Email", "Téléphone", "Mobile", "Fax",
                                  "Adresse", "Code postal", "Ville", "Pays", "Date de naissance", "Régime TVA", "Statut"};
    return h;
}

const QStringList &supplierExportHeadings()
{
    static const QStringList h = {"ID", "Entreprise", "Personne de contact", "N° TVA", "Email", "Téléphone", "Site web", "Adresse",
                                  "Code postal", "Ville", "Pays", "IBAN", "BIC", "Catégorie", "Statut"};
    return h;
}

QString statusLabel(bool archived)
{
    return archived ? pv::tr(QStringLiteral("Archivé")) : pv::tr(QStringLiteral("Actif"));
}

QString supplierCategoryName(const Supplier &supplier)
{
    const Json &raw = supplier.raw;
    if (raw.is_object() && raw.contains("category") && raw["category"].is_object())
        return asText(raw["category"].value("name", Json()));
    return raw.is_object() ? asText(raw.value("category_name", Json())) : QString();
}

QString exportDate(const std::optional<QDate> &date)
{
    if (!date || !date->isValid())
        return {};
    return QStringLiteral("%1-%2-%3").arg(date->year(), 4, 10, QLatin1Char('0')).arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->day(), 2, 10, QLatin1Char('0'));
}

QString exportStamp()
{
    const QDateTime now = Clock::instance().now().toLocalTime();
    const QTime t = now.time();
    return exportDate(now.date()) + QLatin1Char('_') +
           QStringLiteral("%1%2%3").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'))
               .arg(t.second(), 2, 10, QLatin1Char('0'));
}

codecs::CellRow customerExportRow(const Customer &c, const QHash<qint64, QString> &vatReasonLabels)
{
    using party_export::text;
    QString reason = c.vatReasonLabel.value_or(QString());
    if (reason.isEmpty() && c.vatReasonId)
        reason = vatReasonLabels.value(*c.vatReasonId);
    return {c.id, text(c.customerCode), text(c.firstName), text(c.lastName), text(c.company), text(c.vatNumber), text(c.email),
            text(c.phone), text(c.mobile), text(c.fax), text(c.address), text(c.postalCode), text(c.city),
            c.country ? codecs::CellValue(c.country->name) : codecs::CellValue(QString()),
            exportDate(c.birthdate ? std::optional<QDate>(c.birthdate->date()) : std::nullopt), reason, statusLabel(c.isArchived)};
}

codecs::CellRow supplierExportRow(const Supplier &s)
{
    using party_export::text;
    return {s.id, s.company, text(s.contactPerson), text(s.vatNumber), text(s.email), text(s.phone), text(s.website), text(s.address),
            text(s.postalCode), text(s.city), s.country ? codecs::CellValue(s.country->name) : codecs::CellValue(QString()), text(s.iban),
            text(s.bic), supplierCategoryName(s), statusLabel(s.isArchived)};
}

codecs::XlsxSheet exportSheet(const QStringList &headings, const QString &accent, const QString &sheetName,
                              const std::vector<codecs::CellRow> &rows)
{
    codecs::XlsxSheet sheet;
    sheet.name = sheetName;
    sheet.accent = accent;
    sheet.zebra = sheet.freezeHeader = sheet.autoFilter = true;
    for (const auto &h : headings)
        sheet.headers.emplace_back(h);
    const QString active = statusLabel(false);
    const auto statusAt = std::size_t(std::max<qsizetype>(headings.size() - 1, 0));
    for (const auto &row : rows) {
        std::vector<codecs::XlsxCell> cells;
        for (std::size_t i = 0; i < row.size(); ++i) {
            codecs::XlsxStyle style = codecs::XlsxStyle::normal;
            if (i == 0)
                style = codecs::XlsxStyle::muted;
            else if (i == statusAt)
                style = codecs::cellText(row[i]) == active ? codecs::XlsxStyle::success : codecs::XlsxStyle::neutral;
            cells.emplace_back(row[i], style);
        }
        sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}

QString templateFilename(PartyKind kind, const QString &extension)
{
    return (kind == PartyKind::customer ? QStringLiteral("clients_template.") : QStringLiteral("fournisseurs_template.")) + extension;
}

QString templateCsv(PartyKind kind)
{
    return codecs::encodeCsv(party_export::asRows(party_export::templateHeadings(kind), party_export::exampleRow(kind)),
                             QStringLiteral("\n"));
}

QByteArray templateXlsx(PartyKind kind)
{
    codecs::XlsxSheet sheet;
    sheet.name = QStringLiteral("Worksheet");
    sheet.accent = party_export::accentOf(kind);
    for (const auto &h : party_export::templateHeadings(kind))
        sheet.headers.emplace_back(h);
    std::vector<codecs::XlsxCell> example;
    for (const auto &v : party_export::exampleRow(kind))
        example.emplace_back(v);
    sheet.rows.push_back(std::move(example));
    return codecs::buildXlsx(sheet);
}

QCoro::Task<void> exportPartyRows(QWidget *context, std::optional<QString> fileName, QString format, QStringList headings,
                                  PartyKind kind, std::vector<codecs::CellRow> rows)
{
    if (rows.empty()) {
        PvToastOptions warning;
        warning.type = PvToastType::warning;
        PvToast::show(context, pv::tr(QStringLiteral("Aucune ligne à exporter.")), warning);
        co_return;
    }
    const bool customers = kind == PartyKind::customer;
    const QString name = fileName.value_or((customers ? QStringLiteral("clients_") : QStringLiteral("fournisseurs_")) + exportStamp() +
                                           QLatin1Char('.') + format);
    const QString message = pv::tr(QStringLiteral("{rowsCount} ligne(s) exportée(s)."), {{QStringLiteral("rowsCount"), qint64(rows.size())}});
    std::function<QCoro::Task<QString>()> writer;
    if (format == QLatin1String("xlsx")) {
        const QByteArray bytes = codecs::buildXlsx(exportSheet(headings, party_export::accentOf(kind),
                                                               customers ? pv::tr(QStringLiteral("Clients")) : pv::tr(QStringLiteral("Fournisseurs")),
                                                               rows));
        writer = [bytes, name]() { return saveBytesFileImpl(bytes, name, party_export::kXlsxType); };
    } else {
        std::vector<codecs::CellRow> all;
        codecs::CellRow head;
        for (const auto &h : headings)
            head.emplace_back(h);
        all.push_back(std::move(head));
        all.insert(all.end(), rows.begin(), rows.end());
        const QString text = codecs::encodeCsv(all);
        writer = [text, name]() { return saveTextFile(text, name, QStringLiteral("text/csv")); };
    }
    co_await party_export::save(context, std::move(writer), message);
}

QCoro::Task<void> downloadPartyTemplate(QWidget *context, PartyKind kind, QString format)
{
    const QString name = templateFilename(kind, format);
    std::function<QCoro::Task<QString>()> writer;
    if (format == QLatin1String("xlsx")) {
        const QByteArray bytes = templateXlsx(kind);
        writer = [bytes, name]() { return saveBytesFileImpl(bytes, name, party_export::kXlsxType); };
    } else {
        const QString text = templateCsv(kind);
        writer = [text, name]() { return saveTextFile(text, name, QStringLiteral("text/csv")); };
    }
    co_await party_export::save(context, std::move(writer), pv::tr(QStringLiteral("Modèle téléchargé.")));
}

} // namespace pv::party
