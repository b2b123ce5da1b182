#include "offline/export/local_pdf_renderer.h"

#include "offline/export/pdf_codes.h"
#include "offline/export/pdf_formats.h"
#include "offline/export/pdf_labels.h"
#include "offline/export/pdf_rich_text.h"
#include "offline/export/pdf_values.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace pv::localpdf {

namespace {

const QColor cText(QRgb(0x1E1B2E));
const QColor cMuted(QRgb(0x565A6B));
const QColor cAccent(QRgb(0x5902A9));
const QColor cInfo(QRgb(0xF5F3FA));
const QColor cRule(QRgb(0xE5E2EE));
const QColor cRowRule(QRgb(0xECEAF3));
const QColor cBand(QRgb(0xFAFAFC));
const QColor cHead(QRgb(0x1E1B2E));
const QColor cBannerFill(QRgb(0xFEF3C7));
const QColor cBannerText(QRgb(0x92400E));
const QColor cWatermark(QRgb(0xF6E7C1));
const QColor cLight(QRgb(0xC7C2D6));
const QColor cBancontact(QRgb(0x10287A));
const QColor cCardLabel(QRgb(0xE5E7EB));

constexpr double kPageW = 595.2756;
constexpr double kPageH = 841.8898;
constexpr double kMarginSide = 17.0079;
constexpr double kMarginBottom = 11.3386;
constexpr std::array<double, 7> kColumnWeights{13, 37, 9, 12, 8, 9, 12};

QMarginsF pad(double l, double t, double r, double b)
{
    return QMarginsF(l, t, r, b);
}

FlowItem flowBlock(BlockPtr b)
{
    FlowItem f;
    f.kind = FlowItem::Kind::block;
    f.block = std::move(b);
    return f;
}

QString groupBy(const QString &s, int n)
{
    QStringList parts;
    for (int i = 0; i < s.size(); i += n)
        parts << s.mid(i, n);
    return parts.join(QLatin1Char(' '));
}

QString compactIban(const QString &iban)
{
    static const QRegularExpression ws(QStringLiteral("\\s"));
    return QString(iban).remove(ws).toUpper();
}

QString stripPlus(const QString &text)
{
    static const QRegularExpression ends(QStringLiteral("^[\\s+]+|[\\s+]+$"));
    return QString(text).remove(ends);
}

// A shop value that is text (not a map or list), trimmed; empty when none.
QString shopText(const Json &shop, const char *key)
{
    return readText(member(shop, key)).value_or(QString());
}

} // namespace

LocalPdfRenderer::LocalPdfRenderer(LocalDocumentPdfInput input, LocalPdfFaces faces)
    : m_input(std::move(input))
    , m_faces(std::move(faces))
    , m_source(m_input.document)
    , m_lang(labelLanguage(m_input.locale))
{
    m_model = readDocumentModel(m_source, m_input.shop, m_input.bankAccounts, m_input.provisional);
    auto *buffer = new QBuffer(&m_buffer);
    buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(buffer);
    buffer->setParent(m_writer.get());
    m_writer->setResolution(72);
    m_writer->setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
    m_writer->setPageSize(QPageSize(QPageSize::A4));
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

LocalPdfRenderer::~LocalPdfRenderer() = default;

QString LocalPdfRenderer::t(const QString &key) const
{
    return pdfLabel(m_lang, key);
}

const PdfFace &LocalPdfRenderer::face(Weight w) const
{
    switch (w) {
    case Weight::regular: return m_faces.regular;
    case Weight::medium: return m_faces.medium;
    case Weight::semiBold: return m_faces.semiBold;
    case Weight::bold: return m_faces.bold;
    }
    return m_faces.regular;
}

TextStyle LocalPdfRenderer::st(double px, Weight w, const QColor &colour, double spacingPx, bool underline) const
{
    TextStyle style;
    style.family = face(w).family;
    style.weight = face(w).weight;
    style.pt = px * 0.75;
    style.color = colour.isValid() ? colour : cText;
    style.letterSpacing = spacingPx * 0.75;
    style.underline = underline;
    return style;
}

QString LocalPdfRenderer::s(const QString &text) const
{
    return printable(text, m_faces.builtin);
}

BlockPtr LocalPdfRenderer::text(const QString &value, const TextStyle &style, Qt::Alignment align, bool shrink) const
{
    return textBlock(m_writer.get(), {{s(value), style}}, align, shrink);
}

BlockPtr LocalPdfRenderer::runs(std::vector<TextRun> parts, Qt::Alignment align, bool shrink) const
{
    for (TextRun &r : parts)
        r.text = s(r.text);
    return textBlock(m_writer.get(), std::move(parts), align, shrink);
}

BlockPtr LocalPdfRenderer::label(const QString &value) const
{
    return text(value.toUpper(), st(8, Weight::semiBold, cMuted, 0.9));
}

BlockPtr LocalPdfRenderer::html(const QString &value, const QColor &colour, double px, double paraGapPx) const
{
    std::vector<BlockPtr> blocks;
    for (const RichParagraph &p : parseRichText(value)) {
        if (p.spans.empty()) {
            blocks.push_back(gap(px * 0.75 * 0.8));
            continue;
        }
        std::vector<TextRun> parts;
        if (!p.prefix.isEmpty())
            parts.push_back({p.prefix, st(p.scale * px, Weight::regular, colour)});
        for (const RichSpan &span : p.spans)
            parts.push_back({span.text, st(p.scale * px, span.bold || p.heading ? Weight::bold : Weight::regular,
                                           span.color.value_or(colour), 0, span.underline)});
        const Qt::Alignment align = p.align == RichAlign::center  ? Qt::AlignHCenter
                                    : p.align == RichAlign::right ? Qt::AlignRight
                                    : p.align == RichAlign::justify ? Qt::AlignJustify
                                                                    : Qt::AlignLeft;
        BlockPtr b = runs(parts, align);
        if (p.level > 0)
            b = box(b, BoxStyle{pad(p.level * 10.5, 0, 0, 0)});
        blocks.push_back(b);
        if (paraGapPx > 0)
            blocks.push_back(gap(paraGapPx * 0.75));
    }
    return column(blocks);
}

QString LocalPdfRenderer::docDate(const char *key, const char *isoKey) const
{
    const Json &meta = member(m_source.syncMeta(), isoKey);
    std::optional<Json> value;
    if (!meta.is_null())
        value = meta;
    else
        value = m_source.pick(key);
    const auto date = value ? parsePdfDate(*value, m_model.dateFmt) : std::nullopt;
    return date ? phpDate(*date, m_model.dateFmt) : QString();
}

QString LocalPdfRenderer::money(double amount) const
{
    return numFmt(amount, QStringLiteral(" ")) + QLatin1Char(' ') + m_model.currency;
}

std::optional<QString> LocalPdfRenderer::docValue(const char *key, bool syncFirst) const
{
    if (syncFirst)
        if (auto v = readText(member(m_source.syncMeta(), key)))
            return v;
    const auto picked = m_source.pick(key);
    return picked ? readText(*picked) : std::nullopt;
}

QByteArray LocalPdfRenderer::build()
{
    const QString number = m_source.str("document_number").value_or(QString());
    m_writer->setTitle((documentTitle(m_source, m_model.typeId, m_lang) + QLatin1Char(' ') + number).trimmed());
    m_writer->setCreator(QStringLiteral("Pelvaro"));

    const double footerH = footerHeight();
    const PageFrame frame{QSizeF(kPageW, kPageH), QMarginsF(kMarginSide, kMarginSide, kMarginSide, kMarginBottom),
                          footerH};
    std::vector<PageOps> pages = flowPages(body(), frame);
    const int count = int(pages.size());
    const double usable = kPageW - 2 * kMarginSide;
    for (int i = 0; i < count; ++i) {
        PageOps &ops = pages[size_t(i)];
        footer(i, count, footerH)->draw(ops, kMarginSide, kPageH - kMarginBottom - footerH, usable);
        if (m_input.provisional) {
            PageOps background;
            watermark(QSizeF(kPageW, kPageH))->draw(background, 0, 0, kPageW);
            ops.insert(ops.begin(), background.begin(), background.end());
        }
    }

    QPainter painter;
    if (!painter.begin(m_writer.get()))
        throw std::runtime_error("the PDF writer could not start");
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            m_writer->newPage();
        paintPage(painter, pages[size_t(i)], m_writer.get());
    }
    painter.end();
    m_writer.reset();
    return m_buffer;
}

