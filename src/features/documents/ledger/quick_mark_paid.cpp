#include "features/documents/ledger/quick_mark_paid.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/reference_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/ledger/mark_paid.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/views/layout/flow_layout.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace pv::documents {

namespace quick_mark_paid {

constexpr double kCent = 0.009;

QPointer<QuickPaidSession> &lastSession()
{
    static QPointer<QuickPaidSession> session;
    return session;
}

QString textAt(const Json &row, const char *key)
{
    if (!row.is_object() || !row.contains(key))
        return {};
    return asTextOrNull(row[key]).value_or(QString());
}

double numberAt(const Json &row, const char *key)
{
    if (!row.is_object() || !row.contains(key))
        return 0;
    return asDouble(row[key]);
}

QString fmtDay(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

void toast(QWidget *context, PvToastType type, const QString &message, int ms = 3000)
{
    if (context)
        PvToast::show(context, message, {.type = type, .durationMs = ms});
}

// "05/03/2026" → that day; else an ISO date or date-time; none otherwise.
std::optional<QDate> serverDate(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})"));
    if (const auto m = dmy.match(text); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (at.isValid())
        return at.toLocalTime().date();
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

// Texts with placeholders, built outside the coroutines (g++ 12 rejects
// braced parameter lists inside them).
QString undoneText(const QString &number)
{
    return pv::tr(QStringLiteral("Régularisation annulée : {number} reste impayée."), {{"number", number}});
}

QString updatedText(const QString &type, const QDate &date)
{
    return pv::tr(QStringLiteral("Paiement mis à jour : {type}, {date}."), {{"type", type}, {"date", fmtDay(date)}});
}

QString confirmMessage(double remaining)
{
    return pv::tr(QStringLiteral("Un paiement du solde ({amount}) sera enregistré aujourd'hui par virement."),
                  {{"amount", fmtMoney(remaining)}});
}

QString confirmTitle(const QString &number)
{
    return pv::tr(QStringLiteral("Marquer la facture n° {number} comme payée ?"), {{"number", number}});
}

QString paidText(const QString &number, double amount)
{
    return pv::tr(QStringLiteral("Facture n° {number} marquée payée ({amount})"),
                  {{"number", number}, {"amount", fmtMoney(amount)}});
}

// The floating result bar: inverted against the theme, two text actions.
class QuickPaidBar : public QWidget
{
public:
    QuickPaidBar(const QString &message, std::function<void()> onChange, std::function<void()> onUndo, QWidget *parent)
        : QWidget(parent)
    {
        const bool dark = PvTheme::of(parent).isDark;
        const QColor ink = dark ? PvFixed::color(PvFixed::slate900) : PvFixed::color(PvFixed::white);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s3, PvSpace::s3);
        row->setSpacing(PvSpace::s3);
        row->addWidget(new PvIcon(PvIconData{0xE86C}, 20, PvFixed::color(PvFixed::green500)));
        row->addWidget(new PvLabel(message, [ink](const PvTheme &) { return PvText::sans(13.5, ink, {.weight = 600}); }, 2), 1);
        auto action = [this, &row](const QString &label, QColor color, std::function<void()> tap) {
            PvButtonOptions o;
            o.variant = PvButtonVariant::link;
            o.size = PvButtonSize::sm;
            o.color = color;
            auto *b = new PvButton(label, std::move(tap), o, this);
            row->addWidget(b);
        };
        QColor soft = ink;
        soft.setAlphaF(0.85);
        action(PV_TR_NOOP(QStringLiteral("Moyen")), soft, std::move(onChange));
        action(PV_TR_NOOP(QStringLiteral("Annuler")), QColor::fromRgba(0xFFFB7185), std::move(onUndo));
        _fill = dark ? PvFixed::color(PvFixed::slate100) : PvFixed::color(PvFixed::slate900);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        p.drawRoundedRect(QRectF(rect()), PvRadius::rLg, PvRadius::rLg);
    }

private:
    QColor _fill;
};

// A choice chip of the change sheet.
QWidget *typeChips(const QList<PaymentType> &types, qint64 *chosen, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *flow = new PvFlowLayout(box, PvSpace::s2, PvSpace::s2);
    flow->setContentsMargins(QMargins());
    auto refresh = std::make_shared<std::function<void()>>();
    QList<PvButton *> buttons;
    for (const PaymentType &t : types) {
        PvButtonOptions o;
        o.variant = t.id == *chosen ? PvButtonVariant::primary : PvButtonVariant::secondary;
        o.color = PvFixed::color(PvFixed::green600);
        o.size = PvButtonSize::sm;
        auto *b = new PvButton(t.name, [chosen, id = t.id, refresh] {
            *chosen = id;
            (*refresh)();
        }, o, box);
        b->setProperty("paymentTypeId", t.id);
        flow->addWidget(b);
        buttons.append(b);
    }
    *refresh = [buttons, chosen] {
        for (PvButton *b : buttons)
            b->setChecked(b->property("paymentTypeId").toLongLong() == *chosen);
    };
    return box;
}

} // namespace quick_mark_paid

