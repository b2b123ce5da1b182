#include "features/auth/widgets/auth_language_pills.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "theme/auth_tone.h"
#include "theme/pv_text.h"
#include "ui/components/avatar.h"
#include "ui/components/hover.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pv::auth {

namespace {

class LanguagePill : public QWidget
{
public:
    LanguagePill(const QString &code, QWidget *parent)
        : QWidget(parent)
        , _code(code)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFixedHeight(30);
        setAccessibleName(code.toUpper());
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 0, 10, 0);
        row->setSpacing(6);
        _flag = new PvFlag(AuthLanguagePills::flagOf(code), 16, 11, 2, this);
        _opacity = new QGraphicsOpacityEffect(_flag);
        _flag->setGraphicsEffect(_opacity);
        row->addWidget(_flag);
        row->addSpacing(QFontMetrics(font()).horizontalAdvance(QStringLiteral("MM")) + 2);
    }
    bool selected() const { return PvI18n::instance().language() == _code; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const bool chosen = selected();
        const bool hovered = underMouse() && !chosen;
        _opacity->setOpacity(chosen ? 1.0 : hovered ? 0.85 : 0.55);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        if (chosen) {
            p.fillPath(path, AuthTone::on(0.15));
            p.setPen(QPen(AuthTone::on(0.14), 1));
            p.drawPath(path);
        } else if (hovered) {
            p.fillPath(path, AuthTone::on(0.07));
        }
        const QColor ink = AuthTone::on(chosen ? 1.0 : hovered ? 0.7 : 0.45);
        QFont f = PvText::sans(11.5, ink, {.weight = chosen ? 600 : 400, .letterSpacing = 0.4}).font();
        p.setFont(f);
        p.setPen(ink);
        const int x = _flag->geometry().right() + 6;
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, _code.toUpper());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            AuthLanguagePills::choose(_code);
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    QString _code;
    PvFlag *_flag = nullptr;
    QGraphicsOpacityEffect *_opacity = nullptr;
};

} // namespace

const QStringList &AuthLanguagePills::codes()
{
    static const QStringList list = {"fr", "nl", "en", "de"};
    return list;
}

void AuthLanguagePills::choose(const QString &code)
{
    const QString normalized = PvI18n::normalize(code);
    if (PvI18n::instance().language() == normalized)
        return;
    detach(PvI18n::instance().setLanguage(normalized), QStringLiteral("auth language"));
}

AuthLanguagePills::AuthLanguagePills(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch();
    for (const QString &code : codes())
        row->addWidget(new LanguagePill(code, this));
    row->addStretch();
    connect(&PvI18n::instance(), &PvI18n::changed, this, [this] {
        for (QWidget *pill : findChildren<QWidget *>())
            pill->update();
    });
}

} // namespace pv::auth
