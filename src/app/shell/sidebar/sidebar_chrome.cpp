#include "app/shell/sidebar/sidebar_chrome.h"

#include "features/offline/register_offline.h"

#include "app/shell/sidebar/sidebar_rows.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/components/shop/pv_shop_logo.h"
#include "widgets/plasma_orb.h"

#include <QMouseEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace pv {

namespace {

constexpr int kTextLeft = 46;

void paintFadingText(QPainter &p, const QRectF &box, const QString &text, const PvTextStyle &style, qreal t)
{
    const qreal opacity = sidebarTextOpacity(t);
    if (opacity <= 0 || box.width() <= 0)
        return;
    p.save();
    p.setOpacity(opacity);
    p.setClipRect(box);
    p.setFont(style.font());
    p.setPen(style.color);
    const QRectF moved = box.translated(-8 * t, 0);
    p.drawText(moved, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(style.font()).elidedText(text, Qt::ElideRight, moved.width()));
    p.restore();
}

// The initials of a name, at most two.
QString initialsOf(const QString &name)
{
    QString out;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        out.append(word.at(0).toUpper());
        if (out.size() == 2)
            break;
    }
    return out.isEmpty() ? QStringLiteral("?") : out;
}

} // namespace

SidebarBrand::SidebarBrand(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , _onTap(std::move(onTap))
{
    setFixedHeight(52);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("pv-sidebar-brand"));
}

void SidebarBrand::setRailProgress(qreal t)
{
    _t = t;
    update();
}

void SidebarBrand::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal margin = sidebarLerp(PvSpace::s4, PvSpace::s2, _t);
    const qreal inner = width() - 2 * margin;
    const QRectF logo(margin + sidebarLerp(0, (inner - 32) / 2, _t), (height() - 32) / 2, 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.accent);
    p.drawRoundedRect(logo, PvRadius::rBase, PvRadius::rBase);
    p.setFont(PvText::sans(18, theme.inkOnDeep, {}).withWeight(800).font());
    p.setPen(theme.inkOnDeep);
    p.drawText(logo, Qt::AlignCenter, QStringLiteral("P"));
    PvTextStyle word = PvText::sans(20, theme.text, {}).withWeight(700);
    word.letterSpacing = -0.5;
    paintFadingText(p, QRectF(margin + 44, 0, std::max<qreal>(0, width() - margin - 44 - PvSpace::s2), height()),
                    pv::tr(QStringLiteral("Pelvaro")), word, _t);
}

void SidebarBrand::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (_onTap && event->button() == Qt::LeftButton)
        _onTap();
}

SidebarSearchEntry::SidebarSearchEntry(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , _onTap(std::move(onTap))
{
    setFixedHeight(40);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("pv-sidebar-search"));
    setAccessibleName(pv::tr(QStringLiteral("Rechercher")));
}

void SidebarSearchEntry::setRailProgress(qreal t)
{
    _t = t;
    update();
}

void SidebarSearchEntry::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5);
    p.setPen(QPen(theme.inputBorder, 1));
    p.setBrush(_hover ? theme.hover : theme.inputFill);
    p.drawRoundedRect(box, PvRadius::rMd, PvRadius::rMd);
    const qreal iconX = sidebarLerp(PvSpace::s3, (width() - 20) / 2.0, _t);
    pvPaintIcon(p, QRectF(iconX, (height() - 20) / 2.0, 20, 20), PvIconData{0xF002, PvIconData::Font::faSolid}, 13,
                theme.textMuted);
    const QString chip = QStringLiteral("Ctrl ⇧ F");
    const PvTextStyle chipStyle = PvText::xxs(theme.textFaint, 600);
    const qreal chipWidth = QFontMetricsF(chipStyle.font()).horizontalAdvance(chip) + 10;
    const qreal opacity = sidebarTextOpacity(_t);
    if (opacity > 0) {
        p.save();
        p.setOpacity(opacity);
        const QRectF chipBox(width() - PvSpace::s2 - chipWidth, (height() - 18) / 2.0, chipWidth, 18);
        p.setPen(QPen(theme.border, 1));
        p.setBrush(theme.surface);
        p.drawRoundedRect(chipBox, PvRadius::rSm, PvRadius::rSm);
        p.setFont(chipStyle.font());
        p.setPen(chipStyle.color);
        p.drawText(chipBox, Qt::AlignCenter, chip);
        p.restore();
    }
    paintFadingText(p, QRectF(kTextLeft - 8, 0, std::max<qreal>(0, width() - kTextLeft - chipWidth - PvSpace::s3), height()),
                    pv::tr(QStringLiteral("Rechercher")), PvText::sm(theme.textMuted), _t);
}