std::vector<FlowItem> LocalPdfRenderer::body() const
{
    std::vector<FlowItem> items;
    if (m_input.provisional)
        items.push_back(flowBlock(provisionalBanner()));
    items.push_back(flowBlock(header()));
    items.push_back(flowBlock(gap(10.5)));
    items.push_back(flowBlock(recipient()));
    if (auto card = fxCard())
        items.push_back(flowBlock(*card));
    if (const auto object = m_source.str("object"); object && !object->trimmed().isEmpty())
        items.push_back(flowBlock(column({gap(10.5), text(object->trimmed(), st(12, Weight::semiBold))})));
    items.push_back(flowBlock(gap(10.5)));
    for (FlowItem &f : linesTables())
        items.push_back(std::move(f));
    items.push_back(flowBlock(gap(7.5)));
    items.push_back(flowBlock(totalsRow()));
    if (m_model.isSale && m_model.slug != QLatin1String("estimates") && m_model.slug != QLatin1String("credit-notes"))
        for (BlockPtr &b : paymentSection())
            items.push_back(flowBlock(b));
    items.push_back(flowBlock(gap(6)));
    for (BlockPtr &b : recipientNotes())
        items.push_back(flowBlock(b));
    return items;
}

std::vector<BlockPtr> LocalPdfRenderer::shopAddress(bool withVat) const
{
    const Json &shop = m_input.shop;
    std::vector<BlockPtr> out;
    const auto address = readText(member(shop, "address"));
    auto postal = readText(member(shop, "postcode"));
    if (!postal)
        postal = readText(member(shop, "zip"));
    const auto city = readText(member(shop, "city"));
    const auto country = countryName(member(shop, "country"), member(shop, "country_name"));
    const auto ident = readText(member(shop, "company_identification"));
    if (address)
        out.push_back(text(*address, st(10)));
    if (postal && city)
        out.push_back(text(*postal + QLatin1Char(' ') + *city + (country ? QStringLiteral(", ") + *country : QString()),
                           st(10)));
    else if (country && !withVat)
        out.push_back(text(*country, st(10)));
    if (ident)
        out.push_back(withVat ? text(t(QStringLiteral("VAT")) + QLatin1Char(' ') + *ident, st(10))
                              : text(*ident, st(9.5, Weight::regular, cMuted)));
    return out;
}

