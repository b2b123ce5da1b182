#include "ui/views/ops/ops_shared.h"
#include "core/process/process_state.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/formats/locale_numbers.h"
#include "core/formats/money.h"
#include "core/i18n/pv_i18n.h"
#include "core/async_failure_log.h"
#include "core/media/media_urls.h"
#include "core/session/app_session.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/count_up.h"
#include "ui/components/empty_state.h"
#include "ui/components/motion.h"
#include "ui/components/toast.h"
#include "ui/views/layout/layout_primitives.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace pv {

// ---- Formats --------------------------------------------------------------------

namespace {
QString two(int v) { return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v); }
} // namespace

QString opsMoney(const std::optional<double> &value) { return formatMoney(value.value_or(0)); }

QString opsNumber(const std::optional<double> &value)
{
    const double v = value.value_or(0);
    const LocaleNumbers fr = LocaleNumbers::of(QStringLiteral("fr_BE"));
    QString text = QString::number(std::abs(v), 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot >= 0 ? text.left(dot) : text;
    const QString frac = dot >= 0 ? text.mid(dot + 1) : QString();
    QString out = groupDigits(whole, fr.group);
    if (!frac.isEmpty())
        out += fr.decimal + frac;
    const bool negative = v < 0 && (whole != QLatin1String("0") || !frac.isEmpty());
    return negative ? QString(fr.minus) + out : out;
}

QString opsInt(double value) { return QString::number(std::llround(value)); }

QString opsDateSlash(const std::optional<QDate> &d)
{
    if (!d || !d->isValid())
        return {};
    return two(d->day()) + QLatin1Char('/') + two(d->month()) + QLatin1Char('/') + QString::number(d->year());
}

QString opsDateDash(const std::optional<QDate> &d)
{
    if (!d || !d->isValid())
        return {};
    return two(d->day()) + QLatin1Char('-') + two(d->month()) + QLatin1Char('-') + QString::number(d->year());
}

QString opsApiDate(const QDate &d)
{
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') + two(d.month())
           + QLatin1Char('-') + two(d.day());
}

QString opsTime(const std::optional<QDateTime> &t)
{
    if (!t || !t->isValid())
        return {};
    return two(t->time().hour()) + QLatin1Char(':') + two(t->time().minute());
}

QString opsLongDate(const QDate &d)
{
    const QString lang = PvI18n::instance().language();
    if (lang == QLatin1String("fr")) {
        static const char *days[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
        static const QStringList months{QStringLiteral("janvier"),   QStringLiteral("février"), QStringLiteral("mars"),
                                        QStringLiteral("avril"),     QStringLiteral("mai"),     QStringLiteral("juin"),
                                        QStringLiteral("juillet"),   QStringLiteral("août"),    QStringLiteral("septembre"),
                                        QStringLiteral("octobre"),   QStringLiteral("novembre"), QStringLiteral("décembre")};
        return QLatin1String(days[d.dayOfWeek() - 1]) + QLatin1Char(' ') + QString::number(d.day()) + QLatin1Char(' ')
               + months.at(d.month() - 1) + QLatin1Char(' ') + QString::number(d.year());
    }
    return QLocale(PvI18n::intlLocaleFor(lang)).toString(d, QStringLiteral("dddd d MMMM yyyy"));
}

QString opsRelative(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return {};
    const qint64 seconds = moment->toLocalTime().secsTo(Clock::instance().now().toLocalTime());
    if (seconds < 45)
        return pv::tr(QStringLiteral("à l'instant"));
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return pv::tr(QStringLiteral("il y a {inMinutes} min"), {{"inMinutes", minutes}});
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return pv::tr(QStringLiteral("il y a {inHours} h"), {{"inHours", hours}});
    const qint64 days = hours / 24;
    if (days < 7)
        return pv::tr(QStringLiteral("il y a {inDays} j"), {{"inDays", days}});
    if (days < 30)
        return pv::tr(QStringLiteral("il y a {w} sem."), {{"w", days / 7}});
    if (days < 365)
        return pv::tr(QStringLiteral("il y a {m} mois"), {{"m", std::clamp<qint64>(days / 30, 1, 11)}});
    const qint64 years = days / 365;
    // One key per form, so that every language can say its own plural.
    return pv::trN(years, QStringLiteral("il y a {y} an"), QStringLiteral("il y a {y} ans"), {{"y", years}});
}

QString opsSourceLabel(const std::optional<QString> &source)
{
    const QString s = source.value_or(QString()).toLower();
    if (s == QLatin1String("bank_sync") || s == QLatin1String("bank-sync") || s == QLatin1String("bank"))
        return pv::tr(QStringLiteral("Sync bancaire"));
    if (s == QLatin1String("stripe"))
        return pv::tr(QStringLiteral("Stripe"));
    if (s == QLatin1String("mollie"))
        return pv::tr(QStringLiteral("Mollie"));
    if (s == QLatin1String("cash_book"))
        return pv::tr(QStringLiteral("Livre de caisse"));
    if (s == QLatin1String("peppol"))
        return pv::tr(QStringLiteral("Peppol"));
    if (s == QLatin1String("clever") || s == QLatin1String("vudivu_rarudor"))
        return pv::tr(QStringLiteral("Duduve"));
    return pv::tr(QStringLiteral("Interne"));
}

// ---- Money movements ------------------------------------------------------------

double opsTxSigned(const OpsTxFacts &tx)
{
    if (tx.signedAmount < 0)
        return tx.signedAmount;
    const bool creditNote = tx.documentNumber && tx.documentNumber->toUpper().startsWith(QLatin1Char('A'));
    const auto kind = tx.raw.is_object() ? tx.raw.find("party_kind") : tx.raw.end();
    const bool supplierKind = tx.raw.is_object() && kind != tx.raw.end() && kind->is_string()
                              && kind->get<std::string>() == "supplier";
    const auto supplier = tx.raw.is_object() ? tx.raw.find("supplier_id") : tx.raw.end();
    const bool supplierId = tx.raw.is_object() && supplier != tx.raw.end() && !supplier->is_null();
    if (creditNote || supplierKind || supplierId)
        return -std::abs(tx.amount);
    return tx.signedAmount;
}

bool opsTxIsPurchase(const OpsTxFacts &tx)
{
    return opsTxSigned(tx) < 0 && (tx.documentId || (tx.documentNumber && !tx.documentNumber->isEmpty()));
}

// ---- Links and navigation -------------------------------------------------------

std::optional<QString> opsAbsUrl(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.startsWith(QLatin1String("http://")) || t.startsWith(QLatin1String("https://")) || t.startsWith(QLatin1String("data:")))
        return t;
    const QString rest = t.startsWith(QLatin1Char('/')) ? t.mid(1) : t;
    QString base = MediaSettings::instance().webServer;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + rest;
}

bool opsIsOpenable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

std::function<bool(const QUrl &)> opsUrlLauncher = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

QCoro::Task<void> opsOpenUrl(QString url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    // Only web addresses from data are handed to the system.
    if (!opsIsOpenable(parsed) || !opsUrlLauncher)
        co_return;
    try {
        opsUrlLauncher(parsed);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("ops_shared: opsOpenUrl"));
    }
    co_return;
}

