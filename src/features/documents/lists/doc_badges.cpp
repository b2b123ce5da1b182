#include "features/documents/lists/doc_badges.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/documents/document_summary.h"
#include "features/common/documents/doc_formats.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/marks/card_brand_marks.h"
#include "ui/components/motion.h"
#include "ui/views/layout/flow_layout.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pv::documents {

namespace {

constexpr QRgb kNcRed = 0xFFBE123C;

PvIconData fa(const char *name, const char *style = "solid")
{
    return FaIcons::byName(QString::fromLatin1(name), QString::fromLatin1(style)).value_or(FaIcons::kDefault);
}

QColor argb(QRgb value) { return QColor::fromRgba(value); }

// A raw value's text form, none when absent or empty.
std::optional<QString> rawText(const DocumentSummary &row, std::string_view key)
{
    return asTextOrNull(field(row.raw.get(), key));
}

QString dateLine(const std::optional<QDateTime> &when) { return fmtDateTime(when); }

} // namespace

QString docCreditNoteShort() { return pv::tr(QStringLiteral("NC")); }

DocBadgeInfo docCreditNoteBadge()
{
    DocBadgeInfo b;
    b.glyph = DocBadgeInfo::Glyph::text;
    b.glyphText = docCreditNoteShort();
    b.color = argb(kNcRed);
    b.label = pv::tr(QStringLiteral("Note de crédit"));
    return b;
}

bool docIsCreditNote(const DocumentSummary &row, qint64 listTypeId)
{
    if (listTypeId == 5)
        return false;
    const Json &raw = row.raw.get();
    if (asBool(field(raw, "is_credit_note")) || asBool(field(raw, "credit_note_flag")))
        return true;
    const Json &kind = firstOf(raw, {"document_kind", "purchase_kind", "nature"});
    const QString kindText = asText(kind).toLower();
    if (kindText == u"credit_note" || kindText == u"creditnote" || kindText == u"nc")
        return true;
    if (asText(firstOf(raw, {"invoice_type_code", "peppol_type_code"})) == u"381")
        return true;
    if (asText(firstOf(raw, {"peppol_document_type", "ubl_type"})).toLower().contains(u"credit"))
        return true;
    return listTypeId == 7 && row.total < -0.004;
}

QString PeppolStatusStyle::labelOf(const QString &state)
{
    static const QHash<QString, const char *> labels{
        {QStringLiteral("draft"), "Brouillon"},       {QStringLiteral("new"), "Reçu"},
        {QStringLiteral("scheduled"), "Envoi programmé"}, {QStringLiteral("delivered"), "Délivré"},
        {QStringLiteral("registered"), "Enregistré"}, {QStringLiteral("accepted"), "Accepté"},
        {QStringLiteral("annotated"), "Annoté"},      {QStringLiteral("allegedly_paid"), "Paiement annoncé"},
        {QStringLiteral("paid"), "Payé"},             {QStringLiteral("billed"), "Comptabilisé"},
        {QStringLiteral("closed"), "Clôturé"},        {QStringLiteral("refused"), "Refusé"},
        {QStringLiteral("error"), "Erreur"},          {QStringLiteral("cancelled"), "Annulé"},
        {QStringLiteral("annulled"), "Annulé"}};
    const auto it = labels.constFind(state);
    return pv::tr(QString::fromUtf8(it == labels.constEnd() ? "Envoyé" : *it));
}

QColor PeppolStatusStyle::colorOf(const QString &state)
{
    static const QHash<QString, QRgb> colors{
        {QStringLiteral("scheduled"), 0xFFF59E0B}, {QStringLiteral("registered"), 0xFF10B981},
        {QStringLiteral("accepted"), 0xFF10B981},  {QStringLiteral("paid"), 0xFF16A34A},
        {QStringLiteral("closed"), 0xFF374151},    {QStringLiteral("refused"), 0xFFEF4444},
        {QStringLiteral("error"), 0xFFDC2626},     {QStringLiteral("cancelled"), 0xFF9CA3AF},
        {QStringLiteral("annulled"), 0xFF9CA3AF}};
    return argb(colors.value(state, 0xFF4F46E5));
}

std::optional<PeppolStatusStyle> PeppolStatusStyle::ofSummary(const DocumentSummary &row)
{
    if (!row.peppol.enabled && !row.peppolInvoiceId && !row.peppol.peppolDocumentId && !row.activity.peppolSent)
        return std::nullopt;
    const QString state = row.peppol.state.value_or(QString()).toLower();
    return PeppolStatusStyle{colorOf(state), labelOf(state)};
}

