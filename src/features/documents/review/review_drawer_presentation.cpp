// How the review drawer comes on screen, in and out.
#include "features/documents/review/document_review_drawer.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/links/url_launcher.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/bank_payment_card.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/document_form_page.h"
#include "features/documents/review/review_rules.h"
#include "features/documents/review/review_style.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_media.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/tabs.h"
#include "ui/components/toast.h"
#include "ui/navigation/content_navigator.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pv::documents {

using namespace review;
using namespace std::chrono_literals;

namespace {

class ReviewMotionEffect : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;
    void setProgress(qreal t)
    {
        _t = t;
        update();
    }

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        const QPixmap shot = sourcePixmap(Qt::LogicalCoordinates, &offset);
        const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
        const qreal grow = 0.995 + 0.005 * _t;
        painter->save();
        painter->setOpacity(_t);
        painter->translate(box.center() + QPointF(0, (1 - _t) * 0.018 * box.height()));
        painter->scale(grow, grow);
        painter->translate(-box.center());
        painter->drawPixmap(offset, shot);
        painter->restore();
    }

private:
    qreal _t = 1;
};

QEasingCurve motionCurve()
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return c;
}
} // namespace

void DocumentReviewDrawer::animateIn()
{
    _animated = true;
    if (PvMotion::reduced())
        return;
    if (!_motion) {
        _motion = new PvAnimation(kEnterMs, this);
        connect(_motion, &PvAnimation::valueChanged, this, &DocumentReviewDrawer::applyMotion);
    }
    applyMotion(0);
    _motion->forward();
    QPointer<DocumentReviewDrawer> self(this);
    connect(_motion, &PvAnimation::finished, this, [self] {
        // The effect goes once in place: it would slow every later paint.
        if (self && self->_motion->value() >= 1)
            self->setGraphicsEffect(nullptr);
    });
}

// 0: below by 1.8 % of the height, at 99.5 % of the size and transparent; 1: in place.
void DocumentReviewDrawer::applyMotion(qreal value)
{
    const bool entering = !_finished;
    _motionProgress = entering ? motionCurve().valueForProgress(value) : PvEase::inCubic(value);
    auto *effect = dynamic_cast<ReviewMotionEffect *>(graphicsEffect());
    if (!effect) {
        effect = new ReviewMotionEffect(this);
        setGraphicsEffect(effect);
    }
    effect->setProgress(_motionProgress);
}

QCoro::Task<std::optional<bool>> showDocumentReviewDrawer(QWidget *context, qint64 documentId,
                                                          const DocumentTypeMeta &type, bool quickEdit)
{
    Repositories *repos = reposOf(context);
    if (!repos || !context)
        co_return std::nullopt;
    const QWidget *window = context->window();
    const bool phone = PvBreakpoint::of(context) == PvBreakpoint::mobile
                       || (window && window->width() < kReviewDrawerMinWidth);
    PvNavigator *navigator = phone ? nullptr : contentNavigatorOf(context);
    if (navigator) {
        auto *drawer = new DocumentReviewDrawer(*repos, type, documentId, quickEdit, false);
        QPointer<PvNavigator> nav(navigator);
        QPointer<DocumentReviewDrawer> shown(drawer);
        drawer->setDismiss([nav, shown] {
            if (nav && shown && nav->currentWidget() == shown)
                nav->pop();
        });
        auto waiting = drawer->result();
        navigator->push(drawer);
        drawer->animateIn();
        drawer->setFocus(Qt::OtherFocusReason);
        co_return co_await std::move(waiting);
    }
    // Without a content navigator (and on phones) the drawer covers the window.
    auto result = std::make_shared<std::optional<bool>>();
    Repositories *r = repos;
    const DocumentTypeMeta *t = &type;
    auto showing = showPvFullWindowModal(
        context,
        [r, t, documentId, quickEdit, phone, result]() -> QWidget * {
            auto *drawer = new DocumentReviewDrawer(*r, *t, documentId, quickEdit, phone);
            QPointer<DocumentReviewDrawer> shown(drawer);
            drawer->setDismiss([shown, result] {
                if (shown)
                    PvOverlayEntry::popFrom(shown, QVariant(result->value_or(false)));
            });
            detach([](QPointer<DocumentReviewDrawer> d, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
                       if (!d)
                           co_return;
                       auto waiting = d->result();
                       *out = co_await std::move(waiting);
                   }(shown, result),
                   QStringLiteral("review result"));
            return drawer;
        },
        QStringLiteral("document-review"));
    const std::optional<QVariant> popped = co_await std::move(showing);
    if (!popped)
        co_return std::nullopt;
    co_return popped->toBool();
}

} // namespace pv::documents
