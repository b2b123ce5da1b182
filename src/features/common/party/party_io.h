#pragma once

// Party import: which column feeds which field, and what each data row does
// (create, update, leave, skip, reject) with the exact request bodies. Pure
// computation on texts; the wizard sends the bodies.

#include "core/codecs/cell_value.h"
#include "core/json.h"
#include "data/models/parties/customer.h"
#include "data/models/parties/supplier.h"
#include "data/models/reference/country.h"
#include "data/models/reference/reference_records.h"
#include "features/common/party/duplicate_party_guard.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pv::party {

enum class ImportAction { create, update, unchanged, skip, error };

struct ImportRow
{
    int line = 0;
    QMap<QString, QString> values;
    ImportAction action = ImportAction::create;
    QStringList errors;
    QStringList warnings;
    std::optional<qint64> matchId;
    std::optional<QString> matchName;
    std::optional<QString> matchReason;
    Json payload = Json::object();
    bool archiveAfterCreate = false;

    QString v(const QString &key) const;
    QString displayName() const;
};

struct ImportPlan
{
    std::vector<std::optional<QString>> fields;
    QStringList headings;
    std::vector<ImportRow> rows;
    QStringList unrecognisedHeadings;
    QStringList unsupportedHeadings;

    int count(ImportAction action) const;
};

struct ImportLookups
{
    QList<Country> countries;
    QList<VatReason> vatReasons;

    std::optional<Country> country(const QString &text) const;
    std::optional<VatReason> vatReason(const QString &text) const;
};

QString headingSlug(const QString &heading);
std::vector<std::optional<QString>> mapHeadings(PartyKind kind, const QStringList &headings);

ImportPlan buildImportPlan(const QList<Customer> &customers, PartyKind kind, const std::optional<ImportLookups> &lookups,
                           const QList<Supplier> &suppliers, const codecs::TextTable &table, bool updateExisting);

bool parseActive(const QString &text);
bool isValidEmail(const QString &text);
QString formatPhoneBe(const QString &text);

} // namespace pv::party