using namespace quick_mark_paid;

QuickPayDoc QuickPayDoc::fromPartyDocument(const Json &row)
{
    QuickPayDoc d;
    d.id = row.is_object() && row.contains("id") ? asInt(row["id"]) : 0;
    d.number = textAt(row, "document_number");
    d.remaining = numberAt(row, "remaining");
    d.total = numberAt(row, "total");
    if (row.is_object() && row.contains("type_id") && !row["type_id"].is_null())
        d.isInvoice = asInt(row["type_id"]) == 2;
    else
        d.isInvoice = textAt(row, "type_slug").toLower() == QLatin1String("invoices");
    QString status = textAt(row, "status_slug");
    if (status.isEmpty())
        status = textAt(row, "status");
    status = status.toLower();
    if (status == QLatin1String("canceled"))
        status = QStringLiteral("cancelled");
    if (d.remaining <= kCent)
        status = QStringLiteral("paid");
    d.status = status;
    return d;
}

bool QuickPayDoc::eligible() const
{
    return isInvoice && remaining > kCent && status != QLatin1String("paid") && status != QLatin1String("cancelled") &&
           status != QLatin1String("draft");
}

std::optional<PaymentType> defaultPaymentType(const QList<PaymentType> &active)
{
    for (const char *slug : {"banktransfert", "bank_transfer", "transfer", "virement"})
        for (const PaymentType &t : active)
            if (t.slug == QLatin1String(slug))
                return t;
    if (active.isEmpty())
        return std::nullopt;
    return active.first();
}

QuickPaidSession::QuickPaidSession(Repositories &repos, QWidget *root, QuickPayDoc doc, std::optional<qint64> paymentId,
                                   double amount, QDate date, PaymentType type, QList<PaymentType> types,
                                   std::function<void()> onDone, QString message)
    : QObject(root), _repos(repos), _root(root), _doc(std::move(doc)), _paymentId(paymentId), _amount(amount),
      _date(date), _type(std::move(type)), _types(std::move(types)), _onDone(std::move(onDone)),
      _message(std::move(message)), _barTimer(Clock::instance().createTimer())
{
    _barTimer->setSingleShot(true);
    connect(_barTimer.get(), &Timer::timeout, this, [this] { hideBar(); });
}

QuickPaidSession::~QuickPaidSession()
{
    if (_bar)
        _bar->deleteLater();
}

void QuickPaidSession::showBar()
{
    if (!_root)
        return;
    QWidget *window = _root->window();
    QPointer<QuickPaidSession> self(this);
    auto *bar = new QuickPaidBar(
        _message,
        [self] {
            if (!self)
                return;
            self->hideBar();
            detach(self->editSheet(), QStringLiteral("quick paid sheet"));
        },
        [self] {
            if (!self)
                return;
            self->hideBar();
            detach(self->undo(), QStringLiteral("quick paid undo"));
        },
        window);
    const int margin = 14;
    const bool phone = window->width() < 768;
    const int width = std::min(window->width() - 2 * margin, 560);
    bar->resize(width, bar->sizeHint().height());
    bar->move((window->width() - width) / 2, window->height() - bar->height() - (phone ? 92 : 24));
    bar->show();
    bar->raise();
    _bar = bar;
    _barTimer->start(std::chrono::milliseconds(kBarMs));
}

void QuickPaidSession::hideBar()
{
    _barTimer->stop();
    if (_bar) {
        _bar->hide();
        _bar->deleteLater();
    }
    _bar = nullptr;
}

