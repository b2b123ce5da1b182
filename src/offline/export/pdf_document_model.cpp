#include "offline/export/pdf_document_model.h"

#include "offline/export/pdf_labels.h"
#include "offline/export/pdf_rich_text.h"
#include "offline/export/pdf_values.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>

namespace pv::localpdf {

namespace {

Json editedForm(const Json &document)
{
    const Json &editDoc = member(document, "edit_document");
    if (editDoc.is_object())
        return editDoc;
    Json reached = readMap(member(document, "edit"));
    if (member(reached, "data").is_object())
        reached = member(reached, "data");
    if (member(reached, "document").is_object())
        return member(reached, "document");
    return reached;
}

bool usable(const Json &v)
{
    if (v.is_null())
        return false;
    if (v.is_string())
        return !QString::fromStdString(v.get<std::string>()).trimmed().isEmpty();
    return true;
}

// The first present value among the keys, as read by `readText`.
std::optional<QString> firstText(const Json &map, std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        if (auto t = readText(member(map, k)))
            return t;
    return std::nullopt;
}

// First value that is neither absent nor null, read as a number.
double firstNumber(const Json &map, std::initializer_list<const char *> keys)
{
    for (const char *k : keys) {
        const Json &v = member(map, k);
        if (!v.is_null())
            return readDoubleOr0(v);
    }
    return 0;
}

QString plainForm(const QString &html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString t = html;
    t.replace(tag, QStringLiteral(" "));
    t = decodeEntities(t);
    t.replace(QChar(0xA0), QLatin1Char(' '));
    return t.trimmed();
}

PdfLine readLine(const Json &m)
{
    PdfLine line;
    const auto type = readText(member(m, "type"));
    if (readFlag(member(m, "page_break")) || type == QStringLiteral("page_break")) {
        line.kind = LineKind::pageBreak;
        return line;
    }
    if (type != QStringLiteral("product"))
        if (auto text = readText(member(m, "text"))) {
            line.kind = LineKind::text;
            line.text = text;
            return line;
        }
    const Json product = readMap(member(m, "product"));
    line.name = firstText(m, {"product_name", "name", "title"}).value_or(readText(member(product, "name")).value_or(QString()));
    std::optional<QString> description;
    if (hasKey(m, "details"))
        description = readText(member(m, "details"));
    else
        description = firstText(m, {"description", "description_html"});
    if (description) {
        const QString plain = plainForm(*description);
        if (plain.isEmpty() || *description == line.name || plain == line.name)
            description.reset();
    }
    if (auto mention = readText(member(m, "vat_exemption_mention")))
        description = description ? *description + QLatin1Char('\n') + *mention : *mention;
    line.description = description;
    line.reference = firstText(m, {"reference", "product_code", "product_reference"})
                         .value_or(firstText(product, {"product_code", "reference"}).value_or(QString()));
    line.qty = firstNumber(m, {"quantity", "qty"});
    line.price = firstNumber(m, {"amount", "sale_price", "unit_price", "price"});
    line.taxRate = firstNumber(m, {"tax_rate", "vat_rate"});
    line.discount = firstNumber(m, {"discount", "discount_percent"});
    line.hidden = readFlag(member(m, "hide_on_pdf"));
    return line;
}

std::vector<PdfLine> readLines(const DocSource &src)
{
    const std::vector<std::pair<const Json *, const char *>> candidates{
        {&src.document(), "lines"}, {&src.document(), "edit_lines"}, {&src.detail(), "lines"},
        {&src.edit(), "document_lines"}, {&src.detail(), "items"},   {&src.document(), "items"}};
    std::vector<Json> maps;
    for (const auto &[map, key] : candidates) {
        maps = readMaps(member(*map, key));
        if (!maps.empty())
            break;
    }
    const bool positioned = std::any_of(maps.begin(), maps.end(),
                                        [](const Json &m) { return readInt(member(m, "position")).has_value(); });
    if (positioned)
        std::stable_sort(maps.begin(), maps.end(), [](const Json &a, const Json &b) {
            return readInt(member(a, "position")).value_or(0) < readInt(member(b, "position")).value_or(0);
        });
    std::vector<PdfLine> lines;
    for (const Json &m : maps)
        lines.push_back(readLine(m));
    return lines;
}

void computeTotals(DocumentModel &model, const DocSource &src, bool provisional)
{
    double gross = 0, discount = 0, net = 0;
    std::vector<std::pair<double, double>> bases;
    for (const PdfLine &l : model.lines) {
        if (l.kind != LineKind::product)
            continue;
        const double g = roundCents(l.qty2() * l.price);
        const double n = roundCents(l.qty2() * l.price - l.discountAmount());
        gross += g;
        discount += l.discountAmount();
        net += n;
        auto it = std::find_if(bases.begin(), bases.end(), [&](const auto &b) { return b.first == l.taxRate; });
        if (it == bases.end())
            bases.emplace_back(l.taxRate, n);
        else
            it->second += n;
    }
    double vat = 0;
    for (const auto &[rate, base] : bases)
        vat += roundCents(roundCents(base) * rate / 100.0);
    model.totalHt = roundCents(net);
    model.totalTax = roundCents(vat);
    model.totalTtc = roundCents(model.totalHt + model.totalTax);
    if (!provisional) {
        if (const auto stored = readDouble(member(src.syncMeta(), "amount_ttc"));
            stored && std::abs(*stored - model.totalTtc) >= 0.005) {
            double unrounded = 0;
            for (const PdfLine &l : model.lines)
                if (l.kind == LineKind::product)
                    unrounded += l.qty * l.price * (1 - l.discount / 100) * (1 + l.taxRate / 100);
            if (std::abs(*stored - roundCents(unrounded)) < 0.005) {
                model.totalHt = roundCents(readDoubleOr0(member(src.syncMeta(), "amount_ht")));
                model.totalTax = roundCents(readDoubleOr0(member(src.syncMeta(), "amount_tax")));
                model.totalTtc = roundCents(*stored);
            }
        }
    }
    model.totalBeforeDiscount = roundCents(gross);
    model.totalDiscount = roundCents(discount);
}

std::vector<PdfPayment> readPayments(const DocSource &src, const QString &dateFmt)
{
    std::vector<Json> maps = readMaps(member(src.detail(), "transactions"));
    if (maps.empty())
        maps = readMaps(member(src.document(), "transactions"));
    if (maps.empty())
        maps = readMaps(member(src.document(), "payments"));
    const auto ownNumber = src.str("document_number");
    std::vector<PdfPayment> out;
    for (const Json &m : maps) {
        PdfPayment p;
        p.date = parsePdfDate(member(m, "date").is_null() ? member(m, "payment_date") : member(m, "date"), dateFmt);
        if (member(m, "payment_type").is_object())
            p.method = readText(member(member(m, "payment_type"), "name")).value_or(QString());
        else
            p.method = firstText(m, {"payment_type_name", "payment_type"}).value_or(QString());
        p.reason = readText(member(m, "reason"));
        p.amount = readDoubleOr0(member(m, "amount_paid").is_null() ? member(m, "amount") : member(m, "amount_paid"));
        auto other = readText(member(m, "document_number"));
        if (!other && member(m, "document").is_object())
            other = readText(member(member(m, "document"), "document_number"));
        if (other && other != ownNumber)
            p.otherNumber = other;
        out.push_back(p);
    }
    return out;
}

// A found value as text: maps and lists give none.
std::optional<QString> foundText(const Json &v)
{
    if (v.is_object() || v.is_array())
        return std::nullopt;
    return readText(v);
}

std::optional<PdfParty> readParty(const DocSource &src, bool customer)
{
    const char *kind = customer ? "customer" : "supplier";
    const std::string entityKey = std::string(kind) + "_entity";
    std::vector<Json> sources;
    for (const Json &m : {readMap(member(src.document(), entityKey.c_str())), readMap(member(src.document(), kind)),
                          readMap(member(src.edit(), kind)), readMap(member(src.detail(), kind))})
        if (!m.empty())
            sources.push_back(m);

    const auto find = [&](std::initializer_list<const char *> keys) -> std::optional<Json> {
        for (const Json &s : sources)
            for (const char *k : keys)
                if (usable(member(s, k)))
                    return member(s, k);
        return std::nullopt;
    };
    const auto findText = [&](std::initializer_list<const char *> keys) -> std::optional<QString> {
        if (auto v = find(keys))
            return foundText(*v);
        return std::nullopt;
    };

    const auto fallbackName = readText(member(src.document(), "customer_name"));
    if (sources.empty()) {
        auto name = readText(member(src.document(), "company"));
        if (!name)
            name = fallbackName;
        if (!name)
            return std::nullopt;
        if (const auto partyKind = readText(member(src.document(), "party_kind")); partyKind && *partyKind != kind)
            return std::nullopt;
        PdfParty only;
        only.name = *name;
        return only;
    }

    PdfParty p;
    std::optional<QString> name = findText({"company"});
    if (!name && customer) {
        const auto first = findText({"first_name"});
        const auto last = findText({"last_name"});
        if (first || last)
            name = QStringList{first.value_or(QString()), last.value_or(QString())}.filter(QRegularExpression(".")).join(' ');
    }
    if (!name)
        name = customer ? findText({"display_name", "name"}) : findText({"display_name", "name", "contact_personne"});
    p.name = name.value_or(fallbackName.value_or(QString()));
    p.address = findText({"address", "street"});
    p.postalCode = findText({"postal_code", "zip", "postcode"});
    p.city = findText({"city"});
    p.country = countryName(find({"country"}).value_or(Json()), find({"country_name"}).value_or(Json()));
    p.vatNumber = customer ? findText({"company_identification", "vat_number"})
                           : findText({"vat_number", "company_identification"});
    p.email = findText({"default_email", "email", "effective_email"});
    p.phone = findText({"default_phone", "phone", "mobile"});
    p.customerCode = findText({"customer_code"});
    p.walletBarcode = findText({"wallet_barcode"});
    return p;
}

std::optional<long long> chosenAccountId(const DocSource &src)
{
    const auto picked = src.pick("bank_account_id");
    if (!picked)
        return std::nullopt;
    const auto id = readInt(*picked);
    if (const auto source = src.str("bank_account_source"); source && *source != QLatin1String("document"))
        return std::nullopt;
    return id;
}

std::vector<PdfAccount> readAccounts(const DocSource &src, const Json &shop, const std::vector<Json> &bankAccounts)
{
    const std::vector<Json> records = !bankAccounts.empty() ? bankAccounts : readMaps(member(shop, "bank_accounts"));
    std::vector<PdfAccount> out;
    for (const Json &r : records) {
        if (readText(member(r, "account_tag")) == QStringLiteral("prive"))
            continue;
        if (hasKey(r, "is_active") && !readFlag(member(r, "is_active")) && !readFlag(member(r, "is_hidden")))
            continue;
        const auto iban = readText(member(r, "iban"));
        if (!iban)
            continue;
        const Json bank = readMap(member(r, "bank"));
        PdfAccount a;
        a.id = readInt(member(r, "id"));
        a.bankName = readText(member(r, "bank_name")).value_or(readText(member(bank, "name")).value_or(QString()));
        a.iban = *iban;
        a.bic = readText(member(r, "bic")).value_or(readText(member(bank, "bic")).value_or(QString()));
        a.isDefault = readFlag(member(r, "is_default"));
        a.color = readHexColour(readText(member(bank, "bg_color")));
        out.push_back(a);
    }
    std::stable_sort(out.begin(), out.end(), [](const PdfAccount &a, const PdfAccount &b) {
        if (a.isDefault != b.isDefault)
            return a.isDefault;
        return a.bankName < b.bankName;
    });
    if (const auto chosen = chosenAccountId(src)) {
        std::vector<PdfAccount> narrowed;
        std::copy_if(out.begin(), out.end(), std::back_inserter(narrowed),
                     [&](const PdfAccount &a) { return a.id == chosen; });
        if (!narrowed.empty())
            out = narrowed;
    }
    return out;
}

std::optional<PdfAccount> pickDefaultAccount(const DocSource &src, const Json &shop,
                                             const std::vector<PdfAccount> &accounts)
{
    if (const auto chosen = chosenAccountId(src))
        for (const PdfAccount &a : accounts)
            if (a.id == chosen)
                return a;
    for (const PdfAccount &a : accounts)
        if (a.isDefault)
            return a;
    if (!accounts.empty())
        return accounts.front();
    const auto iban = firstText(shop, {"default_iban", "bank_iban"});
    if (!iban)
        return std::nullopt;
    PdfAccount a;
    a.iban = *iban;
    a.isDefault = true;
    a.bankName = firstText(shop, {"default_bank_name", "bank_name"}).value_or(QString());
    a.bic = firstText(shop, {"default_bic", "bank_bic"}).value_or(QString());
    return a;
}

std::optional<Json> documentSettingFor(const Json &shop, int typeId)
{
    const Json &single = member(shop, "document_setting");
    if (single.is_object()) {
        const auto id = readInt(member(single, "document_type_id"));
        if (!id || *id == typeId)
            return single;
    }
    for (const Json &m : readMaps(member(shop, "document_settings")))
        if (readInt(member(m, "document_type_id")) == typeId)
            return m;
    return std::nullopt;
}

} // namespace

DocSource::DocSource(const Json &document)
    : m_document(readMap(document))
    , m_detail(readMap(member(document, "detail")))
    , m_syncMeta(readMap(member(document, "sync_meta")))
    , m_edit(editedForm(m_document))
{
}

std::optional<Json> DocSource::pick(const char *key) const
{
    for (const Json *map : {&m_document, &m_detail, &m_edit, &m_syncMeta})
        if (usable(member(*map, key)))
            return member(*map, key);
    return std::nullopt;
}

std::optional<QString> DocSource::str(const char *key) const
{
    const auto v = pick(key);
    if (!v || v->is_object() || v->is_array())
        return std::nullopt;
    return rawText(*v);
}

std::optional<long long> DocSource::typeId() const
{
    if (const auto v = pick("document_type_id"))
        if (const auto id = readInt(*v))
            return id;
    if (const auto v = pick("type_id"))
        return readInt(*v);
    return std::nullopt;
}

QString DocSource::typeSlug() const
{
    if (const auto slug = str("type_slug"))
        return *slug;
    if (const auto type = pick("document_type"); type && type->is_object() && !member(*type, "slug").is_null())
        return rawText(member(*type, "slug")).value_or(QString());
    if (const auto id = typeId())
        for (const DocumentType &t : documentTypes())
            if (t.id == *id)
                return QString::fromLatin1(t.slug);
    return QStringLiteral("invoices");
}

const std::vector<DocumentType> &documentTypes()
{
    static const std::vector<DocumentType> types{
        {1, "receipts", "Receipt"},        {2, "invoices", "Invoice"},
        {3, "proforma-invoices", "Proforma Invoice"}, {4, "orders", "Order"},
        {5, "credit-notes", "Credit Note"}, {6, "estimates", "Estimate"},
        {7, "purchases", "Purchase"},      {8, "entry-notes", "Entry Note"},
        {9, "exit-notes", "Exit Note"},    {10, "inventories", "Inventory"},
        {11, "consultation", "Consultation"}, {12, "delivery-notes", "Delivery Note"}};
    return types;
}

double PdfLine::qty2() const
{
    return roundCents(qty);
}

double PdfLine::discountAmount() const
{
    return discount == 0 ? 0 : roundCents(qty2() * price * discount / 100.0);
}

double PdfLine::subTotal() const
{
    return roundCents(qty2() * price - discountAmount());
}

std::optional<QDate> parsePdfDate(const Json &value, const QString &dateFmt)
{
    const auto text = readText(value);
    if (!text)
        return std::nullopt;
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})"));
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})[/.](\\d{1,2})[/.](\\d{1,2})"));
    // Out-of-range day or month carries over, as the stored forms expect.
    const auto carry = [](int y, int m, int d) { return QDate(y, 1, 1).addMonths(m - 1).addDays(d - 1); };
    if (const auto m = iso.match(*text); m.hasMatch())
        return carry(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = dmy.match(*text); m.hasMatch()) {
        const QString f = dateFmt.trimmed();
        const bool monthFirst = f.startsWith(QLatin1Char('m')) || f.startsWith(QLatin1Char('n'));
        const int a = m.captured(1).toInt(), b = m.captured(2).toInt();
        return carry(m.captured(3).toInt(), monthFirst ? a : b, monthFirst ? b : a);
    }
    if (const auto m = ymd.match(*text); m.hasMatch())
        return carry(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QDateTime dt = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(*text, Qt::ISODate);
    if (dt.isValid())
        return (dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime()).date();
    if (const QDate d = QDate::fromString(*text, QStringLiteral("yyyyMMdd")); d.isValid())
        return d;
    return std::nullopt;
}

