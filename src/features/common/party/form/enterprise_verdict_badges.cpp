#include "features/common/party/form/enterprise_verdict_badges.h"

#include "core/async/detach.h"
#include "features/common/party/form/enterprise_verdicts.h"
#include "features/common/party/form/enterprise_verify_queue.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace pv::party {

namespace enterprise_verdict_badges {

QCoro::Task<void> verifyInto(QPointer<EnterpriseVerdictBadges> row, EnterpriseVerify verify,
                             std::function<void(std::optional<EnterpriseStatus>)> done)
{
    std::optional<EnterpriseStatus> answer;
    try {
        answer = co_await verify();
    } catch (...) {
        // The row shows no error; the status stays as it was.
    }
    // A row removed meanwhile drops the answer; its slot is freed all the same.
    if (row)
        done(answer);
}

} // namespace enterprise_verdict_badges

EnterpriseVerdictBadges::EnterpriseVerdictBadges(std::optional<EnterpriseStatus> status, EnterpriseVerify onVerify, int size,
                                                 bool aligned, QWidget *parent)
    : QWidget(parent), _status(std::move(status)), _onVerify(std::move(onVerify)), _size(size), _aligned(aligned)
{
}

QStringList EnterpriseVerdictBadges::tips() const
{
    const auto s = shown();
    QStringList out{EnterpriseVerdictTexts::activity(s)};
    if (s) {
        out << EnterpriseVerdictTexts::vies(s) << EnterpriseVerdictTexts::peppol(s);
        if (s->retainmentApplicable)
            out << EnterpriseVerdictTexts::retainment(*s);
    }
    return out;
}

QList<QRectF> EnterpriseVerdictBadges::iconBoxes() const
{
    const qreal h = _size + 6;
    const QList<qreal> widths = _aligned ? QList<qreal>{20, 22, 18, 20} : QList<qreal>{qreal(_size + 2), qreal(_size + 4), qreal(_size), qreal(_size + 1)};
    QList<QRectF> out;
    qreal x = 0;
    for (qsizetype i = 0; i < tips().size(); ++i) {
        out << QRectF(x, 0, widths[i], h);
        x += widths[i] + 6;
    }
    return out;
}

QSize EnterpriseVerdictBadges::sizeHint() const
{
    const QList<QRectF> s = iconBoxes();
    return QSize(s.isEmpty() ? 0 : int(std::ceil(s.last().right())), _size + 6);
}

void EnterpriseVerdictBadges::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!_started) {
        _started = true;
        autoVerify();
    }
}

void EnterpriseVerdictBadges::autoVerify()
{
    if (!_onVerify || _verifying || _newer || (_status && !_status->stale()))
        return;
    _verifying = true;
    update();
    QPointer<EnterpriseVerdictBadges> self(this);
    EnterpriseVerify verify = _onVerify;
    EnterpriseVerifyQueue::add([self, verify]() {
        return enterprise_verdict_badges::verifyInto(self, verify, [self](std::optional<EnterpriseStatus> answer) {
            if (!self)
                return;
            if (answer)
                self->_newer = std::move(answer);
            self->_verifying = false;
            self->updateGeometry();
            self->update();
        });
    });
}

bool EnterpriseVerdictBadges::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QList<QRectF> s = iconBoxes();
        const QStringList t = tips();
        for (qsizetype i = 0; i < s.size(); ++i)
            if (s[i].contains(help->pos())) {
                QToolTip::showText(help->globalPos(), t[i], this);
                return true;
            }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void EnterpriseVerdictBadges::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto s = shown();
    const QList<QRectF> boxes = iconBoxes();
    auto draw = [&](int i, char32_t glyph, QColor color, qreal size) {
        if (i < boxes.size())
            pvPaintIcon(p, boxes[i], PvIconData{glyph}, size, color);
    };
    QColor activity = t.textFaint;
    char32_t glyph = 0xE8FD; // help
    if (s && s->isActive()) {
        activity = PvFixed::color(PvFixed::emerald500);
        glyph = 0xE86C;
    } else if (s && s->isInactive()) {
        activity = PvFixed::color(PvFixed::red500);
        glyph = 0xE5C9;
    }
    if (_verifying)
        activity.setAlphaF(0.5); // the row is being verified
    draw(0, glyph, activity, _size + 2);
    if (!s)
        return;
    QColor vies = PvFixed::color(PvFixed::blue600);
    if (s->viesValid != true)
        vies = PvFixed::withOpacity(t.textSecondary.rgba(), 0.45);
    draw(1, 0xE894, vies, _size + 2);
    QColor peppol = PvFixed::color(PvFixed::indigo600);
    if (s->peppolRegistered != true)
        peppol = PvFixed::withOpacity(t.textSecondary.rgba(), 0.35);
    draw(2, 0xE163, peppol, _size);
    if (s->retainmentApplicable) {
        const bool owes = s->retainment && s->retainment->hasObligation();
        draw(3, owes ? 0xE263 : 0xE8E8, owes ? PvFixed::color(PvFixed::amber500) : PvFixed::color(PvFixed::emerald500),
             _size + (owes ? 0 : 1));
    }
}

} // namespace pv::party
