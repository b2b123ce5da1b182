#include "features/documents/payments/payment_detected_slot.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/form/bank_payment_card.h"
#include "features/documents/payments/payment_detected_store.h"
#include "features/documents/payments/payments_style.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr PvIconData kSlotShield{0xF3ED, PvIconData::Font::faSolid};
constexpr PvIconData kSlotCard{0xF09D, PvIconData::Font::faSolid};
constexpr PvIconData kSlotBank{0xF19C, PvIconData::Font::faSolid};
constexpr PvIconData kSlotLink{0xF0C1, PvIconData::Font::faSolid};

} // namespace

PaymentDetectedSlot::PaymentDetectedSlot(Options options, QWidget *parent)
    : QWidget(parent), _o(std::move(options))
{
    setObjectName(QStringLiteral("paydetect-%1").arg(_o.documentId));
    setCursor(Qt::PointingHandCursor);
    QObject::connect(&PaymentDetectedStore::instance(), &PaymentDetectedStore::changed, this, [this] { refresh(); });
    refresh();
}

void PaymentDetectedSlot::refresh()
{
    PaymentDetectedStore &store = PaymentDetectedStore::instance();
    std::optional<PaymentDetectedInfo> info;
    if (_o.enabled) {
        if (Repositories *repos = Repositories::of(this)) {
            BankRepository *bank = repos->bank.get();
            store.request(_o.documentId, [bank](QList<qint64> ids) { return bank->reconScan(std::move(ids)); });
        }
        info = store.infoOf(_o.documentId);
    }
    const bool shown = info && !info->empty();
    setVisible(shown);
    if (!shown)
        return;
    _card = info->usesCardIcon();
    _certain = info->match && info->match->certain;
    _strong = info->strongTone();
    _tooltip = paymentMatchTooltip(*info);
    setToolTip(_tooltip);
    if (_o.asDocBadge) {
        _label = pv::tr(QStringLiteral("Paiement détecté"));
        if (!info->match && info->count > 1)
            _label += QStringLiteral(" (") + QString::number(info->count) + QLatin1Char(')');
        _details.clear();
    } else {
        _label = paymentMatchLabel(*info);
        _details.clear();
        if (info->match) {
            const PaymentMatch &m = *info->match;
            _details = QStringLiteral(" · ") + m.amount + QStringLiteral(" · ") +
                       m.shortDate(Clock::instance().now().toLocalTime().date().year());
            if (!m.bank.isEmpty())
                _details += QStringLiteral(" · ") + m.bank;
        }
    }
    setAccessibleName(_label);
    setAccessibleDescription(_tooltip);
    updateGeometry();
    update();
}

QSize PaymentDetectedSlot::sizeHint() const
{
    const qreal size = _o.large ? 11.5 : 10;
    const QFontMetricsF fm(PvText::sans(size, QColor(), {.weight = 600}).font());
    const qreal padX = _o.large ? 8 : 6;
    const qreal padY = _o.large ? 3 : 2;
    const qreal w = padX * 2 + (size - 1) + (_o.large ? 5 : 4) + fm.horizontalAdvance(_label) +
                    (_details.isEmpty() ? 0 : QFontMetricsF(PvText::sans(size).font()).horizontalAdvance(_details));
    return QSize(int(std::ceil(w)), int(std::ceil(fm.height() + padY * 2 + 8)));
}

void PaymentDetectedSlot::showEvent(QShowEvent *)
{
    if (_pulse || PvMotion::reduced())
        return;
    _pulse = new PvAnimation(1000, this);
    QObject::connect(_pulse, &PvAnimation::valueChanged, this, [this] { update(); });
    QObject::connect(_pulse, &PvAnimation::finished, this, [this] {
        if (++_legs >= 4)
            return; // back at rest, fully opaque
        if (_pulse->value() >= 1)
            _pulse->reverse();
        else
            _pulse->forward();
    });
    _pulse->forward();
}

