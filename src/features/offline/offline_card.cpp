#include "features/offline/offline_card.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_radius.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/label.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::offline {

namespace {

class Rule : public QWidget
{
public:
    explicit Rule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), PvTheme::of(this).divider); }
};

} // namespace

QWidget *offlineRule(QWidget *parent)
{
    return new Rule(parent);
}

OfflineCard::OfflineCard(PvIconData icon, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    _outer = new QVBoxLayout(this);
    _outer->setContentsMargins(18, 16, 18, 18);
    _outer->setSpacing(12);
    _header = new QHBoxLayout;
    _header->setSpacing(12);
    _header->addWidget(new PvSettingsIcon(34, 10, PvSettingsIconOptions{.icon = icon}, this), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(PvLabel::translated(title, [](const PvTheme &t) { return PvText::base(t.text, 600); }, 1, this));
    _subtitle = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textSecondary); }, 2, this);
    _subtitle->setWordWrap(true);
    _subtitle->hide();
    texts->addWidget(_subtitle);
    _header->addLayout(texts, 1);
    _outer->addLayout(_header);
    _outer->addWidget(offlineRule(this));
    resetBody();
}

void OfflineCard::setSubtitle(const QString &text)
{
    _subtitle->setText(text);
    _subtitle->setVisible(!text.isEmpty());
}

QString OfflineCard::subtitle() const
{
    return _subtitle->text();
}

void OfflineCard::setTrailing(QWidget *widget)
{
    if (_trailing == widget)
        return;
    if (_trailing) {
        _trailing->hide();
        _trailing->deleteLater();
    }
    _trailing = widget;
    if (widget)
        _header->addWidget(widget, 0, Qt::AlignVCenter);
}

QVBoxLayout *OfflineCard::resetBody()
{
    if (_body) {
        _body->hide();
        _outer->removeWidget(_body);
        _body->deleteLater();
    }
    _body = new QWidget(this);
    auto *layout = new QVBoxLayout(_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    _outer->addWidget(_body);
    return layout;
}

void OfflineCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTheme &theme = PvTheme::of(this);
    p.setPen(QPen(theme.border, 1));
    p.setBrush(theme.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace pv::offline
