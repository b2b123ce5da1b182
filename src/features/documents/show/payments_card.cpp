#include "features/documents/show/payments_card.h"
#include "features/documents/show/show_icons.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/documents/document_detail.h"
#include "features/common/documents/doc_formats.h"
#include "features/common/documents/doc_status_display.h"
#include "features/common/documents/payment_look.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/ledger/quick_mark_paid.h"
#include "features/documents/show/revert_dialog.h"
#include "features/documents/show/show_card.h"
#include "features/documents/show/show_style.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {


// A thin rounded bar filled to `share` in `tone`.
class ProgressBar : public QWidget
{
public:
    ProgressBar(double share, QColor tone) : _share(share), _tone(tone) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const qreal r = height() / 2.0;
        p.setBrush(PvTheme::of(this).border);
        p.drawRoundedRect(rect(), r, r);
        if (_share > 0) {
            QRectF filled = rect();
            filled.setWidth(width() * _share);
            p.setBrush(_tone);
            p.drawRoundedRect(filled, r, r);
        }
    }

private:
    double _share;
    QColor _tone;
};

QWidget *miniStat(const QString &frenchLabel, const QString &value, const QColor &colour)
{
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("miniStat"));
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setStyleSheet(QStringLiteral("#miniStat { background: %1; border-radius: %2px; }")
                            .arg(show_style::tint(colour, PvTheme::of(tile)).name(QColor::HexArgb))
                            .arg(show_style::kTileRadius));
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    column->setSpacing(PvSpace::s0_5);
    auto *label = PvLabel::translated(frenchLabel, [colour](const PvTheme &) { return PvText::upper(colour, 10); });
    column->addWidget(label);
    column->addWidget(new PvLabel(value, [colour](const PvTheme &) { return PvText::base(colour, 700); }));
    return tile;
}

QWidget *paymentRow(QWidget *context, const Transaction &t, const DocumentDetail &detail, bool last,
                    std::function<void()> onChanged)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("paymentRow"));
    if (!last) {
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#paymentRow { border-bottom: 1px solid %1; }")
                               .arg(PvTheme::of(context).divider.name(QColor::HexArgb)));
    }
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, PvSpace::s2, 0, PvSpace::s2);
    line->setSpacing(PvSpace::s3);
    const bool completed = t.status.value_or(QStringLiteral("completed")) == u"completed";
    const QString slug = t.paymentType ? t.paymentType->slug : QString();
    const QColor colour = paymentTypeColor(slug);
    const PvIconGlyph glyph = paymentTypeIcon(slug);
    const PvIconData icon = t.bankAccountId ? si::kBank
                                            : PvIconData{glyph.codePoint, glyph.style == PvIconGlyph::Style::Regular
                                                                              ? PvIconData::Font::faRegular
                                                                              : PvIconData::Font::faSolid};
    line->addWidget(new PvIcon(icon, 16, colour));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    const QString title = t.bankName && !t.bankName->isEmpty()                     ? *t.bankName
                          : t.paymentType && !t.paymentType->name.isEmpty() ? t.paymentType->name
                                                                                   : pv::tr(QStringLiteral("Paiement"));
    texts->addWidget(new PvLabel(title, [](const PvTheme &th) { return PvText::sm(th.text, 600); }));
    QStringList parts{fmtDate(t.date)};
    if (!completed)
        parts << pv::tr(QStringLiteral("En attente"));
    if (t.source.value_or(QString()) == u"bank_sync" || t.bankTransactionId)
        parts << QStringLiteral("Bank Sync");
    if (t.ibanLast4 && !t.ibanLast4->isEmpty())
        parts << QString::fromUtf8("•••• ") + *t.ibanLast4;
    texts->addWidget(new PvLabel(parts.join(QString::fromUtf8(" · ")), [completed](const PvTheme &th) {
        return PvText::xs(completed ? th.textMuted : show_style::due());
    }));
    line->addLayout(texts, 1);
    const double amount = t.amount;
    line->addWidget(new PvLabel(fmtMoney(amount), [amount](const PvTheme &th) {
        return PvText::sm(amount < 0 ? show_style::danger(th) : th.text, 700);
    }));
    if (!t.documentId || *t.documentId == detail.id) {
        const QString label = t.bankTransactionId ? QStringLiteral("Annuler la liaison")
                                                  : QStringLiteral("Annuler le paiement");
        DocumentHistoryRevert revert;
        revert.type = QStringLiteral("payment");
        revert.id = t.id;
        revert.label = label;
        QPointer<QWidget> alive(context);
        const QString amountText = fmtMoney(amount);
        auto *undo = new PvIconButton(si::kUndo, [alive, revert, amountText, onChanged] {
            if (alive)
                detach([](QPointer<QWidget> page, QString text, DocumentHistoryRevert r,
                          std::function<void()> done) -> QCoro::Task<void> {
                    auto dialog = confirmRevertPayment(page, text, r);
                    if (co_await std::move(dialog) && page && done)
                        done();
                }(alive, amountText, revert, onChanged),
                       QStringLiteral("payment revert"));
        }, {.size = 30, .tooltip = label, .color = show_style::danger(PvTheme::of(context))});
        undo->setObjectName(QStringLiteral("paymentRevert"));
        line->addWidget(undo);
    }
    return row;
}

} // namespace