QCoro::Task<bool> QuickPaidSession::_request(QCoro::Task<ApiAck> request, QString refusal)
{
    QPointer<QuickPaidSession> self(this);
    _busy = true;
    std::exception_ptr failure;
    ApiAck answer;
    try {
        answer = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    _busy = false;
    if (!_root)
        co_return false;
    if (failure) {
        reportError(_root, failure);
        co_return false;
    }
    if (!answer.success) {
        toast(_root, PvToastType::error, answer.message.isEmpty() ? refusal : answer.message);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> QuickPaidSession::undo()
{
    if (_busy)
        co_return false;
    if (!_paymentId) {
        toast(_root, PvToastType::warning,
              pv::tr(QStringLiteral("Impossible de retrouver le paiement : annulez-le depuis l'onglet Paiements.")));
        co_return false;
    }
    QPointer<QuickPaidSession> self(this);
    auto deleting = _request(_repos.documents->deletePayment(*_paymentId),
                             pv::tr(QStringLiteral("Le paiement n'a pas pu être annulé.")));
    if (!co_await std::move(deleting) || !self)
        co_return false;
    toast(_root, PvToastType::info, undoneText(_doc.number));
    if (_onDone)
        _onDone();
    co_return true;
}

QCoro::Task<bool> QuickPaidSession::change(PaymentType type, QDate date)
{
    if (_busy)
        co_return false;
    if (!_paymentId) {
        toast(_root, PvToastType::warning,
              pv::tr(QStringLiteral("Impossible de retrouver le paiement : modifiez-le depuis l'onglet Paiements.")));
        co_return false;
    }
    if (type.id == _type.id && date == _date)
        co_return false;
    QPointer<QuickPaidSession> self(this);
    auto updating = _request(_repos.documents->updatePayment(*_paymentId, date, type.id, _amount),
                             pv::tr(QStringLiteral("Le paiement n'a pas pu être mis à jour.")));
    if (!co_await std::move(updating) || !self)
        co_return false;
    _type = type;
    _date = date;
    toast(_root, PvToastType::success, updatedText(type.name, date));
    if (_onDone)
        _onDone();
    co_return true;
}

QCoro::Task<void> QuickPaidSession::editSheet()
{
    if (!_paymentId) {
        toast(_root, PvToastType::warning,
              pv::tr(QStringLiteral("Impossible de retrouver le paiement : modifiez-le depuis l'onglet Paiements.")));
        co_return;
    }
    if (!_root)
        co_return;
    QPointer<QuickPaidSession> self(this);
    auto chosen = std::make_shared<qint64>(_type.id);
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setSpacing(PvSpace::s3);
    col->addWidget(typeChips(_types, chosen.get(), body));
    col->addWidget(PvLabel::translated(QStringLiteral("Date du paiement"), [](const PvTheme &t) { return PvText::label(t.textSecondary); }));
    auto *dateEdit = new QDateEdit(_date, body);
    dateEdit->setCalendarPopup(true);
    dateEdit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dateEdit->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    dateEdit->setMinimumHeight(42);
    col->addWidget(dateEdit);
    auto *buttons = new QHBoxLayout;
    PvButtonOptions secondary;
    secondary.variant = PvButtonVariant::secondary;
    QPointer<QWidget> guard(body);
    buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Fermer")), [guard] {
        if (guard)
            PvOverlayEntry::popFrom(guard, QVariant(false));
    }, secondary), 1);
    PvButtonOptions save;
    save.color = PvFixed::color(PvFixed::green600);
    save.icon = PvIconData{0xE5CA};
    buttons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")), [guard] {
        if (guard)
            PvOverlayEntry::popFrom(guard, QVariant(true));
    }, save), 1);
    col->addLayout(buttons);
    PvBottomSheetOptions o;
    o.title = PV_TR_NOOP(QStringLiteral("Moyen de paiement"));
    o.subtitle = _doc.number + QStringLiteral(" · ") + fmtMoney(_amount);
    o.icon = PvIconData{0xF041}; // price_check
    QPointer<QDateEdit> dateGuard(dateEdit);
    const std::optional<QVariant> answer = co_await showPvBottomSheet(_root, body, o);
    if (!self || !answer || !answer->toBool())
        co_return;
    const QDate picked = dateGuard ? dateGuard->date() : _date;
    for (const PaymentType &t : _types)
        if (t.id == *chosen) {
            co_await change(t, picked);
            co_return;
        }
}