void PaymentDetectedSlot::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QColor ink;
    QColor fill;
    QColor border;
    if (_o.asDocBadge) {
        ink = _strong ? payments_style::detectedStrong(t) : t.textSecondary;
        fill = Qt::transparent;
        border = Qt::transparent;
    } else if (!_strong) {
        ink = t.textSecondary;
        fill = t.surfaceAlt;
        border = t.border;
    } else if (t.isDark) {
        ink = PvFixed::color(PvFixed::emerald300);
        fill = PvFixed::color(PvFixed::emerald700);
        fill.setAlphaF(0.45f);
        border = PvFixed::color(PvFixed::emerald700);
    } else {
        ink = PvFixed::color(PvFixed::emerald700);
        fill = PvFixed::color(PvFixed::emerald50);
        border = PvFixed::color(PvFixed::emerald200);
    }
    const qreal size = _o.large ? 11.5 : 10;
    const qreal padX = _o.large ? 8 : 6;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_pulse) {
        static const QEasingCurve curve = [] {
            QEasingCurve c(QEasingCurve::BezierSpline);
            c.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.6, 1.0), QPointF(1.0, 1.0));
            return c;
        }();
        p.setOpacity(1.0 - 0.5 * curve.valueForProgress(_pulse->value()));
    }
    const QRectF pill = QRectF(rect()).adjusted(0.5, 4.5, -0.5, -4.5);
    p.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(pill, 6, 6);
    const PvIconData icon = _certain && !_o.asDocBadge ? kSlotShield : _card ? kSlotCard : kSlotBank;
    const qreal iconSize = size - 1;
    pvPaintIcon(p, QRectF(pill.left() + padX, pill.center().y() - iconSize / 2, iconSize, iconSize), icon, iconSize, ink);
    qreal x = pill.left() + padX + iconSize + (_o.large ? 5 : 4);
    const PvTextStyle strong = PvText::sans(size, ink, {.weight = 600});
    p.setFont(strong.font());
    p.setPen(ink);
    const QRectF textBox(x, pill.top(), pill.right() - x - padX, pill.height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, _label);
    if (!_details.isEmpty()) {
        x += QFontMetricsF(strong.font()).horizontalAdvance(_label);
        QColor soft = ink;
        soft.setAlphaF(0.85f);
        p.setFont(PvText::sans(size).font());
        p.setPen(soft);
        const QRectF rest(x, pill.top(), pill.right() - x - padX, pill.height());
        p.drawText(rest, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(p.font()).elidedText(_details, Qt::ElideRight, rest.width()));
    }
}

void PaymentDetectedSlot::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        detach(open(), QStringLiteral("detected payment dialog"));
}

QCoro::Task<void> PaymentDetectedSlot::open()
{
    if (!_o.type)
        co_return;
    QPointer<PaymentDetectedSlot> self(this);
    auto showing = showPaymentDetectedSheet(this, _o.documentId, PaymentDetectedStore::instance(), *_o.type);
    const bool changed = co_await std::move(showing);
    if (self && changed && _o.onChanged)
        _o.onChanged();
}

QCoro::Task<bool> showPaymentDetectedSheet(QWidget *context, qint64 documentId, PaymentDetectedStore &store,
                                           const DocumentTypeMeta &type)
{
    Repositories *repos = context ? reposOf(context) : nullptr;
    if (!repos)
        co_return false;
    auto changed = std::make_shared<bool>(false);
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    QPointer<QWidget> guard(body);
    auto closer = std::make_shared<std::unique_ptr<Timer>>();
    auto *card = new BankPaymentCard(
        *repos, documentId, type, [changed] { *changed = true; },
        [&store, documentId, changed, guard, closer](const Json &answer) {
            if (asList(field(answer, "suggestions")).empty() && asList(field(answer, "card_suggestions")).empty())
                store.set(documentId);
            const Json &rest = field(answer, "remaining_raw");
            if (*changed && rest.is_number() && rest.get<double>() <= 0.009) {
                // Settled: the dialog closes itself shortly after showing it.
                *closer = Clock::instance().createTimer();
                (*closer)->setSingleShot(true);
                QObject::connect(closer->get(), &Timer::timeout, [guard] {
                    if (guard)
                        PvOverlayEntry::popFrom(guard, QVariant(true));
                });
                (*closer)->start(std::chrono::milliseconds(900));
            }
        });
    col->addWidget(card);
    auto *note = new QHBoxLayout;
    note->setSpacing(6);
    note->addWidget(new PvIcon(kSlotShield, 11, std::nullopt));
    note->addWidget(new PvLabel(pv::tr(QStringLiteral("La liaison marque le document comme payé quand le restant dû tombe à "
                                                      "zéro. Les paiements partiels et multi-transactions sont gérés.")),
                                [](const PvTheme &t) { return PvText::sans(11.5, t.textMuted); }, 3),
                    1);
    col->addLayout(note);
    PvModalOptions o;
    o.title = PV_TR_NOOP(QStringLiteral("Paiement détecté · lier à la transaction bancaire"));
    o.icon = kSlotLink;
    o.size = PvModalSize::lg;
    auto showing = showPvModal(context, body, o);
    co_await std::move(showing);
    if (*changed)
        store.invalidate(documentId);
    co_return *changed;
}

} // namespace pv::documents
