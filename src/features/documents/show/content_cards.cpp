#include "features/documents/show/content_cards.h"

#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/models/documents/document_detail.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/show/show_icons.h"
#include "features/documents/show/show_style.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace pv::documents {

namespace {

QWidget *contentColumn(QVBoxLayout *&layout)
{
    auto *w = new QWidget;
    layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PvSpace::s2);
    return w;
}

QWidget *faintText(const QString &french, bool italic = false)
{
    return PvLabel::translated(french, [italic](const PvTheme &t) {
        PvTextStyle style = PvText::sm(t.textFaint);
        style.italic = italic;
        return style;
    });
}

} // namespace

QString plainNumberText(double value)
{
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return decimalText(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

double lineNet(const DocumentLine &line)
{
    const double gross = DocumentLine::round2(line.quantity) * line.unitPrice;
    const double p = std::clamp(line.discount, 0.0, 100.0);
    const double discount = p == 0 ? 0 : DocumentLine::round2(p * gross / 100.0);
    return DocumentLine::round2(gross - discount);
}

QList<ActivityEvent> activityEvents(const DocumentDetail &detail, const DocumentTypeMeta &type)
{
    QList<ActivityEvent> events;
    if (detail.date)
        events.append({detail.date, si::kFile, QColor::fromRgba(0xFF6366F1),
                       type.singular() + QLatin1Char(' ') + pv::tr(QString::fromUtf8("émis")), detail.documentNumber});
    if (detail.emailLogs.is_array()) {
        for (const Json &entry : detail.emailLogs) {
            if (!entry.is_object())
                continue;
            const bool opened = !field(entry, "opened_at").is_null() || asText(field(entry, "status")) == u"opened";
            const QString to = asText(firstOf(entry, {"recipient", "to", "email"}));
            events.append({asDateTime(firstOf(entry, {"sent_at", "created_at", "date"})),
                           opened ? si::kEnvelopeOpen : si::kEnvelope, QColor::fromRgba(0xFF3B82F6),
                           pv::tr(opened ? QStringLiteral("E-mail ouvert") : QString::fromUtf8("E-mail envoyé")), to});
        }
    }
    for (const Transaction &t : detail.transactions)
        events.append({t.date, si::kCheckCircle, show_style::settled(), pv::tr(QString::fromUtf8("Paiement reçu")),
                       fmtMoney(t.amount)});
    const QString state = detail.peppol.state.value_or(QString());
    if (detail.peppolInvoiceId || !state.isEmpty())
        events.append({std::nullopt, si::kNetwork, QColor::fromRgba(0xFF4F46E5), QStringLiteral("Peppol"),
                       state.isEmpty() ? pv::tr(QString::fromUtf8("Envoyé via Peppol")) : state});
    // Undated events count as the far future, so they come first.
    const QDateTime far(QDate(9999, 1, 1), QTime(0, 0));
    std::stable_sort(events.begin(), events.end(), [&far](const ActivityEvent &a, const ActivityEvent &b) {
        return a.at.value_or(far) > b.at.value_or(far);
    });
    if (events.size() > 8)
        events.resize(8);
    return events;
}

int reminderCount(const DocumentDetail &detail)
{
    const Json &raw = detail.raw.get();
    const Json &value = firstOf(raw, {"reminder_count", "reminders_count"});
    return value.is_number() ? int(asInt(value)) : 0;
}

std::optional<QString> internalNote(const DocumentDetail &detail)
{
    const Json &raw = detail.raw.get();
    Json value = firstOf(raw, {"internal_note", "internal_notes"});
    if (value.is_null()) {
        const Json &badges = field(raw, "badges");
        if (badges.is_object())
            value = field(badges, "internal_note");
    }
    const QString text = asText(value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QWidget *makeLinesCard(const DocumentDetail &detail, CardMemory memory)
{
    QVBoxLayout *rows = nullptr;
    QWidget *body = contentColumn(rows);
    if (detail.lines.isEmpty())
        rows->addWidget(faintText(QStringLiteral("Aucune ligne")));
    for (const DocumentLine &line : detail.lines) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("lineRow"));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        const QString name = !line.productName.isEmpty() ? line.productName : line.description.value_or(QString());
        texts->addWidget(new PvLabel(name, [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 2));
        texts->addWidget(new PvLabel(plainNumberText(line.quantity) + QString::fromUtf8(" × ") + fmtMoney(line.unitPrice)
                                         + QString::fromUtf8(" · TVA ") + plainNumberText(line.taxRate)
                                         + QStringLiteral(" %"),
                                     [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
        h->addLayout(texts, 1);
        h->addWidget(new PvLabel(fmtMoney(lineNet(line)), [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
        rows->addWidget(row);
    }
    ShowCardOptions options;
    options.title = QStringLiteral("Lignes");
    options.icon = si::kList;
    options.badge = QString::number(detail.lines.size());
    options.initiallyOpen = false;
    options.openStates = std::move(memory);
    auto *card = new ShowCard(body, options);
    card->setObjectName(QStringLiteral("linesCard"));
    return card;
}

QWidget *makeNotesCard(const DocumentDetail &detail, CardMemory memory)
{
    QVBoxLayout *rows = nullptr;
    QWidget *body = contentColumn(rows);
    const QString note = detail.notes.value_or(QString()).trimmed();
    const std::optional<QString> internal = internalNote(detail);
    if (note.isEmpty() && !internal)
        rows->addWidget(faintText(QStringLiteral("Aucune note"), true));
    if (!note.isEmpty()) {
        auto *text = new PvLabel(note, [](const PvTheme &t) { return PvText::sm(t.text); }, 0);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addWidget(text);
    }
    if (internal) {
        auto *head = new QHBoxLayout;
        head->setSpacing(PvSpace::s1);
        head->addWidget(new PvIcon(si::kLock, 12, PvTheme::of(body).textMuted));
        head->addWidget(new PvLabel(pv::tr(QStringLiteral("Note interne")).toUpper(),
                                    [](const PvTheme &t) { return PvText::xs(t.textMuted, 600); }), 1);
        rows->addLayout(head);
        auto *text = new PvLabel(*internal, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 0);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setObjectName(QStringLiteral("internalNote"));
        rows->addWidget(text);
    }
    ShowCardOptions options;
    options.title = QStringLiteral("Notes");
    options.icon = si::kNote;
    options.initiallyOpen = !note.isEmpty() || internal.has_value();
    options.openStates = std::move(memory);
    auto *card = new ShowCard(body, options);
    card->setObjectName(QStringLiteral("notesCard"));
    return card;
}

QWidget *makeActivityCard(const DocumentDetail &detail, const DocumentTypeMeta &type, CardMemory memory)
{
    QVBoxLayout *rows = nullptr;
    QWidget *body = contentColumn(rows);
    const QList<ActivityEvent> events = activityEvents(detail, type);
    if (events.isEmpty())
        rows->addWidget(faintText(QStringLiteral("Aucune activité")));
    for (const ActivityEvent &event : events) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("activityRow"));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(PvSpace::s3);
        h->addWidget(new PvIcon(event.icon, 14, event.colour), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new PvLabel(event.title, [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
        QStringList second;
        if (event.at)
            second << fmtDate(event.at);
        if (!event.detail.isEmpty())
            second << event.detail;
        texts->addWidget(new PvLabel(second.join(QString::fromUtf8(" · ")),
                                     [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
        h->addLayout(texts, 1);
        rows->addWidget(row);
    }
    ShowCardOptions options;
    options.title = QString::fromUtf8("Activité");
    options.icon = si::kHistory;
    if (const int n = reminderCount(detail); n >= 1)
        options.badge = pv::tr(QStringLiteral("{n} relance(s)"), {{QStringLiteral("n"), n}});
    options.openStates = std::move(memory);
    auto *card = new ShowCard(body, options);
    card->setObjectName(QStringLiteral("activityCard"));
    return card;
}

} // namespace pv::documents