BlockPtr LocalPdfRenderer::header() const
{
    std::vector<BlockPtr> left;
    const Json &shop = m_input.shop;
    if (m_model.isPurchase) {
        if (const auto &sup = m_model.supplier) {
            left.push_back(text(sup->name, st(12, Weight::semiBold)));
            if (sup->address)
                left.push_back(text(*sup->address, st(10)));
            if (sup->postalCode && sup->city)
                left.push_back(text(*sup->postalCode + QLatin1Char(' ') + *sup->city +
                                        (sup->country ? QStringLiteral(", ") + *sup->country : QString()),
                                    st(10)));
            if (sup->vatNumber)
                left.push_back(text(*sup->vatNumber, st(9.5, Weight::regular, cMuted)));
            if (sup->email || sup->phone) {
                left.push_back(gap(3));
                for (const auto &v : {sup->email, sup->phone})
                    if (v)
                        left.push_back(text(*v, st(9.5, Weight::regular, cMuted)));
            }
        }
    } else {
        if (m_input.logo && !m_input.logo->isEmpty()) {
            const QImage logo = QImage::fromData(*m_input.logo);
            if (!logo.isNull()) {
                left.push_back(imageBlock(logo, 34.5));
                left.push_back(gap(7.5));
            }
        }
        left.push_back(text(shopText(shop, "name"), st(11.5, Weight::semiBold)));
        for (BlockPtr &b : shopAddress(false))
            left.push_back(b);
        std::vector<BlockPtr> contact;
        for (const char *k : {"email", "phone", "website"})
            if (const auto v = readText(member(shop, k)))
                contact.push_back(text(*v, st(9, Weight::regular, cMuted)));
        if (!contact.empty()) {
            left.push_back(gap(3));
            left.insert(left.end(), contact.begin(), contact.end());
        }
    }

    const QString number = m_source.str("document_number").value_or(QString()).toUpper();
    std::vector<BlockPtr> info;
    info.push_back(row({{text(documentTitle(m_source, m_model.typeId, m_lang), st(22, Weight::bold, cText, -0.3)), 1},
                        {gap(0), 0, 4.5},
                        {text(number, st(12, Weight::semiBold, cAccent)), 0, -1, true}},
                       Qt::AlignBottom));
    info.push_back(gap(6));
    info.push_back(rule(0.75, cRule));
    std::vector<std::pair<QString, QString>> rows;
    if (m_model.communication && !m_model.communication->isEmpty())
        rows.emplace_back(t(QStringLiteral("RefJson")), m_model.communication->toUpper());
    rows.emplace_back(t(QStringLiteral("Date")), docDate("date", "date_iso"));
    if (const QString due = docDate("due_date", "due_date_iso");
        m_model.isSale && !due.isEmpty() && m_model.slug != QLatin1String("credit-notes"))
        rows.emplace_back(t(QStringLiteral("DueDate")), due);
    if (m_model.isSale && m_model.customer && m_model.customer->customerCode)
        rows.emplace_back(t(QStringLiteral("customer_code")), m_model.customer->customerCode->toUpper());
    if (m_model.hasWallet && m_model.customer && m_model.customer->walletBarcode)
        rows.emplace_back(t(QStringLiteral("wallet")), *m_model.customer->walletBarcode);
    for (size_t i = 0; i < rows.size(); ++i) {
        info.push_back(gap(i == 0 ? 3.75 : 3));
        info.push_back(row({{text(rows[i].first.toUpper(), st(8, Weight::semiBold, cMuted, 0.9)), 1},
                            {text(rows[i].second, st(10.5, Weight::semiBold)), 0, -1, true}},
                           Qt::AlignVCenter));
    }
    BoxStyle infoBox;
    infoBox.padding = pad(10.5, 9, 10.5, 7.5);
    infoBox.fill = cInfo;
    infoBox.radius = 9;
    return row({{column(left), 54, -1, false, 12}, {box(column(info), infoBox), 46}}, Qt::AlignTop);
}

BlockPtr LocalPdfRenderer::recipient() const
{
    const Json &shop = m_input.shop;
    std::vector<BlockPtr> left;
    if (m_model.isSale && m_model.customer)
        for (const auto &v : {m_model.customer->email, m_model.customer->phone})
            if (v)
                left.push_back(text(*v, st(9.5, Weight::regular, cMuted)));
    if (m_model.isPurchase)
        for (const char *k : {"email", "phone"})
            if (const auto v = readText(member(shop, k)))
                left.push_back(text(*v, st(9.5, Weight::regular, cMuted)));
    if (m_model.setting && readFlag(member(*m_model.setting, "is_barcode"))) {
        const auto &party = m_model.isPurchase ? m_model.supplier : m_model.customer;
        if (party && party->walletBarcode && !party->walletBarcode->isEmpty()) {
            const std::vector<bool> bars = code128Bars(*party->walletBarcode);
            if (!bars.empty()) {
                left.push_back(gap(6));
                left.push_back(barsBlock(bars, 142.5, 22.5));
            }
        }
    }

    std::vector<BlockPtr> card{label(t(QStringLiteral("BillTo"))), gap(2.25)};
    if (m_model.isPurchase) {
        card.push_back(text(shopText(shop, "name"), st(11.5, Weight::semiBold)));
        for (BlockPtr &b : shopAddress(true))
            card.push_back(b);
    } else if (const auto &c = m_model.customer) {
        card.push_back(text(c->name, st(11.5, Weight::semiBold)));
        if (c->address)
            card.push_back(text(*c->address, st(10)));
        if (c->postalCode && c->city)
            card.push_back(text(*c->postalCode + QLatin1Char(' ') + *c->city +
                                    (c->country ? QStringLiteral(", ") + *c->country : QString()),
                                st(10)));
        else if (c->country)
            card.push_back(text(*c->country, st(10)));
        if (c->vatNumber)
            card.push_back(text(t(QStringLiteral("VAT")) + QLatin1Char(' ') + *c->vatNumber,
                                st(9.5, Weight::regular, cMuted)));
    }
    BoxStyle cardStyle;
    cardStyle.padding = pad(10.5, 7.5, 10.5, 7.5);
    cardStyle.fill = QColor(Qt::white);
    cardStyle.border = cRule;
    cardStyle.borderWidth = 0.75;
    cardStyle.radius = 9;
    return row({{column(left), 54, -1, false, 12}, {box(column(card), cardStyle), 46}}, Qt::AlignBottom);
}

std::optional<BlockPtr> LocalPdfRenderer::fxCard() const
{
    const Json &meta = m_source.syncMeta();
    auto currency = readText(member(meta, "currency"));
    if (!currency)
        currency = m_source.str("original_currency");
    std::optional<double> rate = readDouble(member(meta, "exchange_rate"));
    if (!rate)
        if (const auto v = m_source.pick("exchange_rate"))
            rate = readDouble(*v);
    if (!currency || currency->trimmed().isEmpty() || currency->compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0 ||
        !rate || *rate <= 0)
        return std::nullopt;
    std::optional<QDate> rateDate = parsePdfDate(member(meta, "exchange_rate_date"), m_model.dateFmt);
    if (!rateDate)
        if (const auto v = m_source.pick("exchange_rate_date"))
            rateDate = parsePdfDate(*v, m_model.dateFmt);
    std::optional<double> original;
    if (const auto v = m_source.pick("amount_original"))
        original = readDouble(*v);
    QStringList parts;
    if (original)
        parts << t(QStringLiteral("OriginalAmount")) + QStringLiteral(" : ") + numFmt(*original, QStringLiteral(",")) +
                     QLatin1Char(' ') + *currency;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, *rate, std::chars_format::fixed, 4);
    parts << t(QStringLiteral("EcbRate")) + QStringLiteral(" : 1 EUR = ") + QString::fromLatin1(buf, int(res.ptr - buf)) +
                 QLatin1Char(' ') + *currency +
                 (rateDate ? QStringLiteral(" (") + phpDate(*rateDate, QStringLiteral("d/m/Y")) + QLatin1Char(')')
                           : QString());
    BoxStyle style;
    style.padding = pad(9, 5.25, 9, 5.25);
    style.fill = cInfo;
    style.radius = 9;
    return column({gap(7.5), box(text(parts.join(QStringLiteral(" · ")), st(9, Weight::regular, cMuted)), style)});
}