QList<DocBadgeInfo> docSendingBadges(const DocumentSummary &row)
{
    QList<DocBadgeInfo> out;
    const DocumentActivity &a = row.activity;
    if (a.emailSent) {
        const bool opened = a.emailOpened || a.lastEmailOpenedAt.has_value();
        const qint64 n = a.emailSentCount >= 1 ? a.emailSentCount : a.emailCount >= 1 ? a.emailCount : 1;
        DocBadgeInfo b;
        if (opened) {
            b.icon = fa("envelope-open", "regular");
            b.color = argb(0xFF22C55E);
        } else if (a.emailDelivered) {
            b.icon = fa("envelope-circle-check");
            b.color = argb(0xFF3B82F6);
        } else {
            b.icon = fa("envelope", "regular");
            b.color = argb(0xFF60A5FA);
        }
        b.label = n == 1 ? pv::tr(QStringLiteral("E-mail envoyé"))
                         : pv::tr(QStringLiteral("{n} e-mails envoyés"), {{"n", n}});
        if (a.lastEmailSentAt)
            b.lines << pv::tr(QStringLiteral("Envoyé le {date}"), {{"date", dateLine(a.lastEmailSentAt)}});
        if (opened)
            b.lines << (a.lastEmailOpenedAt
                            ? pv::tr(QStringLiteral("Ouvert le {date}"), {{"date", dateLine(a.lastEmailOpenedAt)}})
                            : pv::tr(QStringLiteral("Ouvert")));
        out << b;
    }
    if (a.reminderCount > 0) {
        DocBadgeInfo b;
        b.icon = fa("bell", "regular");
        b.color = argb(0xFFF97316);
        b.label = a.reminderCount == 1 ? pv::tr(QStringLiteral("1 rappel envoyé"))
                                       : pv::tr(QStringLiteral("{n} rappels envoyés"), {{"n", a.reminderCount}});
        if (a.lastReminderAt)
            b.lines << pv::tr(QStringLiteral("Dernier rappel : {date}"), {{"date", dateLine(a.lastReminderAt)}});
        b.count = int(a.reminderCount);
        out << b;
    }
    if (const std::optional<PeppolStatusStyle> style = PeppolStatusStyle::ofSummary(row)) {
        DocBadgeInfo b;
        b.glyph = DocBadgeInfo::Glyph::peppol;
        b.color = style->color;
        b.label = QStringLiteral("Peppol · ") + style->label;
        out << b;
    }
    return out;
}

QString docBadgeWhen(const QString &text)
{
    QDateTime when = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return when.isValid() ? fmtDateTime(when.toLocalTime()) : text;
}

std::optional<DocBadgeInfo> docAccountingBadge(const DocumentSummary &row)
{
    const std::optional<QString> booked = rawText(row, "tarvimo_booked_at");
    const std::optional<QString> bookedRef = rawText(row, "tarvimo_booked_ref");
    const std::optional<QString> synced = rawText(row, "winauditor_synced_at");
    const std::optional<QString> auditorRef = rawText(row, "winauditor_ref");
    const std::optional<QString> sent = rawText(row, "accountant_sent_at");
    const QString software = rawText(row, "accountant_software").value_or(QStringLiteral("WinAuditor"));
    const bool submitted = row.submittedToFiduciary;
    if (!booked && !synced && !auditorRef && !sent && !submitted)
        return std::nullopt;
    const bool accounted = booked || synced;
    const QString dot = QStringLiteral(" · ");
    QStringList lines;
    if (synced) {
        QString line = software == u"WinAuditor"
                           ? pv::tr(QStringLiteral("Imputation synchronisée avec WinAuditor (compte du comptable)"))
                           : pv::tr(QStringLiteral("Écriture comptabilisée chez le comptable")) + dot + software;
        if (auditorRef)
            line += dot + *auditorRef;
        lines << line + dot + docBadgeWhen(*synced);
    } else if (auditorRef) {
        lines << pv::tr(QStringLiteral("Reconnu dans le dossier WinAuditor du comptable")) + dot +
                     pv::tr(QStringLiteral("Pièce comptable")) + QLatin1Char(' ') + *auditorRef;
    }
    if (booked) {
        QString line = pv::tr(QStringLiteral("Comptabilisé par votre comptable (TarVimo)"));
        if (bookedRef)
            line += dot + *bookedRef;
        lines << line + dot + docBadgeWhen(*booked);
    }
    if (sent)
        lines << pv::tr(QStringLiteral("Envoyé au comptable")) + dot + software + dot + docBadgeWhen(*sent);
    if (submitted && !sent && !accounted)
        lines << pv::tr(QStringLiteral("Transmis au comptable"));
    DocBadgeInfo b;
    if (accounted) {
        b.icon = fa("circle-check");
        b.color = argb(0xFF059669);
        b.label = pv::tr(QStringLiteral("Comptabilisé"));
    } else {
        b.icon = fa("paper-plane", "regular");
        b.color = argb(0xFF0284C7);
        b.label = pv::tr(QStringLiteral("Envoyé au comptable"));
    }
    b.lines = lines;
    return b;
}