std::function<void(QWidget *, const QString &)> opsNavigator;

void opsGo(QWidget *context, const QString &path)
{
    if (!opsNavigator)
        return;
    try {
        opsNavigator(context, path);
    } catch (...) {
        pv::log::asyncFailure(QStringLiteral("ops_shared: opsGo"));
    }
}

// ---- Errors ---------------------------------------------------------------------

void pvErrorToast(QWidget *context, const QString &message)
{
    if (!context)
        return;
    PvToastOptions o;
    o.type = PvToastType::error;
    PvToast::show(context, message, o);
}

void pvReportError(QWidget *context, std::exception_ptr error, const std::optional<QString> &fallback,
                   const QString &defaultMessage)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() == 401) {
            if (AppSession *session = AppSession::of(context))
                detach(session->expire(), QStringLiteral("session expiry"));
            return;
        }
        message = e.message();
    } catch (...) {
        message = fallback ? *fallback : pv::tr(defaultMessage);
    }
    pvErrorToast(context, message);
}

void opsReportError(QWidget *context, std::exception_ptr error, const std::optional<QString> &fallback)
{
    pvReportError(context, std::move(error), fallback, PV_TR_NOOP(QStringLiteral("Une erreur est survenue. Réessayez.")));
}

// ---- Debounce -------------------------------------------------------------------

