#include "features/common/party/party_io.h"

#include "core/i18n/pv_i18n.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace pv::party {

namespace party_io {

struct FieldHeadings
{
    const char *field;
    std::vector<const char *> headings;
};

const std::vector<FieldHeadings> &customerFields()
{
    static const std::vector<FieldHeadings> fields = {
        {"id", {"id"}},
        {"customer_code", {"customer_code", "code", "code_client"}},
        {"first_name", {"first_name", "prenom", "t_a_v", "voornaam"}},
        {"last_name", {"last_name", "achternaam"}},
        {"company", {"company", "entreprise", "societe", "naam", "raison_sociale", "bedrijf"}},
        {"company_identification", {"company_identification", "tax_identification", "vat_number", "tva", "numero_tva", "n_tva",
                                    "n0_tva", "no_tva", "ondernemingsnummer", "btw", "btw_nummer"}},
        {"email", {"email", "default_email", "e_mail", "e_mailadres", "mail", "courriel", "adresse_email"}},
        {"phone", {"phone", "default_phone", "telephone", "telefoonnummer", "tel"}},
        {"mobile", {"mobile", "portable", "gsm"}},
        {"fax", {"fax"}},
        {"address", {"address", "adresse", "straat", "rue"}},
        {"house_number", {"house_number", "huisnummer"}},
        {"postal_code", {"postal_code", "code_postal", "postcode", "cp", "zip"}},
        {"city", {"city", "ville", "stad", "gemeente", "localite"}},
        {"country", {"country", "pays", "land"}},
        {"birthdate", {"birthdate", "date_naissance", "date_de_naissance"}},
        {"vat_reason", {"vat_reason", "regime_tva"}},
        {"is_active", {"is_active", "actif", "status", "statut"}},
    };
    return fields;
}

const std::vector<FieldHeadings> &supplierFields()
{
    static const std::vector<FieldHeadings> fields = {
        {"id", {"id"}},
        {"company", {"company", "entreprise", "societe", "naam", "nom", "raison_sociale", "bedrijf"}},
        {"contact_person", {"contact_person", "contact_personne", "contact", "personne_de_contact"}},
        {"vat_number", {"vat_number", "tva", "numero_tva", "n_tva", "n0_tva", "no_tva", "company_identification",
                        "ondernemingsnummer", "btw", "btw_nummer"}},
        {"email", {"email", "e_mail", "e_mailadres", "mail", "courriel"}},
        {"phone", {"phone", "telephone", "telefoonnummer", "tel"}},
        {"website", {"website", "site_web", "site"}},
        {"address", {"address", "adresse", "straat", "rue"}},
        {"house_number", {"house_number", "huisnummer"}},
        {"postal_code", {"postal_code", "code_postal", "postcode", "cp", "zip"}},
        {"city", {"city", "ville", "stad", "gemeente", "localite"}},
        {"country", {"country", "pays", "land"}},
        {"iban", {"iban"}},
        {"bic", {"bic", "swift"}},
        {"category", {"category", "categorie"}},
        {"is_active", {"is_active", "actif", "status", "statut"}},
    };
    return fields;
}

bool isUnsupported(PartyKind kind, const QString &field)
{
    if (kind == PartyKind::customer)
        return field == QLatin1String("fax") || field == QLatin1String("birthdate");
    return field == QLatin1String("category");
}

bool blank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

QString vatKeyOf(const QString &text)
{
    return DuplicatePartyGuard::normalizeVat(text.trimmed());
}

// The row's ID: digits and "-" kept, read as an integer, 1 or more.
std::optional<qint64> rowId(const ImportRow &row)
{
    QString digits;
    for (const QChar c : row.v(QStringLiteral("id")))
        if (c.isDigit() || c == QLatin1Char('-'))
            digits += c;
    bool ok = false;
    const qint64 id = digits.toLongLong(&ok);
    if (!ok || id < 1)
        return std::nullopt;
    return id;
}

QString addressOf(const ImportRow &row)
{
    const QString street = row.v(QStringLiteral("address"));
    const QString number = row.v(QStringLiteral("house_number"));
    if (!street.isEmpty() && !number.isEmpty())
        return street + QLatin1Char(' ') + number;
    return street;
}

void fail(ImportRow &row, const QString &message)
{
    row.action = ImportAction::error;
    row.errors = {message};
}

void putText(Json &body, const char *key, const QString &value)
{
    if (!value.isEmpty())
        body[key] = value.toStdString();
}

QString jsonText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

// The first party of the list that a search step finds; each step runs only
// while none is found.
template<typename P>
struct Match
{
    const P *party = nullptr;
    QString reason;

