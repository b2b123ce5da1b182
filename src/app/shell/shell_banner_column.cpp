#include "app/shell/shell_banner_column.h"

#include "theme/pv_space.h"

#include <QEvent>

namespace pv {

namespace {
constexpr int kMinPhoneHeight = 480;
constexpr int kPhoneGapBelow = 8;
} // namespace

ShellBannerInsets shellBannerInsets(bool hasBanners, bool mobile, bool keyboardOpen, int screenHeight,
                                    bool fullTopInset, int viewPaddingTop, int paddingTop)
{
    ShellBannerInsets insets;
    insets.shown = hasBanners && (!mobile || (!keyboardOpen && screenHeight >= kMinPhoneHeight));
    if (!insets.shown)
        return insets;
    insets.top = fullTopInset ? std::max(viewPaddingTop, paddingTop) : viewPaddingTop;
    return insets;
}

ShellBannerColumn::ShellBannerColumn(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pv-shell-banners"));
}

void ShellBannerColumn::addBanner(QWidget *banner)
{
    banner->setParent(this);
    banner->installEventFilter(this);
    _banners.append(banner);
    emit heightChanged();
}

QRect ShellBannerColumn::place(const QRect &area)
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &banner : _banners) {
        if (banner && !banner->isHidden())
            shown.append(banner);
    }
    // The desktop has no safe area: the inset is the screen's, 0 here.
    const ShellBannerInsets insets = shellBannerInsets(!shown.isEmpty(), _mobile, false, area.height(), false, 0, 0);
    if (!insets.shown) {
        setGeometry(area.x(), area.y(), area.width(), 0);
        return area;
    }
    const int side = _mobile ? PvSpace::s2 : PvSpace::s3;
    int y = insets.top + PvSpace::s2;
    for (QWidget *banner : shown) {
        const int w = std::max(0, area.width() - 2 * side);
        const int h = banner->hasHeightForWidth() ? banner->heightForWidth(w) : banner->sizeHint().height();
        banner->setGeometry(side, y, w, h);
        y += h + PvSpace::s2;
    }
    if (_mobile)
        y += kPhoneGapBelow - PvSpace::s2;
    setGeometry(area.x(), area.y(), area.width(), y);
    raise();
    return QRect(area.x(), area.y() + y, area.width(), std::max(0, area.height() - y));
}

bool ShellBannerColumn::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        emit heightChanged();
        break;
    default:
        break;
    }
    return false;
}

} // namespace pv