std::vector<FlowItem> LocalPdfRenderer::linesTables() const
{
    std::vector<std::vector<PdfLine>> groups(1);
    for (const PdfLine &l : m_model.lines) {
        if (l.kind == LineKind::pageBreak)
            groups.emplace_back();
        else if (!l.hidden)
            groups.back().push_back(l);
    }
    std::vector<FlowItem> out;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) {
            FlowItem brk;
            brk.kind = FlowItem::Kind::pageBreak;
            out.push_back(brk);
        }
        out.push_back(linesTable(groups[i]));
    }
    return out;
}

BlockPtr LocalPdfRenderer::cell(int columnIndex, BlockPtr child) const
{
    Q_UNUSED(columnIndex);
    return box(std::move(child), BoxStyle{pad(7.5, 6, 7.5, 6)});
}

FlowItem LocalPdfRenderer::linesTable(const std::vector<PdfLine> &lines) const
{
    static const std::array<const char *, 7> keys{"Reference", "Description", "Qty", "Price", "Tax", "Discount", "SubTotal"};
    const auto cells = [&](const std::array<BlockPtr, 7> &children, Qt::Alignment valign) {
        std::vector<RowItem> items;
        for (size_t i = 0; i < 7; ++i)
            items.push_back({cell(int(i), children[i]), kColumnWeights[i]});
        return row(items, valign);
    };
    std::array<BlockPtr, 7> head;
    for (size_t i = 0; i < 7; ++i) {
        const Qt::Alignment align = i < 2 ? Qt::AlignLeft : Qt::AlignRight;
        BoxStyle inner;
        inner.fixedHeight = 10.2;
        inner.childAlign = Qt::AlignVCenter;
        head[i] = box(text(t(QString::fromLatin1(keys[i])).toUpper(), st(8, Weight::semiBold, Qt::white, 0.8), align,
                           true),
                      inner);
    }
    BoxStyle headStyle;
    headStyle.fill = cHead;
    headStyle.radius = 7.5;
    headStyle.topCornersOnly = true;
    FlowItem table;
    table.kind = FlowItem::Kind::table;
    table.block = box(cells(head, Qt::AlignVCenter), headStyle);

    BoxStyle rowStyle;
    rowStyle.bottomRule = cRowRule;
    rowStyle.bottomRuleWidth = 0.75;
    for (const PdfLine &l : lines) {
        if (l.kind == LineKind::text) {
            BoxStyle band = rowStyle;
            band.padding = pad(7.5, 6, 7.5, 6);
            band.fill = cBand;
            table.rows.push_back(box(html(l.text.value_or(QString()), cText, 10, 0), band));
            continue;
        }
        std::vector<BlockPtr> desc{text(l.name, st(10, Weight::medium))};
        if (l.description) {
            desc.push_back(gap(0.75));
            desc.push_back(html(*l.description, cMuted, 9, 2));
        }
        const auto num = [&](const QString &v, const TextStyle &style) { return text(v, style, Qt::AlignRight, true); };
        const std::array<BlockPtr, 7> children{
            text(l.reference, st(9.5, Weight::regular, cMuted)),
            column(desc),
            num(trimNum(l.qty), st(10)),
            num(numFmt(l.price, QStringLiteral(" ")), st(10)),
            num(trimNum(l.taxRate) + QLatin1Char('%'), st(10, Weight::regular, cMuted)),
            l.discount > 0 ? num(trimNum(l.discount) + QLatin1Char('%'), st(10, Weight::regular, cMuted)) : gap(0),
            num(numFmt(l.subTotal(), QStringLiteral(" ")), st(10, Weight::semiBold))};
        table.rows.push_back(box(cells(children, Qt::AlignTop), rowStyle));
    }
    return table;
}

BlockPtr LocalPdfRenderer::totalsRow() const
{
    const auto amount = [&](double v) { return numFmt(v) + QLatin1Char(' ') + m_model.currency; };
    std::vector<BlockPtr> left;
    if (!m_model.payments.empty()) {
        left.push_back(gap(4.5));
        left.push_back(label(t(QStringLiteral("PaymentInfo"))));
        left.push_back(gap(3));
        const auto pcell = [&](BlockPtr b) { return box(std::move(b), BoxStyle{pad(6, 4.5, 6, 4.5)}); };
        const TextStyle headStyle = st(8, Weight::semiBold, cMuted, 0.8);
        BoxStyle headRule;
        headRule.bottomRule = cRule;
        headRule.bottomRuleWidth = 0.75;
        left.push_back(box(row({{pcell(text(t(QStringLiteral("Date")).toUpper(), headStyle)), 22},
                                {pcell(text(t(QStringLiteral("Reason")).toUpper(), headStyle)), 50},
                                {pcell(text(t(QStringLiteral("Paid")).toUpper(), headStyle, Qt::AlignRight)), 28}}),
                           headRule));
        BoxStyle rowRule = headRule;
        rowRule.bottomRule = cRowRule;
        for (const PdfPayment &p : m_model.payments) {
            std::vector<TextRun> reason{{p.method, st(9.5)}};
            if (p.reason && !p.reason->isEmpty())
                reason.push_back({QStringLiteral(" · ") + *p.reason, st(9.5, Weight::regular, cMuted)});
            if (p.otherNumber)
                reason.push_back({QStringLiteral(" (") + *p.otherNumber + QLatin1Char(')'), st(9.5, Weight::regular, cMuted)});
            left.push_back(box(row({{pcell(text(p.date ? phpDate(*p.date, m_model.dateFmt) : QString(), st(9.5))), 22},
                                    {pcell(runs(reason)), 50},
                                    {pcell(text(money(p.amount), st(9.5, Weight::semiBold), Qt::AlignRight)), 28}}),
                               rowRule));
        }
    }

    const auto line = [&](const QString &labelText, const QString &value, const QColor &valueColour, double top,
                          double px = 10, Weight labelWeight = Weight::regular, Weight valueWeight = Weight::semiBold,
                          const QColor &labelColour = cMuted) {
        return column({gap(top),
                       row({{text(labelText, st(px, labelWeight, labelColour)), 1},
                            {text(value, st(px, valueWeight, valueColour)), 0, -1, true}},
                           Qt::AlignVCenter),
                       gap(3)});
    };
    std::vector<BlockPtr> right;
    right.push_back(line(t(QStringLiteral("TotalBeforeTax")), amount(m_model.totalBeforeDiscount), cText, 3));
    if (m_model.hasDiscount) {
        right.push_back(line(t(QStringLiteral("TotalDiscount")), QStringLiteral("- ") + amount(m_model.totalDiscount),
                             cMuted, 3));
        right.push_back(line(t(QStringLiteral("TotalAfterDiscountWithoutTax")), amount(m_model.totalHt), cText, 3));
    }
    right.push_back(line(t(QStringLiteral("TaxOnDiscountedTotal")), amount(m_model.totalTax), cText, 3));
    right.push_back(gap(3));
    right.push_back(rule(0.75, cText));
    right.push_back(line(t(QStringLiteral("TotalDueWithTax")), amount(m_model.totalTtc), cAccent, 5.25, 13,
                         Weight::bold, Weight::bold, cText));
    if (m_model.isSale && !m_model.payments.empty()) {
        right.push_back(line(t(QStringLiteral("Paid")), QStringLiteral("- ") + money(m_model.paid), cMuted, 4.5));
        right.push_back(line(t(QStringLiteral("AmountDue")), amount(m_model.amountDue), cText, 3));
    }
    return row({{column(left), 55, -1, false, 15}, {column(right), 45}}, Qt::AlignTop);
}