PaymentFigures PaymentFigures::of(const DocumentDetail &detail, const DocumentActionTarget &target, QDate today)
{
    PaymentFigures f;
    const DocumentTotals &t = detail.totals;
    f.overdue = statusOfDetail(detail).isOverdue();
    f.settled = t.remaining <= 0.009 && t.total > 0;
    f.progress = std::abs(t.total) >= 0.009 ? std::clamp(t.totalPaid / t.total, 0.0, 1.0) : 0.0;
    f.payable = target.acceptsPayments() && target.remaining > 0.009 && !target.isCancelled();
    if (detail.dueDate && detail.dueDate->isValid() && !f.settled) {
        const qint64 days = today.daysTo(detail.dueDate->toLocalTime().date());
        f.dueDays = int(days);
        const QString n = QString::number(std::abs(days));
        f.dueLabel = days < 0   ? pv::tr(QStringLiteral("{n} jour(s) de retard"), {{QStringLiteral("n"), n}})
                     : days > 0 ? pv::tr(QStringLiteral("Dans {n} jour(s)"), {{QStringLiteral("n"), n}})
                                : pv::tr(QStringLiteral("Aujourd'hui"));
    }
    return f;
}

QWidget *makePaymentsCard(QWidget *context, const DocumentDetail &detail, const DocumentActionTarget &target,
                          std::function<void()> onChanged, CardMemory memory, bool collapsible)
{
    const PaymentFigures f = PaymentFigures::of(detail, target, Clock::instance().now().toLocalTime().date());
    const QColor tone = f.settled ? show_style::settled() : f.overdue ? show_style::late() : show_style::due();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s3);

    auto *head = new QHBoxLayout;
    head->setSpacing(PvSpace::s2);
    const bool overdue = f.overdue;
    head->addWidget(new PvIcon(si::kCalendar, 14, overdue ? show_style::late() : PvTheme::of(context).textFaint));
    const QString when = detail.dueDate ? pv::tr(QString::fromUtf8("Échéance")) + QLatin1Char(' ') + fmtDate(detail.dueDate)
                                        : pv::tr(QString::fromUtf8("Émis le")) + QLatin1Char(' ') + fmtDate(detail.date);
    auto *whenLabel = new PvLabel(when, [](const PvTheme &t) { return PvText::sm(t.text, 600); });
    whenLabel->setObjectName(QStringLiteral("paymentsWhen"));
    head->addWidget(whenLabel, 1);
    if (f.settled)
        head->addWidget(new PvBadge(QString::fromUtf8("Soldé"), {.variant = PvBadgeVariant::success, .icon = si::kCheckDouble}));
    else if (f.dueLabel) {
        auto *badge = new PvBadge(*f.dueLabel, {.variant = overdue ? PvBadgeVariant::danger : PvBadgeVariant::warning});
        badge->setObjectName(QStringLiteral("paymentsDue"));
        head->addWidget(badge);
    }
    column->addLayout(head);
    column->addWidget(new ProgressBar(f.progress, tone));

    auto *stats = new QHBoxLayout;
    stats->setSpacing(PvSpace::s2);
    stats->addWidget(miniStat(QString::fromUtf8("Payé"), fmtMoney(detail.totals.totalPaid), show_style::settled()), 1);
    stats->addWidget(f.settled ? miniStat(QString::fromUtf8("Soldé"), fmtMoney(detail.totals.total), tone)
                               : miniStat(QString::fromUtf8("Reste dû"), fmtMoney(detail.totals.remaining), tone),
                     1);
    column->addLayout(stats);

    if (f.payable) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(PvSpace::s2);
        QPointer<QWidget> alive(context);
        QuickPayDoc quick;
        quick.id = target.id;
        quick.number = target.number;
        quick.remaining = target.remaining;
        quick.total = target.total;
        quick.isInvoice = target.typeId() == 2;
        quick.status = target.status;
        if (DocumentActionHooks::quickMarkPaid && quick.eligible()) {
            auto *paid = new PvButton(QString::fromUtf8("Marquer payé"), [alive, target, onChanged] {
                if (alive && DocumentActionHooks::quickMarkPaid)
                    DocumentActionHooks::quickMarkPaid(alive, target, onChanged);
            }, {.size = PvButtonSize::sm, .icon = si::kPriceCheck, .fullWidth = true});
            paid->setObjectName(QStringLiteral("paymentsMarkPaid"));
            buttons->addWidget(paid, 1);
        }
        auto *cash = new PvButton(QStringLiteral("Encaisser"), [alive, target, onChanged] {
            if (!alive)
                return;
            detach([](QPointer<QWidget> page, DocumentActionTarget t, std::function<void()> done) -> QCoro::Task<void> {
                auto adding = DocumentActions::addPayment(page, t);
                if (co_await std::move(adding) && page && done)
                    done();
            }(alive, target, onChanged),
                   QStringLiteral("add payment"));
        }, {.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = si::kBanknote, .fullWidth = true});
        cash->setObjectName(QStringLiteral("paymentsCollect"));
        buttons->addWidget(cash, 1);
        column->addLayout(buttons);
    }

    if (detail.transactions.isEmpty()) {
        column->addWidget(PvLabel::translated(QString::fromUtf8("Aucun paiement enregistré"),
                                              [](const PvTheme &t) { return PvText::sm(t.textFaint); }));
    } else {
        auto *rows = new QVBoxLayout;
        rows->setSpacing(0);
        for (qsizetype i = 0; i < detail.transactions.size(); ++i)
            rows->addWidget(paymentRow(context, detail.transactions[i], detail, i + 1 == detail.transactions.size(),
                                       onChanged));
        column->addLayout(rows);
    }
    ShowCardOptions card;
    card.title = QString::fromUtf8("Échéance et paiements");
    card.icon = si::kPayments;
    card.collapsible = collapsible;
    card.openStates = std::move(memory);
    if (!detail.transactions.isEmpty())
        card.badge = QString::number(detail.transactions.size());
    auto *made = new ShowCard(body, card);
    made->setObjectName(QStringLiteral("paymentsCard"));
    return made;
}

} // namespace pv::documents