void SidebarSearchEntry::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (_onTap && event->button() == Qt::LeftButton)
        _onTap();
}

void SidebarSearchEntry::enterEvent(QEnterEvent *)
{
    _hover = true;
    update();
}

void SidebarSearchEntry::leaveEvent(QEvent *)
{
    _hover = false;
    update();
}

SidebarAssistantEntry::SidebarAssistantEntry(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("pv-sidebar-assistant"));
    setFixedHeight(44);
    setCursor(Qt::PointingHandCursor);
    _orb = new PlasmaOrb(30, {}, 1.0, 0.9, this);
    _orb->setAttribute(Qt::WA_TransparentForMouseEvents);
    _place();
}

void SidebarAssistantEntry::setRailProgress(qreal t)
{
    _t = t;
    _place();
    update();
}

void SidebarAssistantEntry::setOpen(bool open)
{
    if (_open != open) {
        _open = open;
        _light();
    }
}

void SidebarAssistantEntry::_light()
{
    const bool lit = _open || _hover;
    _orb->setSpeed(lit ? 1.6 : 1.0);
    _orb->setGlow(lit ? 1.4 : 0.9);
    update();
}

void SidebarAssistantEntry::_place()
{
    const qreal x = sidebarLerp(PvSpace::s1, (width() - 36) / 2.0, _t);
    _orb->setGeometry(int(x + 3), (height() - 30) / 2, 30, 30);
}

void SidebarAssistantEntry::resizeEvent(QResizeEvent *)
{
    _place();
}

void SidebarAssistantEntry::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_open || _hover) {
        p.setPen(QPen(theme.accentBorder, 1));
        p.setBrush(theme.accentSoft);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rLg, PvRadius::rLg);
    }
    const qreal slot = std::max<qreal>(0, width() - kTextLeft - PvSpace::s2);
    paintFadingText(p, QRectF(kTextLeft + 2, 5, slot, 18), pv::tr(QStringLiteral("Pelvaro Intelligence")),
                    PvText::sm(theme.text, 600), _t);
    paintFadingText(p, QRectF(kTextLeft + 2, 23, slot, 16), pv::tr(QStringLiteral("Assistant IA")),
                    PvText::xs(theme.textMuted), _t);
}

void SidebarAssistantEntry::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (_onTap && event->button() == Qt::LeftButton)
        _onTap();
}

void SidebarAssistantEntry::enterEvent(QEnterEvent *)
{
    _hover = true;
    _light();
}

void SidebarAssistantEntry::leaveEvent(QEvent *)
{
    _hover = false;
    _light();
}