std::optional<QString> shopCountryCode(const Json &shop)
{
    std::optional<QString> code;
    const Json &country = member(shop, "country");
    if (country.is_object())
        code = readText(member(country, "code").is_null() ? member(country, "iso_code") : member(country, "code"));
    else
        code = readText(member(shop, "country_code"));
    if (code)
        return code->toUpper();
    return std::nullopt;
}

std::optional<QString> countryName(const Json &country, const Json &countryNameValue)
{
    if (country.is_object())
        return readText(member(country, "name").is_null() ? member(country, "translated_name") : member(country, "name"));
    if (country.is_string())
        if (auto t = readText(country))
            return t;
    if (countryNameValue.is_string())
        return readText(countryNameValue);
    return std::nullopt;
}

QString documentTitle(const DocSource &source, int typeId, const QString &lang)
{
    QString name;
    if (const auto n = source.str("type_name"))
        name = *n;
    else if (const auto t = source.pick("document_type"); t && t->is_string())
        name = source.str("document_type").value_or(QString());
    if (name.isEmpty())
        for (const DocumentType &t : documentTypes())
            if (t.id == typeId)
                name = QString::fromLatin1(t.name);
    if (name.isEmpty())
        name = QStringLiteral("Invoice");
    return pdfLabel(lang, name).toUpper();
}