OpsDebouncer::OpsDebouncer(std::chrono::milliseconds delay, QObject *owner) : QObject(owner), _delay(delay) {}

QCoro::Task<void> OpsDebouncer::run(QString key, std::function<QCoro::Task<void>()> action)
{
    const quint64 mine = ++_sequence;
    _latest.insert(key, mine);
    QPointer<OpsDebouncer> self(this);
    auto wait = Clock::instance().sleep(_delay);
    co_await std::move(wait);
    // The owner went away, or a newer call owns the run.
    if (!self || self->_latest.value(key) != mine)
        co_return;
    self->_latest.remove(key);
    if (action) {
        auto running = action();
        co_await std::move(running);
    }
}

namespace {
QCoro::Task<void> runPlain(std::function<void()> action)
{
    if (action)
        action();
    co_return;
}
} // namespace

void OpsDebouncer::run(const QString &key, std::function<void()> action)
{
    std::function<QCoro::Task<void>()> wrapped = [action] { return runPlain(action); };
    detach(run(key, std::move(wrapped)), QStringLiteral("debounced run"));
}

// ---- Components -----------------------------------------------------------------

OpsPage::OpsPage(QWidget *child, OpsPageOptions options, QWidget *parent) : QWidget(parent), _o(options)
{
    _holder = new QWidget;
    auto *hv = new QVBoxLayout(_holder);
    auto *row = new QHBoxLayout;
    row->addStretch();
    if (child) {
        if (_o.maxWidth)
            child->setMaximumWidth(*_o.maxWidth);
        row->addWidget(child, 100);
    }
    row->addStretch();
    hv->addLayout(row);
    hv->addStretch();
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    if (_o.scroll) {
        _scroll = new QScrollArea;
        _scroll->setFrameShape(QFrame::NoFrame);
        _scroll->setWidgetResizable(true);
        _scroll->setWidget(_holder);
        _scroll->viewport()->setAutoFillBackground(false);
        _holder->setAutoFillBackground(false);
        lay->addWidget(_scroll);
    } else {
        lay->addWidget(_holder);
    }
    applyPadding();
}

QMargins OpsPage::paddingNow() const
{
    QMargins m;
    if (_o.padding)
        m = *_o.padding;
    else if (PvBreakpoint::of(this) == PvBreakpoint::mobile)
        m = QMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, 96);
    else
        m = QMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    m.setTop(int(PvShellFrame::top(this, m.top())));
    return m;
}

void OpsPage::applyPadding() { _holder->layout()->setContentsMargins(paddingNow()); }

void OpsPage::showEvent(QShowEvent *) { applyPadding(); }

void OpsPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), PvTheme::of(this).background);
}

std::function<QWidget *(QWidget *, const QString &, QWidget *)> OpsErrorState::withRetry;
static const ProcessReset withRetryReset("OpsErrorState::withRetry", [] { OpsErrorState::withRetry = nullptr; });

OpsErrorState::OpsErrorState(const QString &message, std::function<void()> onRetry, QWidget *parent) : QWidget(parent)
{
    QWidget *retry = nullptr;
    if (onRetry) {
        PvButtonOptions bo;
        bo.icon = PvIconData{0xE5D5}; // refresh
        retry = new PvButton(PV_TR_NOOP(QStringLiteral("Réessayer")), std::move(onRetry), bo);
    }
    if (withRetry)
        retry = withRetry(this, message, retry);
    PvEmptyStateOptions o;
    o.message = message;
    o.iconColor = PvFixed::color(PvFixed::red400);
    o.iconBackground = PvFixed::color(PvFixed::red50);
    o.action = retry;
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(new PvEmptyState(PvIconData{0xE648}, PV_TR_NOOP(QStringLiteral("Erreur de connexion")), o));
}

OpsRowReveal::OpsRowReveal(int index, int generation, QWidget *child, QWidget *parent)
    : QWidget(parent), _index(index), _generation(generation), _child(child)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    replay();
}

void OpsRowReveal::setGeneration(int generation)
{
    if (generation == _generation)
        return;
    _generation = generation;
    replay();
}

void OpsRowReveal::replay()
{
    if (_reveal) {
        _child->setParent(this);
        delete _reveal;
    }
    _reveal = new PvReveal(_child, delayFor(_index), 160, 0);
    layout()->addWidget(_reveal);
}

} // namespace pv