std::optional<QString> LocalPdfRenderer::qrPayload() const
{
    if (!m_model.hasQrColumn)
        return std::nullopt;
    return epcPayload(m_model, readText(member(m_input.shop, "name")), m_model.slug);
}

BlockPtr LocalPdfRenderer::amountDueBox() const
{
    std::vector<BlockPtr> parts{label(t(QStringLiteral("AmountDue"))),
                                text(numFmt(m_model.amountDue) + QLatin1Char(' ') + m_model.currency,
                                     st(26, Weight::bold, cAccent), Qt::AlignLeft, true),
                                gap(4.5)};
    const QString nbsp2 = QString(2, QChar(0xA0));
    parts.push_back(runs({{t(QStringLiteral("DueDate")) + nbsp2, st(10.5, Weight::regular, cMuted)},
                          {docDate("due_date", "due_date_iso"), st(10.5, Weight::bold)}}));
    if (m_model.communication) {
        const QString stripped = stripPlus(*m_model.communication);
        if (!stripped.isEmpty())
            parts.push_back(runs({{t(QStringLiteral("SepaCommunication")) + QLatin1Char(' '),
                                   st(10.5, Weight::regular, cMuted)},
                                  {QStringLiteral("+++ ") + stripped + QStringLiteral(" +++"), st(10.5, Weight::bold)}}));
    }
    BoxStyle style;
    style.padding = pad(12, 9, 12, 9);
    style.fill = cInfo;
    style.radius = 12;
    return box(column(parts), style);
}

BlockPtr LocalPdfRenderer::bancontactCard(const QString &payload) const
{
    BoxStyle pill;
    pill.padding = pad(6, 3, 6, 3);
    pill.fill = QColor(Qt::white);
    pill.radius = 6;
    const BlockPtr pillBlock = box(text(QStringLiteral("Bancontact"), st(8, Weight::bold, cBancontact)), pill);
    const BlockPtr leftCol = column({row({{gap(0), 1}, {pillBlock, 0, -1, true}, {gap(0), 1}}), gap(4.5),
                                     text(t(QStringLiteral("PayWithBancontact")), st(14, Weight::bold, Qt::white),
                                          Qt::AlignHCenter)});
    BoxStyle qrBox;
    qrBox.padding = pad(3, 3, 3, 3);
    qrBox.fill = QColor(Qt::white);
    qrBox.radius = 7.5;
    qrBox.fixedHeight = 63;
    qrBox.fixedWidth = 72;
    const BlockPtr qr = box(modulesBlock(qrModules(payload), 57), qrBox);
    BoxStyle cardStyle;
    cardStyle.padding = pad(4.5, 4.5, 4.5, 4.5);
    cardStyle.fill = cBancontact;
    cardStyle.radius = 12;
    cardStyle.fixedHeight = 72;
    cardStyle.childAlign = Qt::AlignVCenter;
    return box(row({{leftCol, 1}, {qr, 0, 72}}, Qt::AlignVCenter), cardStyle);
}