DocumentModel readDocumentModel(const DocSource &src, const Json &shop, const std::vector<Json> &bankAccounts,
                                bool provisional)
{
    DocumentModel m;
    m.slug = src.typeSlug();
    if (const auto id = src.typeId()) {
        m.typeId = int(*id);
    } else {
        m.typeId = 2;
        for (const DocumentType &t : documentTypes())
            if (m.slug == QLatin1String(t.slug)) {
                m.typeId = t.id;
                break;
            }
    }
    m.isPurchase = m.slug == QLatin1String("purchases") || m.slug == QLatin1String("entry-notes");
    m.isSale = !m.isPurchase;
    const Json devise = readMap(member(shop, "devise"));
    m.currency = firstText(devise, {"logo", "symbol"}).value_or(readText(member(shop, "currency_symbol")).value_or(QStringLiteral("€")));
    const Json &fmtMap = member(shop, "date_format").is_object() ? member(shop, "date_format") : member(shop, "dateFormat");
    m.dateFmt = readText(member(fmtMap, "format_string"))
                    .value_or(readText(member(shop, "date_format_string")).value_or(QStringLiteral("d-m-Y")));
    m.setting = documentSettingFor(shop, m.typeId);
    m.belgian = shopCountryCode(shop) == QStringLiteral("BE");
    m.lines = readLines(src);
    computeTotals(m, src, provisional);
    m.payments = readPayments(src, m.dateFmt);
    for (const PdfPayment &p : m.payments)
        m.paid += p.amount;
    m.amountDue = roundCents(m.totalTtc - m.paid);
    if (m.amountDue <= 0)
        m.amountDue = 0;
    if (m.isSale)
        m.customer = readParty(src, true);
    else
        m.supplier = readParty(src, false);
    if (const auto c = src.str("communication"); c && !c->trimmed().isEmpty())
        m.communication = c->trimmed();
    m.accounts = readAccounts(src, shop, bankAccounts);
    m.defaultAccount = pickDefaultAccount(src, shop, m.accounts);
    m.hasDiscount = m.totalDiscount > 0;
    m.hasWallet = m.isSale && m.setting && readFlag(member(*m.setting, "is_wallet"));
    m.hasQrColumn = m.isSale && m.belgian && m.setting && readFlag(member(*m.setting, "qrcode")) &&
                    (!hasKey(shop, "visible_qrcode") || readFlag(member(shop, "visible_qrcode")));
    m.payable = m.isSale && m.slug != QLatin1String("estimates") && m.slug != QLatin1String("credit-notes") &&
                m.amountDue > 0;
    return m;
}

} // namespace pv::localpdf