    template<typename F>
    void by(bool enabled, const QList<P> &list, const QString &why, F pred)
    {
        if (party || !enabled)
            return;
        for (const auto &p : list)
            if (pred(p)) {
                party = &p;
                reason = why;
                return;
            }
    }

    // By the row's ID; an ID that no party carries is worth a warning.
    void byId(ImportRow &row, const QList<P> &list, const QString &notFoundKey)
    {
        const auto id = rowId(row);
        if (!id)
            return;
        by(true, list, QStringLiteral("ID"), [&](const P &p) { return p.id == *id; });
        if (!party)
            row.warnings.append(pv::tr(notFoundKey, {{QStringLiteral("id"), *id}}));
    }
};

// The row's e-mail, or the empty text with a warning when it is not valid.
QString validEmail(ImportRow &row)
{
    const QString email = row.v(QStringLiteral("email"));
    if (email.isEmpty() || isValidEmail(email))
        return email;
    row.warnings.append(pv::tr(QStringLiteral("Adresse e-mail invalide ignorée : {email}"), {{QStringLiteral("email"), email}}));
    return {};
}

// Notes the party a row matched; without updates the row is skipped as a
// duplicate. Returns whether the row goes on to an update.
template<typename P>
bool takeMatch(ImportRow &row, const Match<P> &match, bool updateExisting)
{
    row.matchId = match.party->id;
    row.matchName = match.party->displayName;
    row.matchReason = match.reason;
    if (updateExisting)
        return true;
    row.action = ImportAction::skip;
    row.warnings.append(pv::tr(QStringLiteral("Doublon ({reason0}) : {displayName}"),
                               {{QStringLiteral("reason0"), match.reason}, {QStringLiteral("displayName"), match.party->displayName}}));
    return false;
}

void planCustomer(ImportRow &row, const QList<Customer> &customers, const ImportLookups &lookups, bool updateExisting,
                  bool hasActiveColumn)
{
    const QString firstName = row.v(QStringLiteral("first_name"));
    const QString lastName = row.v(QStringLiteral("last_name"));
    const QString company = row.v(QStringLiteral("company"));
    if (firstName.isEmpty() && lastName.isEmpty() && company.isEmpty())
        return fail(row, pv::tr(QStringLiteral("Nom ou entreprise manquant")));
    const QString vat = row.v(QStringLiteral("company_identification"));
    const QString email = validEmail(row);
    const QString address = addressOf(row);
    const QString phone = formatPhoneBe(row.v(QStringLiteral("phone")));
    const QString mobile = row.v(QStringLiteral("mobile"));
    if (phone.size() > 30 || mobile.size() > 30)
        return fail(row, pv::tr(QStringLiteral("Numéro de téléphone trop long (30 caractères maximum)")));
    if (row.v(QStringLiteral("postal_code")).size() > 50)
        return fail(row, pv::tr(QStringLiteral("Code postal trop long")));
    const QString countryText = row.v(QStringLiteral("country"));
    const auto country = lookups.country(countryText);
    if (!countryText.isEmpty() && !country)
        row.warnings.append(pv::tr(QStringLiteral("Pays inconnu « {countryText} » : Belgique par défaut"),
                                   {{QStringLiteral("countryText"), countryText}}));
    const QString reasonText = row.v(QStringLiteral("vat_reason"));
    const auto reason = lookups.vatReason(reasonText);
    if (!reasonText.isEmpty() && !reason)
        row.warnings.append(pv::tr(QStringLiteral("Régime TVA inconnu « {reasonText} » ignoré"),
                                   {{QStringLiteral("reasonText"), reasonText}}));
    const bool active = parseActive(row.v(QStringLiteral("is_active")));

    Match<Customer> match;
    match.byId(row, customers, QStringLiteral(PV_TR_NOOP("ID {id} introuvable : un nouveau client sera créé")));
    const QString vatKey = DuplicatePartyGuard::normalizeVat(vat);
    match.by(!vatKey.isEmpty(), customers, pv::tr(QStringLiteral("numéro de TVA")),
             [&](const Customer &c) { return DuplicatePartyGuard::normalizeVat(c.vatNumber) == vatKey; });
    const QString emailKey = DuplicatePartyGuard::normalizeEmail(email);
    match.by(!emailKey.isEmpty(), customers, pv::tr(QStringLiteral("adresse e-mail")),
             [&](const Customer &c) { return DuplicatePartyGuard::normalizeEmail(c.email) == emailKey; });
    const QString code = row.v(QStringLiteral("customer_code"));
    match.by(!code.isEmpty(), customers, pv::tr(QStringLiteral("code client")),
             [&](const Customer &c) { return c.customerCode.value_or(QString()) == code; });
    const QString nameKey = DuplicatePartyGuard::normalizeName(company);
    match.by(!company.isEmpty() && vatKey.isEmpty() && emailKey.isEmpty() && !nameKey.isEmpty(), customers, QStringLiteral("nom"),
             [&](const Customer &c) { return DuplicatePartyGuard::normalizeName(c.company) == nameKey; });
    const Customer *found = match.party;

    if (!found) {
        Json body = Json::object();
        putText(body, "first_name", firstName);
        putText(body, "last_name", lastName);
        putText(body, "company", company);
        putText(body, "company_identification", vat);
        putText(body, "default_email", email);
        if (!email.isEmpty())
            body["emails"] = Json::array({Json{{"email", email.toStdString()}, {"is_default", true}, {"receives_email", true}}});
        putText(body, "default_phone", phone);
        if (!phone.isEmpty() || !mobile.isEmpty()) {
            Json phones = Json::array();
            if (!phone.isEmpty())
                phones.push_back(Json{{"phone", phone.toStdString()}, {"is_default", true}});
            if (!mobile.isEmpty())
                phones.push_back(Json{{"phone", mobile.toStdString()}, {"is_default", phone.isEmpty()}});
            body["phones"] = phones;
        }
        putText(body, "address", address);
        putText(body, "postal_code", row.v(QStringLiteral("postal_code")));
        putText(body, "city", row.v(QStringLiteral("city")));
        if (country)
            body["country_id"] = country->id;
        if (reason)
            body["vat_reason_id"] = reason->id;
        row.payload = body;
        row.archiveAfterCreate = hasActiveColumn && !active;
        row.action = ImportAction::create;
        return;
    }

    if (!takeMatch(row, match, updateExisting))
        return;
    if (found->isProtected) {
        row.action = ImportAction::skip;
        row.warnings.append(pv::tr(QStringLiteral("Client protégé : non modifiable")));
        return;
    }
    Json body = Json::object();
    auto fill = [&](const char *key, const QString &value, const std::optional<QString> &current) {
        if (!value.isEmpty() && blank(current))
            body[key] = value.toStdString();
    };
    fill("first_name", firstName, found->firstName);
    fill("last_name", lastName, found->lastName);
    fill("company", company, found->company);
    fill("company_identification", vat, found->vatNumber);
    fill("default_email", email, found->email);
    fill("default_phone", phone, found->phone);
    fill("address", address, found->address);
    fill("postal_code", row.v(QStringLiteral("postal_code")), found->postalCode);
    fill("city", row.v(QStringLiteral("city")), found->city);
    if (!found->vatReasonId && reason)
        body["vat_reason_id"] = reason->id;
    if (!found->countryId && country)
        body["country_id"] = country->id;
    if (hasActiveColumn && !active && !found->isArchived)
        body["is_archived"] = true;
    if (body.empty()) {
        row.action = ImportAction::unchanged;
        return;
    }
    // The server replaces these when absent: send the customer's own.
    auto complete = [&](const char *key, const std::optional<QString> &own) {
        if (!body.contains(key))
            body[key] = own ? Json(own->toStdString()) : Json();
    };
    if (!body.contains("country_id")) {
        const auto id = found->countryId ? found->countryId : (country ? std::optional<qint64>(country->id) : std::nullopt);
        body["country_id"] = id ? Json(*id) : Json();
    }
    complete("company", found->company);
    complete("first_name", found->firstName);
    complete("last_name", found->lastName);
    for (auto it = body.begin(); it != body.end();) {
        if (it->is_null())
            it = body.erase(it);
        else
            ++it;
    }
    row.payload = body;
    row.action = ImportAction::update;
}

void planSupplier(ImportRow &row, const QList<Supplier> &suppliers, const ImportLookups &lookups, bool updateExisting,
                  bool hasActiveColumn)
{
    const QString company = row.v(QStringLiteral("company"));
    if (company.isEmpty())
        return fail(row, pv::tr(QStringLiteral("Nom d'entreprise manquant")));
    const QString vat = row.v(QStringLiteral("vat_number"));
    const QString email = validEmail(row);
    const QString address = addressOf(row);
    if (vat.size() > 50 || row.v(QStringLiteral("phone")).size() > 50 || row.v(QStringLiteral("iban")).size() > 50 ||
        row.v(QStringLiteral("bic")).size() > 50)
        return fail(row, pv::tr(QStringLiteral("Valeur trop longue (TVA, téléphone, IBAN ou BIC : 50 caractères maximum)")));
    if (row.v(QStringLiteral("postal_code")).size() > 20)
        return fail(row, pv::tr(QStringLiteral("Code postal trop long (20 caractères maximum)")));
    const QString countryText = row.v(QStringLiteral("country"));
    const auto country = lookups.country(countryText);
    if (!countryText.isEmpty() && !country)
        row.warnings.append(pv::tr(QStringLiteral("Pays inconnu « {countryText} » ignoré"), {{QStringLiteral("countryText"), countryText}}));
    const QString category = row.v(QStringLiteral("category"));
    if (!category.isEmpty())
        row.warnings.append(pv::tr(QStringLiteral("Catégorie « {category} » ignorée (non disponible dans l'application)"),
                                   {{QStringLiteral("category"), category}}));
    const bool active = parseActive(row.v(QStringLiteral("is_active")));

    Match<Supplier> match;
    match.byId(row, suppliers, QStringLiteral(PV_TR_NOOP("ID {id} introuvable : un nouveau fournisseur sera créé")));
    const QString vatKey = DuplicatePartyGuard::normalizeVat(vat);
    match.by(!vatKey.isEmpty(), suppliers, pv::tr(QStringLiteral("numéro de TVA")),
             [&](const Supplier &s) { return DuplicatePartyGuard::normalizeVat(s.vatNumber) == vatKey; });
    const QString emailKey = DuplicatePartyGuard::normalizeEmail(email);
    match.by(!emailKey.isEmpty(), suppliers, pv::tr(QStringLiteral("adresse e-mail")),
             [&](const Supplier &s) { return DuplicatePartyGuard::normalizeEmail(s.email) == emailKey; });
    const QString nameKey = DuplicatePartyGuard::normalizeName(company);
    match.by(!nameKey.isEmpty(), suppliers, QStringLiteral("nom"),
             [&](const Supplier &s) { return DuplicatePartyGuard::normalizeName(s.company) == nameKey; });
    const Supplier *found = match.party;

    Json body = Json::object();
    putText(body, "company", company);
    putText(body, "contact_personne", row.v(QStringLiteral("contact_person")));
    putText(body, "vat_number", vat);
    putText(body, "email", email);
    putText(body, "phone", row.v(QStringLiteral("phone")));
    putText(body, "website", row.v(QStringLiteral("website")));
    putText(body, "address", address);
    putText(body, "postal_code", row.v(QStringLiteral("postal_code")));
    putText(body, "city", row.v(QStringLiteral("city")));
    if (country)
        body["country_id"] = country->id;
    putText(body, "iban", row.v(QStringLiteral("iban")));
    putText(body, "bic", row.v(QStringLiteral("bic")));

    if (!found) {
        row.payload = body;
        row.archiveAfterCreate = hasActiveColumn && !active;
        row.action = ImportAction::create;
        return;
    }
    if (!takeMatch(row, match, updateExisting))
        return;
    const auto current = [&](const std::string &key) -> QString {
        if (key == "company") return found->company;
        if (key == "contact_personne") return found->contactPerson.value_or(QString());
        if (key == "vat_number") return found->vatNumber.value_or(QString());
        if (key == "email") return found->email.value_or(QString());
        if (key == "phone") return found->phone.value_or(QString());
        if (key == "website") return found->website.value_or(QString());
        if (key == "address") return found->address.value_or(QString());
        if (key == "postal_code") return found->postalCode.value_or(QString());
        if (key == "city") return found->city.value_or(QString());
        if (key == "country_id") return found->countryId ? QString::number(*found->countryId) : QString();
        if (key == "iban") return found->iban.value_or(QString());
        if (key == "bic") return found->bic.value_or(QString());
        return {};
    };
    Json update = Json::object();
    for (auto it = body.begin(); it != body.end(); ++it)
        if (jsonText(it.value()) != current(it.key()))
            update[it.key()] = it.value();
    if (hasActiveColumn && found->isArchived == active)
        update["is_archived"] = !active;
    if (update.empty()) {
        row.action = ImportAction::unchanged;
        return;
    }
    row.payload = update;
    row.action = ImportAction::update;
}

} // namespace party_io