std::vector<BlockPtr> LocalPdfRenderer::bankCards(bool compact, int perRow) const
{
    const QString &slug = m_model.slug;
    if (m_model.accounts.empty() || slug == QLatin1String("estimates") || slug == QLatin1String("purchases") ||
        slug == QLatin1String("credit-notes") || slug == QLatin1String("entry-notes"))
        return {};
    const bool several = m_model.accounts.size() >= 2;
    const auto card = [&](const PdfAccount &a) {
        const QColor colour = a.color.value_or(cAccent);
        const QString bank = a.bankName.trimmed().toUpper();
        const QString letter = bank.isEmpty() ? QStringLiteral("B") : bank.left(1);
        BoxStyle badge;
        badge.padding = pad(9, 0, 0, 0);
        badge.fixedWidth = 33;
        badge.childAlign = Qt::AlignVCenter;
        std::vector<RowItem> nameRow{{text(bank.isEmpty() ? t(QStringLiteral("Bank")).toUpper() : bank,
                                           st(10.5, Weight::bold, Qt::white, 0.3)),
                                      0, -1, true}};
        if (a.isDefault && several) {
            BoxStyle tag;
            tag.padding = pad(3.75, 0.75, 3.75, 0.75);
            tag.fill = QColor(Qt::white);
            tag.radius = 4.5;
            nameRow.push_back({gap(0), 0, 3});
            nameRow.push_back({box(text(QStringLiteral("QR"), st(7.5, Weight::bold, colour)), tag), 0, -1, true});
        }
        nameRow.push_back({gap(0), 1});
        const BlockPtr textCol = column(
            {row(nameRow, Qt::AlignVCenter),
             runs({{t(QStringLiteral("IBAN")) + QLatin1Char(' '), st(9.5, Weight::regular, cCardLabel)},
                   {groupBy(compactIban(a.iban), 4), st(9.5, Weight::bold, Qt::white)}},
                  Qt::AlignLeft, true),
             runs({{t(QStringLiteral("BIC")) + QLatin1Char(' '), st(9, Weight::regular, cCardLabel)},
                   {a.bic.trimmed().toUpper(), st(9, Weight::bold, Qt::white)}})});
        const double v = compact ? 3.75 : 5.25;
        BoxStyle cardStyle;
        cardStyle.fill = colour;
        cardStyle.radius = 9;
        return box(row({{box(text(letter, st(16, Weight::bold, Qt::white), Qt::AlignHCenter), badge), 0, 33},
                        {box(textCol, BoxStyle{pad(7.5, v, 9, v)}), 1}},
                       Qt::AlignVCenter),
                   cardStyle);
    };
    std::vector<BlockPtr> out;
    if (perRow == 1) {
        for (size_t i = 0; i < m_model.accounts.size(); ++i) {
            if (i > 0)
                out.push_back(gap(4.5));
            out.push_back(card(m_model.accounts[i]));
        }
        return out;
    }
    for (size_t i = 0; i < m_model.accounts.size(); i += 2) {
        out.push_back(gap(i == 0 ? 1.5 : 6));
        if (i + 1 < m_model.accounts.size())
            out.push_back(row({{card(m_model.accounts[i]), 1, -1, false, 6}, {card(m_model.accounts[i + 1]), 1}}));
        else
            out.push_back(row({{gap(0), 1}, {card(m_model.accounts[i]), 2}, {gap(0), 1}}));
    }
    return out;
}

std::vector<BlockPtr> LocalPdfRenderer::paymentSection() const
{
    std::vector<BlockPtr> out{gap(12)};
    const std::optional<QString> payload = qrPayload();
    const std::optional<BlockPtr> dueBox = m_model.payable ? std::optional<BlockPtr>(amountDueBox()) : std::nullopt;
    if (!m_model.hasQrColumn) {
        if (dueBox)
            out.push_back(*dueBox);
        if (!m_model.accounts.empty()) {
            out.push_back(gap(7.5));
            for (BlockPtr &b : bankCards(false, 2))
                out.push_back(b);
        }
        return out;
    }
    std::vector<BlockPtr> left;
    if (payload)
        left.push_back(bancontactCard(*payload));
    const std::vector<BlockPtr> cards = bankCards(true, 1);
    if (payload && !cards.empty())
        left.push_back(gap(6));
    left.insert(left.end(), cards.begin(), cards.end());
    out.push_back(row({{column(left), 1, -1, false, 6}, {dueBox ? *dueBox : gap(0), 1}}, Qt::AlignVCenter));
    return out;
}

std::optional<QString> LocalPdfRenderer::franchiseMention() const
{
    const Json &shop = m_input.shop;
    if (shopCountryCode(shop) == QStringLiteral("FR") || readInt(member(shop, "country_id")) == 70)
        return std::nullopt;
    if (const auto m = readText(member(shop, "vat_franchise_mention")))
        return m;
    const auto slug = member(shop, "vat_regime").is_object() ? readText(member(member(shop, "vat_regime"), "slug"))
                                                             : readText(member(shop, "vat_regime_slug"));
    static const std::vector<std::pair<const char *, const char *>> table{
        {"be-franchise-tva", "TVA non applicable, article 56bis du Code de la TVA"},
        {"fr-franchise-tva", "TVA non applicable, article 293 B du CGI"},
        {"lu-franchise-tva", "Regime de franchise pour les petites entreprises"},
        {"nl-kor", "Kleineondernemersregeling, btw niet van toepassing"},
        {"de-kleinunter", "Kleinunternehmer gemass Paragraph 19 UStG"}};
    if (slug)
        for (const auto &[key, mention] : table)
            if (*slug == QLatin1String(key))
                return QString::fromUtf8(mention);
    if (readFlag(member(shop, "is_vat_exempt")))
        return QStringLiteral("TVA non applicable");
    return std::nullopt;
}

