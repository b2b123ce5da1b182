#include "features/customers/list_page/customers_columns.h"

#include "features/common/party/list/list_selection.h"
#include "features/common/tags/tag_chips.h"
#include "data/repositories/tags_repository.h"

#include "data/repositories/customers_repository.h"
#include "features/common/list_columns/list_cells.h"
#include "features/customers/list_page/customers_list_rules.h"
#include "features/common/party/contacts_format.h"
#include "features/common/party/customer_fields.h"
#include "features/common/party/list/party_cells.h"
#include "core/i18n/pv_i18n.h"
#include "ui/components/badge.h"

#include <QPointer>

namespace pv::customers {
using namespace pv::party;

namespace customers_columns {

Customer rowOf(const QVariant &row) { return row.value<Customer>(); }

PvColumn textColumn(const char *id, const char *label, std::function<std::optional<QString>(const Customer &)> value,
                    std::optional<qreal> width, int flex, std::optional<qreal> minWidth)
{
    PvColumn col;
    col.id = QString::fromLatin1(id);
    col.label = QString::fromUtf8(label);
    col.width = width;
    col.flex = flex;
    col.minWidth = minWidth;
    col.visibleByDefault = false;
    col.text = [value](const QVariant &row) {
        const QString text = value(rowOf(row)).value_or(QString()).trimmed();
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    return col;
}

} // namespace customers_columns

using namespace customers_columns;

QList<PvColumn> customerColumns(CustomersRepository *customers, TagsRepository *tags)
{
    QList<PvColumn> cols;
    PvColumn name;
    name.id = QStringLiteral("company");
    name.label = PV_TR_NOOP(QStringLiteral("Nom"));
    name.flex = 3;
    name.minWidth = 260;
    name.sortable = true;
    name.sortKey = QStringLiteral("company");
    name.hideable = false;
    name.text = [](const QVariant &row) { return rowOf(row).displayName; };
    name.widget = [customers](const QVariant &row) -> QWidget * {
        const Customer c = rowOf(row);
        PartyNameCellOptions o;
        o.name = c.displayName;
        o.subtitle = c.vatNumber;
        o.logoUrl = c.logoUrl ? c.logoUrl : c.iconUrl;
        o.countryCode = customerCountryCode(c);
        o.vatNumber = c.vatNumber;
        o.status = c.enterpriseStatus;
        o.provisional = c.isProvisional();
        o.pendingChange = c.hasPendingOfflineChange();
        o.partyId = c.id;
        if (!c.isIndividual && c.vatNumber.value_or(QString()).size() >= 6 && customers) {
            const qint64 id = c.id;
            o.onVerify = [customers, id]() { return customers->verifyStatus(id, false); };
        }
        return new PartyNameCell(o);
    };
    cols << name;

    PvColumn code;
    code.id = QStringLiteral("code");
    code.label = PV_TR_NOOP(QStringLiteral("Code client"));
    code.width = 140;
    code.sortable = true;
    code.sortKey = QStringLiteral("code");
    code.text = [](const QVariant &row) { return rowOf(row).customerCode.value_or(QString()); };
    code.widget = [](const QVariant &row) { return codeCell(rowOf(row).customerCode, false); };
    cols << code;

    PvColumn email;
    email.id = QStringLiteral("email");
    email.label = PV_TR_NOOP(QStringLiteral("Email"));
    email.flex = 3;
    email.minWidth = 200;
    email.sortable = true;
    email.sortKey = QStringLiteral("email");
    email.text = [](const QVariant &row) { return rowOf(row).email.value_or(QString()); };
    email.widget = [](const QVariant &row) { return emailCell(rowOf(row).email); };
    cols << email;

    PvColumn phone;
    phone.id = QStringLiteral("phone");
    phone.label = PV_TR_NOOP(QStringLiteral("Téléphone"));
    phone.flex = 2;
    phone.minWidth = 150;
    phone.sortable = true;
    phone.sortKey = QStringLiteral("phone");
    phone.text = [](const QVariant &row) { return rowOf(row).phone.value_or(QString()); };
    phone.widget = [](const QVariant &row) {
        const Customer c = rowOf(row);
        return phoneCell(c.phone, customerCountryCode(c));
    };
    cols << phone;

    PvColumn status;
    status.id = QStringLiteral("status");
    status.label = PV_TR_NOOP(QStringLiteral("Statut"));
    status.width = 110;
    status.text = [](const QVariant &row) { return rowOf(row).isArchived ? QStringLiteral("Archivé") : QStringLiteral("Actif"); };
    status.widget = [](const QVariant &row) -> QWidget * { return statusPill(rowOf(row).isArchived); };
    cols << status;

    cols << textColumn("vat", "N° de TVA", [](const Customer &c) { return c.vatNumber; }, 150, 1, std::nullopt);
    PvColumn mobile = textColumn("mobile", "Mobile", [](const Customer &c) { return c.mobile; }, std::nullopt, 2, 140);
    mobile.widget = [](const QVariant &row) {
        const Customer c = rowOf(row);
        return phoneCell(c.mobile, customerCountryCode(c));
    };
    cols << mobile;
    cols << textColumn("address", "Adresse", [](const Customer &c) { return c.address; }, std::nullopt, 3, 200);
    cols << textColumn("postal_code", "Code postal", [](const Customer &c) { return c.postalCode; }, 100, 1, std::nullopt);
    cols << textColumn("city", "Ville", [](const Customer &c) { return c.city; }, std::nullopt, 2, 130);
    cols << textColumn("country", "Pays", [](const Customer &c) {
        return c.country ? std::optional<QString>(c.country->name) : std::nullopt;
    }, std::nullopt, 2, 130);
    cols << textColumn("kind", "Type", [](const Customer &c) {
        return std::optional<QString>(pv::tr(c.isIndividual ? QStringLiteral("Particulier") : QStringLiteral("Entreprise")));
    }, 120, 1, std::nullopt);
    cols << textColumn("peppol", "Peppol", [](const Customer &c) {
        return std::optional<QString>(pv::tr(customerHasPeppol(c) ? QStringLiteral("Oui") : QStringLiteral("Non")));
    }, 100, 1, std::nullopt);
    PvColumn created = textColumn("created_at", "Créé le", [](const Customer &c) -> std::optional<QString> {
        if (!c.createdAt)
            return std::nullopt;
        return formatDateBe(c.createdAt->toLocalTime().date());
    }, 110, 1, std::nullopt);
    created.sortable = true;
    created.sortKey = QStringLiteral("created_at");
    cols << created;
    if (tags) {
        PvColumn tagCol;
        tagCol.id = QStringLiteral("tags");
        tagCol.label = PV_TR_NOOP(QStringLiteral("Tags"));
        tagCol.width = 160;
        tagCol.visibleByDefault = false; // offered by the columns button; the default set fills the width already
        QPointer<TagsRepository> repo(tags);
        auto tagsOfRow = [repo](const QVariant &row) {
            const Customer c = rowOf(row);
            return repo ? repo->tagsOf(TaggableType::customer, c.id, c.raw) : QList<Tag>();
        };
        tagCol.text = [tagsOfRow](const QVariant &row) {
            QStringList names;
            for (const Tag &t : tagsOfRow(row))
                names << t.name;
            return names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral(", "));
        };
        tagCol.widget = [tagsOfRow](const QVariant &row) -> QWidget * {
            const QList<Tag> list = tagsOfRow(row);
            if (list.isEmpty())
                return nullptr;
            return new tags::TagChips(list, 2, true);
        };
        cols << tagCol;
    }
    return cols;
}

PvMenuEntries customerRowMenu(QWidget *context, const Customer &customer, const CustomerRowHandlers &h)
{
    PvMenuEntries entries;
    auto item = [&customer](const char *label, std::optional<PvIconData> icon,
                            const std::function<void(const Customer &)> &action, bool danger = false) {
        PvMenuItem i;
        i.label = QString::fromUtf8(label);
        i.icon = icon;
        i.danger = danger;
        i.onTap = [action, customer] {
            if (action)
                action(customer);
        };
        return i;
    };
    entries.push_back(item("Ouvrir", PvIconData{0xE8F4}, h.open));
    entries.push_back(item("Modifier", PvIconData{0xE3C9}, h.edit));
    entries.push_back(item("Créer une facture", PvIconData{0xE873}, h.createInvoice));
    entries.push_back(PvMenuDivider{});
    if (auto copy = copyMenuItem(context, QStringLiteral("Copier le code client"), customer.customerCode))
        entries.push_back(*copy);
    if (auto copy = copyMenuItem(context, QStringLiteral("Copier l'e-mail"), customer.email, PvIconData{0xE0E6}))
        entries.push_back(*copy);
    if (auto copy = copyMenuItem(context, QStringLiteral("Copier le n° de TVA"), customer.vatNumber))
        entries.push_back(*copy);
    entries.push_back(item("Exporter (CSV)", PvIconData{0xE2C4}, h.exportCsv));
    entries.push_back(PvMenuDivider{});
    entries.push_back(item("Supprimer", PvIconData{0xE872}, h.remove, true));
    return entries;
}

QList<QWidget *> customerRowActions(const Customer &customer, const CustomerRowHandlers &h)
{
    PartyRowActionsOptions o;
    o.onView = [h, customer] { h.open(customer); };
    o.onEdit = [h, customer] { h.edit(customer); };
    o.onDelete = [h, customer] { h.remove(customer); };
    o.menuEntries = {QStringLiteral("Voir la fiche"), QStringLiteral("Créer une facture"), QStringLiteral("Exporter (CSV)"),
                     QStringLiteral("-"), QStringLiteral("Supprimer")};
    o.onMenu = [h, customer](const QString &entry) {
        if (entry == QLatin1String("Voir la fiche"))
            h.open(customer);
        else if (entry == QLatin1String("Créer une facture"))
            h.createInvoice(customer);
        else if (entry == QLatin1String("Exporter (CSV)"))
            h.exportCsv(customer);
        else if (entry == QLatin1String("Supprimer"))
            h.remove(customer);
    };
    return partyRowActions(o);
}

} // namespace pv::customers