QString ImportRow::v(const QString &key) const
{
    return values.value(key).trimmed();
}

QString ImportRow::displayName() const
{
    const QString company = v(QStringLiteral("company"));
    if (!company.isEmpty())
        return company;
    const QString person = (v(QStringLiteral("first_name")) + QLatin1Char(' ') + v(QStringLiteral("last_name"))).trimmed();
    if (!person.isEmpty())
        return person;
    return pv::tr(QStringLiteral("(sans nom)"));
}

int ImportPlan::count(ImportAction action) const
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [action](const ImportRow &r) { return r.action == action; }));
}

std::optional<Country> ImportLookups::country(const QString &text) const
{
    const QString key = text.trimmed().toLower();
    if (key.isEmpty())
        return std::nullopt;
    for (const auto &c : countries) {
        const QString translated = c.raw.contains("translated_name") && c.raw["translated_name"].is_string()
                                       ? QString::fromStdString(c.raw["translated_name"].get<std::string>())
                                       : QString();
        if (c.name.toLower() == key || c.code.toLower() == key || c.isoCode.value_or(QString()).toLower() == key ||
            (!translated.isEmpty() && translated.toLower() == key))
            return c;
    }
    return std::nullopt;
}

std::optional<VatReason> ImportLookups::vatReason(const QString &text) const
{
    const QString key = text.trimmed().toLower();
    if (key.isEmpty())
        return std::nullopt;
    for (const auto &r : vatReasons)
        if (r.label.toLower() == key || (!r.code.isEmpty() && r.code.toLower() == key))
            return r;
    return std::nullopt;
}