QStringList LocalPdfRenderer::legalMentionLines() const
{
    const Json &shop = m_input.shop;
    if (shopCountryCode(shop) != QStringLiteral("FR") || !m_model.isSale || !m_model.customer)
        return {};
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    static const QRegularExpression ws(QStringLiteral("\\s"));
    static const QRegularExpression frVat(QStringLiteral("^FR[0-9A-Z]{2}(\\d{9})$"));
    const QString siret = rawText(member(shop, "siret")).value_or(QString()).remove(nonDigit);
    const QString shopVat = rawText(member(shop, "company_identification")).value_or(QString()).remove(ws).toUpper();
    std::optional<QString> siren;
    if (siret.size() >= 9)
        siren = siret.left(9);
    else if (const auto m = frVat.match(shopVat); m.hasMatch())
        siren = m.captured(1);
    std::optional<QString> legalForm;
    if (member(shop, "legal_form").is_object()) {
        legalForm = readText(member(member(shop, "legal_form"), "code"));
        if (!legalForm)
            legalForm = readText(member(member(shop, "legal_form"), "name"));
    } else {
        legalForm = readText(member(shop, "legal_form"));
    }
    QString capital = readText(member(shop, "share_capital")).value_or(QString());
    if (!capital.isEmpty() && !capital.contains(QStringLiteral("€")) && !capital.contains(QLatin1String("eur"), Qt::CaseInsensitive))
        capital += QStringLiteral(" €");
    const auto regime = member(shop, "vat_regime").is_object() ? readText(member(member(shop, "vat_regime"), "slug"))
                                                               : readText(member(shop, "vat_regime_slug"));
    const bool exempt = regime == QStringLiteral("fr-franchise-tva") || readFlag(member(shop, "is_vat_exempt"));
    std::optional<QString> customerSiren;
    if (m_model.customer->vatNumber)
        if (const auto m = frVat.match(QString(*m_model.customer->vatNumber).remove(ws).toUpper()); m.hasMatch())
            customerSiren = m.captured(1);
    static const std::vector<std::pair<const char *, const char *>> natures{
        {"goods", "Livraison de biens"},
        {"services", "Prestation de services"},
        {"mixed", "Livraison de biens et prestation de services"}};
    const auto natureOf = [&](const std::optional<QString> &v) -> std::optional<QString> {
        if (v)
            for (const auto &[k, n] : natures)
                if (*v == QLatin1String(k))
                    return QString::fromUtf8(n);
        return std::nullopt;
    };
    auto nature = natureOf(docValue("operation_type", false));
    if (!nature)
        nature = natureOf(readText(member(shop, "operation_nature")));

    QStringList lines;
    if (nature || customerSiren) {
        QStringList parts;
        if (nature)
            parts << QStringLiteral("Nature de l'opération : ") + *nature;
        if (customerSiren)
            parts << QStringLiteral("SIREN client : ") + groupBy(*customerSiren, 3);
        lines << parts.join(QStringLiteral(" · "));
    }
    const auto shopNature = readText(member(shop, "operation_nature"));
    if (!exempt && (shopNature == QStringLiteral("services") || shopNature == QStringLiteral("mixed")) &&
        !readFlag(member(shop, "vat_on_receipts")))
        lines << QStringLiteral("Option pour le paiement de la TVA d'après les débits.");
    if (exempt)
        lines << QStringLiteral("TVA non applicable, art. 293 B du CGI.");
    if (m_model.slug.contains(QLatin1String("invoice"))) {
        std::optional<QDate> due;
        if (const auto v = m_source.pick("due_date_iso"))
            due = parsePdfDate(*v, m_model.dateFmt);
        if (!due)
            if (const auto v = m_source.pick("due_date"))
                due = parsePdfDate(*v, m_model.dateFmt);
        const long long days = readInt(member(shop, "payment_due_days")).value_or(30);
        const auto rate = readDouble(member(shop, "late_penalty_rate"));
        const QString penalty = rate && *rate > 0
                                    ? trimNum(*rate).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" % par an")
                                    : QStringLiteral("trois fois le taux d'intérêt légal");
        const QString discount = readText(member(shop, "discount_terms")).value_or(QStringLiteral("néant"));
        lines << QStringLiteral("Conditions de règlement : paiement à ") + QString::number(days) + QStringLiteral(" jours") +
                     (due ? QStringLiteral(" (échéance le ") + phpDate(*due, QStringLiteral("d/m/Y")) + QLatin1Char(')')
                          : QString()) +
                     QStringLiteral(". Escompte pour paiement anticipé : ") + discount +
                     QStringLiteral(". En cas de retard de paiement, pénalités de retard au taux de ") + penalty +
                     QStringLiteral(", exigibles sans rappel, et indemnité forfaitaire de 40 € pour frais de "
                                    "recouvrement (art. L441-10 C. com.).");
    }
    QStringList identity;
    if (legalForm)
        identity << *legalForm + (capital.isEmpty() ? QString() : QStringLiteral(" au capital de ") + capital);
    else if (!capital.isEmpty())
        identity << QStringLiteral("Capital social : ") + capital;
    if (siren) {
        const auto rcs = readText(member(shop, "rcs_city"));
        identity << (rcs ? QStringLiteral("RCS ") + *rcs + QLatin1Char(' ') : QStringLiteral("SIREN ")) + groupBy(*siren, 3);
    }
    if (siret.size() == 14)
        identity << QStringLiteral("SIRET ") + groupBy(siret, 3);
    if (const auto ape = readText(member(shop, "ape_code")))
        identity << QStringLiteral("APE ") + ape->toUpper();
    if (const auto vat = readText(member(shop, "company_identification")))
        identity << QStringLiteral("TVA intracommunautaire ") + *vat;
    if (!identity.isEmpty())
        lines << identity.join(QStringLiteral(" · "));
    return lines;
}

std::vector<BlockPtr> LocalPdfRenderer::recipientNotes() const
{
    std::vector<BlockPtr> out;
    const auto mention = docValue("vat_exemption_mention", true);
    std::optional<long long> reason;
    if (const auto v = readInt(member(m_source.syncMeta(), "vat_reason_id")))
        reason = v;
    else if (const auto p = m_source.pick("vat_reason_id"))
        reason = readInt(*p);
    const auto taxIncluded = m_source.pick("tax_included");
    if (mention && (reason || (taxIncluded && taxIncluded->is_boolean() && !taxIncluded->get<bool>()))) {
        out.push_back(gap(7.5));
        out.push_back(text(*mention, st(11, Weight::bold)));
    }
    if (const auto notes = docValue("notes", true)) {
        out.push_back(gap(11.25));
        out.push_back(text(t(QStringLiteral("Notes")) + QStringLiteral(" :"), st(12, Weight::bold)));
        out.push_back(text(*notes, st(12)));
    }
    for (const char *key : {"special_note", "special_mention"})
        if (const auto v = m_source.pick(key); v && !v->is_object() && !v->is_array())
            if (const auto value = readText(*v)) {
                out.push_back(gap(7.5));
                out.push_back(text(*value, st(14, Weight::bold)));
            }
    if (const QStringList legal = legalMentionLines(); !legal.isEmpty()) {
        std::vector<BlockPtr> lines;
        for (const QString &l : legal) {
            // Labels in bold, the rest regular.
            std::vector<TextRun> parts;
            static const QRegularExpression labels(QStringLiteral("(Nature de l'opération :|SIREN client :|Conditions de règlement :)"));
            int last = 0;
            auto it = labels.globalMatch(l);
            while (it.hasNext()) {
                const auto m = it.next();
                if (m.capturedStart() > last)
                    parts.push_back({l.mid(last, m.capturedStart() - last), st(8.5, Weight::regular, QColor(QRgb(0x444444)))});
                parts.push_back({m.captured(0), st(8.5, Weight::bold, QColor(QRgb(0x444444)))});
                last = m.capturedEnd();
            }
            if (last < l.size())
                parts.push_back({l.mid(last), st(8.5, l.startsWith(QLatin1String("TVA non applicable, art.")) ? Weight::bold
                                                                                                           : Weight::regular,
                                                  QColor(QRgb(0x444444)))});
            lines.push_back(runs(parts));
        }
        out.push_back(gap(9));
        out.push_back(column(lines));
    }
    if (const auto franchise = franchiseMention()) {
        out.push_back(gap(6));
        out.push_back(text(*franchise, st(9, Weight::semiBold, QColor(QRgb(0x334155)))));
    }
    return out;
}

