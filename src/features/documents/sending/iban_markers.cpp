#include "features/documents/sending/iban_markers.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/sending/iban_guard.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace pv::documents {

namespace {

constexpr PvIconData kWarning{0xF071, PvIconData::Font::faSolid};
constexpr PvIconData kBank{0xF19C, PvIconData::Font::faSolid};

} // namespace

IbanWarnIcon::IbanWarnIcon(qreal size, QWidget *parent)
    : QWidget(parent)
    , _size(size)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(IbanGuard::tooltip());
    setAccessibleName(IbanGuard::tooltip());
}

QSize IbanWarnIcon::sizeHint() const { return QSize(int(std::ceil(_size)), int(std::ceil(_size))); }

void IbanWarnIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pvPaintIcon(p, QRectF(rect()), kWarning, _size * 0.9, style::notice(this).icon);
}

void IbanWarnIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        detach(IbanGuard::openAddModal(this), QStringLiteral("iban add flow"));
}

IbanWarnBadge::IbanWarnBadge(const DocumentTypeMeta &type, qreal size, QWidget *parent)
    : QWidget(parent)
    , _type(type)
    , _icon(new IbanWarnIcon(size, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_icon);
    connect(&IbanGuard::instance(), &IbanGuard::changed, this, &IbanWarnBadge::follow);
    follow();
}

bool IbanWarnBadge::showing() const { return IbanGuard::instance().blocksType(_type); }

void IbanWarnBadge::follow()
{
    const bool on = showing();
    _icon->setVisible(on);
    setFixedSize(on ? _icon->sizeHint() : QSize(0, 0));
    updateGeometry();
}

IbanGuardBanner::IbanGuardBanner(const DocumentTypeMeta &type, QMargins margin, QWidget *parent)
    : QWidget(parent)
    , _type(type)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(margin);
    _box = new QWidget(this);
    _box->setObjectName(QStringLiteral("iban-guard-banner"));
    auto *row = new QHBoxLayout(_box);
    row->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s2, PvSpace::s2);
    row->setSpacing(PvSpace::s2);
    const PvBannerTone tone = style::notice(this);
    row->addWidget(new PvIcon(kWarning, 16, tone.icon, _box));
    auto *text = new QLabel(IbanGuard::bannerText(), _box);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, tone.title);
    text->setPalette(palette);
    row->addWidget(text, 1);
    row->addWidget(new PvButton(QStringLiteral("Connecter ma banque"),
                                [this] { detach(IbanGuard::openAddModal(this), QStringLiteral("iban add flow")); },
                                {.variant = PvButtonVariant::outline, .size = PvButtonSize::sm, .icon = kBank,
                                 .color = tone.icon},
                                _box));
    outer->addWidget(_box);
    connect(&IbanGuard::instance(), &IbanGuard::changed, this, &IbanGuardBanner::follow);
    follow();
}

bool IbanGuardBanner::showing() const { return IbanGuard::instance().blocksType(_type); }

void IbanGuardBanner::follow()
{
    const bool on = showing();
    // Off, the banner is an empty box of no height (it never shows itself as a window).
    _box->setVisible(on);
    setMaximumHeight(on ? QWIDGETSIZE_MAX : 0);
    updateGeometry();
}

void IbanGuardBanner::paintEvent(QPaintEvent *)
{
    if (!_box->isVisible())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvBannerTone tone = style::notice(this);
    p.setPen(QPen(tone.iconBox, 1));
    p.setBrush(tone.background);
    p.drawRoundedRect(QRectF(_box->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rMd, PvRadius::rMd);
}

} // namespace pv::documents