QString headingSlug(const QString &heading)
{
    static const QString accents = QStringLiteral("àáâãäåèéêëìíîïòóôõöùúûüýÿçñœæÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÝÇÑ");
    static const QString plain = QStringLiteral("aaaaaaeeeeiiiiooooouuuuyycnoeAAAAAAEEEEIIIIOOOOOUUUUYCN");
    QString text = heading.trimmed();
    for (QChar &c : text) {
        const auto at = accents.indexOf(c);
        if (at >= 0)
            c = plain[at];
    }
    text = text.toLower();
    QString out;
    bool inRun = false;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            out += c;
            inRun = false;
        } else if (!inRun) {
            out += QLatin1Char('_');
            inRun = true;
        }
    }
    while (out.startsWith(QLatin1Char('_')))
        out.remove(0, 1);
    while (out.endsWith(QLatin1Char('_')))
        out.chop(1);
    return out;
}

std::vector<std::optional<QString>> mapHeadings(PartyKind kind, const QStringList &headings)
{
    const auto &table = kind == PartyKind::customer ? party_io::customerFields() : party_io::supplierFields();
    QStringList slugs;
    for (const auto &h : headings)
        slugs.append(headingSlug(h));
    static const QStringList firstNames = {QStringLiteral("first_name"), QStringLiteral("prenom"), QStringLiteral("t_a_v"),
                                           QStringLiteral("voornaam")};
    const bool hasFirstName = std::any_of(slugs.cbegin(), slugs.cend(), [](const QString &s) { return firstNames.contains(s); });
    std::vector<std::optional<QString>> out;
    QSet<QString> used;
    for (const auto &slug : slugs) {
        std::optional<QString> field;
        if (kind == PartyKind::customer && slug == QLatin1String("nom")) {
            field = hasFirstName ? QStringLiteral("last_name") : QStringLiteral("company");
        } else {
            for (const auto &f : table) {
                if (std::any_of(f.headings.cbegin(), f.headings.cend(), [&](const char *h) { return slug == QLatin1String(h); })) {
                    field = QString::fromLatin1(f.field);
                    break;
                }
            }
        }
        if (field && used.contains(*field))
            field.reset();
        if (field)
            used.insert(*field);
        out.push_back(field);
    }
    return out;
}