QString LocalPdfRenderer::footerExtra() const
{
    if (!m_model.setting)
        return QString();
    QString text = readText(member(*m_model.setting, "footer_content")).value_or(QString());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = l.trimmed();
    text = lines.join(QLatin1Char('\n'));
    static const QRegularExpression many(QStringLiteral("\n{3,}"));
    text.replace(many, QStringLiteral("\n\n"));
    text = text.trimmed();
    if (text.isEmpty())
        return text;
    const Json &shop = m_input.shop;
    const auto sv = [&](const char *k) { return readText(member(shop, k)).value_or(QString()); };
    const QString vat = sv("company_identification");
    static const QRegularExpression nonDigit(QStringLiteral("\\D"));
    const QString digits = QString(vat).remove(nonDigit);
    static const QRegularExpression edges(QStringLiteral("^[\\s,]+|[\\s,]+$"));
    QString address = sv("address") + QStringLiteral(", ") + sv("postcode") + QLatin1Char(' ') + sv("city");
    address.remove(edges);
    const auto &acc = m_model.defaultAccount;
    const std::vector<std::pair<const char *, QString>> values{
        {"shop_name", sv("name")},
        {"company", readText(member(shop, "company")).value_or(sv("name"))},
        {"iban", acc ? groupBy(compactIban(acc->iban), 4) : QString()},
        {"bic", acc ? acc->bic : QString()},
        {"bank_name", acc ? acc->bankName : QString()},
        {"account_holder", sv("name")},
        {"email", sv("email")},
        {"phone", sv("phone")},
        {"mobile", sv("mobile")},
        {"website", sv("website")},
        {"vat", vat},
        {"tva", vat},
        {"siret", sv("siret")},
        {"capital", sv("share_capital")},
        {"address", address},
        {"enterprise_number",
         digits.size() == 10 ? digits.left(4) + QLatin1Char('.') + digits.mid(4, 3) + QLatin1Char('.') + digits.mid(7) : vat},
        {"document_number", m_source.str("document_number").value_or(QString())},
        {"communication", m_model.communication ? stripPlus(*m_model.communication) : QString()}};
    for (const auto &[key, value] : values) {
        const QString k = QString::fromLatin1(key);
        text.replace(QStringLiteral("{{") + k + QStringLiteral("}}"), value);
        text.replace(QLatin1Char('{') + k + QLatin1Char('}'), value);
    }
    return text;
}

double LocalPdfRenderer::footerHeight() const
{
    int lines = 0;
    if (m_model.isSale) {
        const QString extra = footerExtra();
        if (!extra.isEmpty())
            for (const QString &l : extra.split(QLatin1Char('\n')))
                lines += std::max(1, int(std::ceil(double(l.size()) / 140.0)));
    }
    return 4.5 + (m_model.isSale ? 18 : 0) + lines * 5.625 * 1.45 + 2.25 + 8.4 + 3;
}

QString LocalPdfRenderer::deviceMention() const
{
    const QDateTime local = m_input.dataDate.toLocalTime();
    return t(QStringLiteral("Generated"))
        .replace(QStringLiteral("{date}"), local.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

BlockPtr LocalPdfRenderer::footer(int pageIndex, int pageCount, double height) const
{
    std::vector<BlockPtr> content;
    const Json &shop = m_input.shop;
    const bool last = pageIndex + 1 == pageCount;
    if (last && m_model.isSale) {
        content.push_back(rule(0.75, cRule));
        content.push_back(gap(4.5));
        std::vector<TextRun> identity{{shopText(shop, "name"), st(8, Weight::semiBold, cText)}};
        const auto addPart = [&](const QString &part) {
            identity.push_back({QStringLiteral("  ·  "), st(8, Weight::regular, cLight)});
            identity.push_back({part, st(8, Weight::regular, cMuted)});
        };
        if (const auto ident = readText(member(shop, "company_identification")))
            addPart(*ident);
        if (const auto &acc = m_model.defaultAccount; acc && !acc->iban.isEmpty()) {
            addPart((acc->bankName.trimmed().toUpper() + QLatin1Char(' ') + groupBy(compactIban(acc->iban), 4)).trimmed());
            if (!acc->bic.isEmpty())
                addPart(QStringLiteral("BIC ") + acc->bic.trimmed().toUpper());
        }
        for (const char *k : {"email", "phone", "website"})
            if (const auto v = readText(member(shop, k)))
                addPart(*v);
        content.push_back(runs(identity, Qt::AlignHCenter));
        if (const QString extra = footerExtra(); !extra.isEmpty()) {
            content.push_back(gap(2.25));
            content.push_back(text(extra, st(7.5, Weight::regular, cMuted), Qt::AlignHCenter));
        }
    }
    QString device = deviceMention();
    if (m_input.provisional)
        device += QStringLiteral("  ·  ") + t(QStringLiteral("ProvisionalBanner"));
    if (pageCount >= 2)
        device += QStringLiteral("  ·  ") + t(QStringLiteral("Page")) + QLatin1Char(' ') + QString::number(pageIndex + 1) +
                  QLatin1Char('/') + QString::number(pageCount);
    content.push_back(gap(2.25));
    content.push_back(text(device, st(6.5, Weight::regular, cLight), Qt::AlignHCenter));
    BoxStyle style;
    style.fixedHeight = height;
    style.childAlign = Qt::AlignBottom;
    return box(column(content), style);
}

BlockPtr LocalPdfRenderer::provisionalBanner() const
{
    BoxStyle style;
    style.padding = pad(9, 4.5, 9, 4.5);
    style.fill = cBannerFill;
    style.radius = 6;
    return column({box(text(t(QStringLiteral("ProvisionalBanner")), st(10, Weight::bold, cBannerText, 0.8), Qt::AlignHCenter),
                       style),
                   gap(7.5)});
}

BlockPtr LocalPdfRenderer::watermark(QSizeF page) const
{
    TextStyle style = st(0, Weight::bold, cWatermark);
    style.pt = 84;
    return rotatedText(m_writer.get(), {s(t(QStringLiteral("Watermark"))), style}, 36, page.width(), page.height());
}

} // namespace pv::localpdf
