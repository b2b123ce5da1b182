#include "features/auth/widgets/auth_error_banner.h"

#include "theme/auth_tone.h"
#include "ui/components/auth.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"

#include <QHBoxLayout>
#include <QPainter>

namespace pv::auth {

AuthErrorBanner::AuthErrorBanner(qreal bottomSpacing, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("auth-error-banner"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12 + int(bottomSpacing));
    row->setSpacing(10);
    auto *icon = new PvIcon(PvIcons::errorOutline, 18, AuthTone::errorInk(), this);
    row->addWidget(icon, 0, Qt::AlignTop);
    _text = new PvLabel(QString(), [](const PvTheme &) { return authText(13.5, AuthTone::errorInk(), 400, 1.4); }, 0,
                        this);
    _text->setWordWrap(true);
    row->addWidget(_text, 1);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void AuthErrorBanner::setMessage(const QString &message)
{
    _text->setText(message);
    setVisible(!message.isEmpty());
}

QString AuthErrorBanner::message() const { return isVisible() || !_text->text().isEmpty() ? _text->text() : QString(); }

void AuthErrorBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int bottom = layout()->contentsMargins().bottom() - 12;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - bottom);
    const QPainterPath path = pvRoundedPath(box, 12);
    p.fillPath(path, pvAlpha(AuthTone::errorInk(), 0.10));
    p.setPen(QPen(pvAlpha(AuthTone::errorInk(), 0.30), 1));
    p.drawPath(path);
}

} // namespace pv::auth