SidebarAccountBlock::SidebarAccountBlock(char32_t trailing, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , _trailing(trailing)
    , _onTap(std::move(onTap))
{
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
}

void SidebarAccountBlock::setRailProgress(qreal t)
{
    _t = t;
    _placeMark();
    update();
}

void SidebarAccountBlock::setAccount(const QString &title, const QString &line)
{
    _title = title;
    _line = line;
    setAccessibleName(title);
    _placeMark();
    update();
}

void SidebarAccountBlock::setMark(QWidget *mark)
{
    _mark = mark;
    mark->setParent(this);
    mark->show();
    _placeMark();
}

QRectF SidebarAccountBlock::_avatarRect() const
{
    return QRectF(sidebarLerp(PvSpace::s1, (width() - 36) / 2.0, _t), (height() - 36) / 2.0, 36, 36);
}

void SidebarAccountBlock::setPicture(const std::optional<QString> &url)
{
    if (url == _pictureUrl && (_picture != nullptr) == url.has_value())
        return;
    _pictureUrl = url;
    delete _picture;
    _picture = nullptr;
    if (url) {
        _picture = new ShopIconBox(url, _title, 36, PvRadius::rMd, std::nullopt, this);
        _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        _picture->show();
    }
    _placeMark();
    update();
}

void SidebarAccountBlock::_placeMark()
{
    if (_picture) {
        _picture->setGeometry(_avatarRect().toRect());
        if (_mark)
            _mark->raise();
    }
    if (!_mark)
        return;
    const QSize size = _mark->sizeHint();
    _mark->resize(size);
    if (_t >= 0.5) {
        const QRectF avatar = _avatarRect();
        _mark->move(int(avatar.right() - size.width() / 2.0), int(avatar.top() - size.height() / 2.0 + 2));
        return;
    }
    const qreal slot = std::max<qreal>(0, width() - kTextLeft - 20 - PvSpace::s1);
    const qreal titleWidth = std::min<qreal>(QFontMetricsF(PvText::sm({}, 600).font()).horizontalAdvance(_title), slot - size.width() - 6);
    _mark->move(int(kTextLeft + 2 + std::max<qreal>(0, titleWidth) + 6), int(6 + (18 - size.height()) / 2.0));
}

void SidebarAccountBlock::resizeEvent(QResizeEvent *)
{
    _placeMark();
}

void SidebarAccountBlock::paintEvent(QPaintEvent *)
{
    const PvTheme &theme = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (_hover) {
        p.setPen(QPen(theme.accentBorder, 1));
        p.setBrush(theme.accentSoft);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5), PvRadius::rLg, PvRadius::rLg);
    }
    const QRectF avatar = _avatarRect();
    p.setPen(Qt::NoPen);
    p.setBrush(theme.accentSoft);
    p.drawRoundedRect(avatar, PvRadius::rMd, PvRadius::rMd);
    p.setFont(PvText::xs(theme.accentInk, 700).font());
    p.setPen(theme.accentInk);
    p.drawText(avatar, Qt::AlignCenter, initialsOf(_title));
    const qreal slot = std::max<qreal>(0, width() - kTextLeft - 20 - PvSpace::s1);
    paintFadingText(p, QRectF(kTextLeft + 2, 6, slot, 18), _title, PvText::sm(theme.text, 600), _t);
    paintFadingText(p, QRectF(kTextLeft + 2, 25, slot, 16), _line, PvText::xs(theme.textMuted), _t);
    const qreal opacity = sidebarTextOpacity(_t);
    if (opacity > 0) {
        p.setOpacity(opacity);
        pvPaintIcon(p, QRectF(width() - 20, (height() - 16) / 2.0, 16, 16),
                    PvIconData{_trailing, PvIconData::Font::faSolid}, 11, _hover ? theme.accent : theme.textMuted);
    }
}

void SidebarAccountBlock::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (_onTap && event->button() == Qt::LeftButton)
        _onTap();
}

void SidebarAccountBlock::enterEvent(QEnterEvent *)
{
    _hover = true;
    update();
}

void SidebarAccountBlock::leaveEvent(QEvent *)
{
    _hover = false;
    update();
}

SidebarSyncBand::SidebarSyncBand(std::function<void(const QString &)> go, QWidget *parent)
    : QWidget(parent)
    , _go(std::move(go))
{
    setObjectName(QStringLiteral("pv-sidebar-sync-band"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(PvSpace::s1, PvSpace::s1_5, PvSpace::s1, PvSpace::s1);
    _build();
}

void SidebarSyncBand::setCollapsed(bool collapsed)
{
    if (collapsed == _collapsed)
        return;
    _collapsed = collapsed;
    _build();
}

void SidebarSyncBand::_build()
{
    delete _pill;
    _pill = offline::createSyncStatusPill(_collapsed ? offline::SyncPillForm::collapsed : offline::SyncPillForm::pill, false,
                                          _go, this);
    // The pill shows and hides itself as the offline mode changes; the band
    // takes no room while it is hidden.
    _pill->installEventFilter(this);
    static_cast<QHBoxLayout *>(layout())->addWidget(_pill, 0, _collapsed ? Qt::AlignHCenter : Qt::AlignLeft);
    refresh();
}

void SidebarSyncBand::refresh()
{
    setVisible(_pill && !_pill->isHidden());
}

bool SidebarSyncBand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _pill && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        refresh();
    return false;
}

void SidebarSyncBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(PvSpace::s1, 0, std::max(0, width() - 2 * PvSpace::s1), 1), PvTheme::of(this).sidebarDivider);
}

} // namespace pv