QCoro::Task<bool> quickMarkPaid(QWidget *context, QuickPayDoc doc, std::function<void()> onDone)
{
    QPointer<QWidget> caller(context);
    if (!doc.eligible()) {
        if (doc.remaining <= kCent && doc.total > 0)
            toast(context, PvToastType::info, pv::tr(QStringLiteral("Cette facture est déjà payée.")));
        co_return false;
    }
    Repositories *repos = reposOf(context);
    if (!repos)
        co_return false;
    // The balance as it will be paid: two decimals.
    const double amount = std::round(doc.remaining * 100.0) / 100.0;
    PvConfirmOptions confirm;
    confirm.type = PvConfirmType::warning;
    confirm.message = confirmMessage(doc.remaining);
    confirm.confirmLabel = PV_TR_NOOP(QStringLiteral("Marquer payé"));
    confirm.cancelLabel = PV_TR_NOOP(QStringLiteral("Annuler"));
    const std::optional<bool> yes = co_await showPvConfirm(context, confirmTitle(doc.number), confirm);
    if (!caller || !yes || !*yes)
        co_return false;

    QList<PaymentType> active;
    std::exception_ptr failure;
    try {
        for (const PaymentType &t : co_await repos->reference->paymentTypes())
            if (t.isActive)
                active.append(t);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!caller)
        co_return false;
    if (failure) {
        reportError(caller, failure);
        co_return false;
    }
    const std::optional<PaymentType> fallbackType = defaultPaymentType(active);
    if (!fallbackType) {
        toast(caller, PvToastType::error, pv::tr(QStringLiteral("Aucun moyen de paiement actif.")));
        co_return false;
    }
    QPointer<QWidget> root(caller->window());
    const QDate today = Clock::instance().now().toLocalTime().date();
    const std::optional<MarkPaidResult> result = co_await markPaidOnServer(caller, doc.id, false);
    if (!result || !root)
        co_return false;

    std::optional<qint64> paymentId;
    double paidAmount = amount;
    QDate paidDate = today;
    PaymentType sessionType = *fallbackType;
    QString message = paidText(doc.number, amount);
    if (result->routeMissing) {
        // No "mark-paid" on this server: the payment of the balance is recorded here.
        ApiAck answer;
        try {
            answer = co_await repos->documents->addPayment(doc.id, today, fallbackType->id, amount);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!root)
            co_return false;
        if (failure) {
            reportError(root, failure);
            co_return false;
        }
        if (!answer.success) {
            toast(root, PvToastType::error,
                  answer.message.isEmpty() ? pv::tr(QStringLiteral("Le paiement n'a pas pu être enregistré.")) : answer.message);
            co_return false;
        }
        const Json &raw = answer.raw;
        if (raw.is_object() && raw.contains("data") && raw["data"].is_object()) {
            const Json &data = raw["data"];
            if (data.contains("transaction") && data["transaction"].is_object() && data["transaction"].contains("id"))
                paymentId = asIntOrNull(data["transaction"]["id"]);
            else if (data.contains("id"))
                paymentId = asIntOrNull(data["id"]);
        }
        if (answer.isOffline() && !answer.message.isEmpty())
            message = answer.message;
    } else if (!result->success) {
        toast(root, PvToastType::error,
              result->message.isEmpty() ? pv::tr(QStringLiteral("Le paiement n'a pas pu être enregistré.")) : result->message);
        co_return false;
    } else {
        paymentId = result->transactionId;
        if (result->settledAmount > kCent) {
            paidAmount = result->settledAmount;
            if (const auto d = serverDate(result->settledDate))
                paidDate = *d;
        }
        for (const PaymentType &t : active)
            if (t.slug == QLatin1String("manual"))
                sessionType = t;
        if (const auto settled = settledMessage(result->settledAmount, result->settledDate))
            message = *settled;
        else if (!result->message.isEmpty())
            message = result->message;
    }
    if (onDone)
        onDone();
    auto *session = new QuickPaidSession(*repos, root, doc, paymentId, paidAmount, paidDate, sessionType, active,
                                         std::move(onDone), message);
    if (lastSession())
        lastSession()->deleteLater();
    lastSession() = session;
    session->showBar();
    co_return true;
}

QuickPaidSession *lastQuickPaidSession() { return lastSession(); }

void installQuickMarkPaid()
{
    DocumentActionHooks::quickMarkPaid = [](QWidget *context, const DocumentActionTarget &target,
                                            std::function<void()> onChanged) {
        QuickPayDoc doc;
        doc.id = target.id;
        doc.number = target.number;
        doc.remaining = target.remaining;
        doc.total = target.total;
        doc.isInvoice = target.type && target.type->id() == 2 && !target.trashed;
        doc.status = target.remaining <= kCent && target.total > 0 ? QStringLiteral("paid") : target.status.toLower();
        detach(quickMarkPaid(context, doc, std::move(onChanged)), QStringLiteral("quick mark-paid"));
    };
}

} // namespace pv::documents