bool parseActive(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return true;
    static const QStringList yes = {QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("oui"),
                                    QStringLiteral("actif"), QStringLiteral("active"), QStringLiteral("o"), QStringLiteral("y")};
    // The status label an export wrote in the user's language reads back too.
    return yes.contains(t) || t == pv::tr(QStringLiteral("Actif")).toLower();
}

bool isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    return pattern.match(text.trimmed()).hasMatch();
}

QString formatPhoneBe(const QString &text)
{
    QString p;
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char('+'))
            p += c;
    if (p.isEmpty())
        return p;
    if (p.startsWith(QLatin1String("0032")))
        p.replace(0, 4, QStringLiteral("+32"));
    if (p.startsWith(QLatin1String("032")))
        p.replace(0, 3, QStringLiteral("+32"));
    if (p.startsWith(QLatin1Char('0')))
        p.replace(0, 1, QStringLiteral("+32"));
    if (!p.startsWith(QLatin1Char('+')))
        p.prepend(QLatin1Char('+'));
    return p;
}

ImportPlan buildImportPlan(const QList<Customer> &customers, PartyKind kind, const std::optional<ImportLookups> &lookups,
                           const QList<Supplier> &suppliers, const codecs::TextTable &table, bool updateExisting)
{
    ImportPlan plan;
    if (table.empty())
        return plan;
    for (const auto &h : table.front())
        plan.headings.append(h.trimmed());
    plan.fields = mapHeadings(kind, plan.headings);
    for (qsizetype c = 0; c < plan.headings.size(); ++c) {
        const auto &field = plan.fields[std::size_t(c)];
        if (!field && !plan.headings[c].isEmpty())
            plan.unrecognisedHeadings.append(plan.headings[c]);
        if (field && party_io::isUnsupported(kind, *field))
            plan.unsupportedHeadings.append(plan.headings[c]);
    }
    const bool hasActiveColumn = std::any_of(plan.fields.cbegin(), plan.fields.cend(),
                                             [](const auto &f) { return f == QLatin1String("is_active"); });
    const ImportLookups noLookups;
    const ImportLookups &lk = lookups ? *lookups : noLookups;
    QMap<QString, int> seen;
    for (std::size_t r = 1; r < table.size(); ++r) {
        ImportRow row;
        row.line = int(r) + 1;
        const auto &cells = table[r];
        for (qsizetype c = 0; c < plan.headings.size() && c < cells.size(); ++c)
            if (const auto &field = plan.fields[std::size_t(c)])
                row.values.insert(*field, cells[c].trimmed());
        if (kind == PartyKind::customer)
            party_io::planCustomer(row, customers, lk, updateExisting, hasActiveColumn);
        else
            party_io::planSupplier(row, suppliers, lk, updateExisting, hasActiveColumn);

        if (row.action != ImportAction::error) {
            QStringList keys;
            const QString vat = party_io::vatKeyOf(row.v(kind == PartyKind::customer ? QStringLiteral("company_identification")
                                                                                     : QStringLiteral("vat_number")));
            if (vat.size() >= 8)
                keys.append(QStringLiteral("vat:") + vat);
            const QString email = row.v(QStringLiteral("email")).toLower();
            if (!email.isEmpty())
                keys.append(QStringLiteral("email:") + email);
            if (keys.isEmpty())
                keys.append(QStringLiteral("name:") + DuplicatePartyGuard::normalizeName(row.displayName()));
            std::optional<int> firstLine;
            for (const auto &k : keys)
                if (seen.contains(k)) {
                    firstLine = seen.value(k);
                    break;
                }
            if (firstLine) {
                row.action = ImportAction::skip;
                row.warnings.append(pv::tr(QStringLiteral("Doublon de la ligne {firstLine} dans le fichier : ligne ignorée"),
                                           {{QStringLiteral("firstLine"), *firstLine}}));
            } else {
                for (const auto &k : keys)
                    seen.insert(k, row.line);
            }
        }
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

} // namespace pv::party