QString docBadgeTooltip(const DocBadgeInfo &info)
{
    QString html = QStringLiteral("<b>") + info.label.toHtmlEscaped() + QStringLiteral("</b>");
    for (const QString &line : info.lines) {
        if (!line.trimmed().isEmpty())
            html += QStringLiteral("<br>") + line.toHtmlEscaped();
    }
    return html;
}

// ---- The badge view ------------------------------------------------------------

DocBadge::DocBadge(DocBadgeInfo info, QWidget *parent) : QWidget(parent), _info(std::move(info))
{
    setObjectName(QStringLiteral("docBadge"));
    setToolTip(docBadgeTooltip(_info));
    setAccessibleName(_info.label);
    if (_info.onTap)
        setCursor(Qt::PointingHandCursor);
    if (_info.glyph == DocBadgeInfo::Glyph::peppol) {
        auto *mark = new PvPeppolIcon(11, _info.color, this);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setGeometry(2, 6, 12, 12);
    }
    setFixedSize(sizeHint());
}

QSize DocBadge::sizeHint() const
{
    const bool counter = _info.count && *_info.count >= 2;
    int glyphWidth = 16;
    if (_info.glyph == DocBadgeInfo::Glyph::text)
        glyphWidth = std::max(16, int(QFontMetricsF(PvText::sans(8, {}, {.weight = 800}).font())
                                          .horizontalAdvance(_info.glyphText)) + 4);
    // Room above and beyond the box for the counter.
    return QSize(glyphWidth + (counter ? 9 : 6), 16 + 4 + 4);
}

qreal DocBadge::glyphOpacity() const
{
    if (!_pulse)
        return 1.0;
    static const QEasingCurve curve(QEasingCurve::InOutCubic);
    return 1.0 - 0.65 * curve.valueForProgress(_pulse->value());
}

void DocBadge::showEvent(QShowEvent *)
{
    if (!_info.pulse || _pulse || PvMotion::reduced())
        return;
    _pulse = new PvAnimation(800, this);
    connect(_pulse, &PvAnimation::valueChanged, this, [this] { update(); });
    connect(_pulse, &PvAnimation::finished, this, [this] {
        if (_pulse->value() >= 1)
            _pulse->reverse();
        else
            _pulse->forward();
    });
    _pulse->forward();
}

void DocBadge::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(glyphOpacity());
    const bool counter = _info.count && *_info.count >= 2;
    const qreal boxWidth = width() - (counter ? 9 : 6);
    const QRectF box(0, 4, boxWidth, 16);
    if (_info.glyph == DocBadgeInfo::Glyph::icon) {
        pvPaintIcon(p, box, _info.icon, 11, _info.color);
    } else if (_info.glyph == DocBadgeInfo::Glyph::text) {
        const QRectF chip(box.left(), box.center().y() - 6.5, box.width(), 13);
        QColor fill = _info.color;
        fill.setAlphaF(theme.isDark ? 0.22f : 0.12f);
        QPainterPath path;
        path.addRoundedRect(chip, 3, 3);
        p.fillPath(path, fill);
        p.setFont(PvText::sans(8, {}, {.weight = 800}).font());
        p.setPen(_info.color);
        p.drawText(chip, Qt::AlignCenter, _info.glyphText);
    }
    if (counter) {
        QFont font = PvText::sans(7, {}, {.weight = 700}).font();
        const QString text = QString::number(*_info.count);
        const qreal w = std::max<qreal>(11, QFontMetricsF(font).horizontalAdvance(text) + 5);
        const QRectF pill(box.right() + 5 - w, box.top() - 4, w, 11);
        p.setPen(QPen(theme.surface, 1));
        p.setBrush(_info.color);
        p.drawRoundedRect(pill, 6, 6);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, text);
    }
}

void DocBadge::mouseReleaseEvent(QMouseEvent *event)
{
    if (_info.onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        const std::function<void()> tap = _info.onTap; // the tap may rebuild the row
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

DocBadgesRow::DocBadgesRow(QList<QWidget *> badges, const QString &leading, QWidget *parent) : QWidget(parent)
{
    _empty = badges.isEmpty() && leading.isEmpty();
    auto *flow = new PvFlowLayout(this, 0, 3);
    flow->setContentsMargins(0, 0, 0, 0);
    if (!leading.isEmpty()) {
        auto *lead = new PvLabel(leading, [](const PvTheme &t) { return PvText::xxs(t.textFaint); });
        lead->setContentsMargins(0, 0, 6, 0);
        flow->addWidget(lead);
    }
    for (QWidget *badge : badges)
        flow->addWidget(badge);
    if (_empty)
        hide();
}

} // namespace pv::documents
