#include "ui/legal_html/legal_page_views.h"

#include "theme/pv_fixed_colors.h"
#include "ui/components/paint_utils.h"
#include "ui/legal_html/legal_html_view.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pv {

namespace {

constexpr int kAround = 24;
constexpr int kPreviewPadding = 16;

// The sheet's text: Georgia 11 pt, dark grey, 1.6 lines.
LegalTextStyle pageTextStyle()
{
    LegalTextStyle style;
    style.family = QStringLiteral("Georgia");
    style.fallbacks = {QStringLiteral("Times New Roman"), QStringLiteral("serif")};
    style.fontSize = 14.666666666666666;
    style.color = PvFixed::color(PvFixed::gray800);
    style.lineHeight = 1.6;
    return style;
}

LegalTextStyle previewTextStyle()
{
    LegalTextStyle style;
    style.fontSize = 14;
    style.color = PvFixed::color(PvFixed::gray700);
    style.lineHeight = 1.5;
    return style;
}

// The area around the sheet: its colour and the sheet's two soft shadows.
class PageArea : public QWidget
{
public:
    PageArea(QColor background, QWidget *parent)
        : QWidget(parent)
        , _background(background)
    {
    }
    QPointer<QWidget> sheet;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), _background);
        if (!sheet)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = pvRoundedPath(QRectF(sheet->geometry()), 4);
        const QColor shade = pvAlpha(QColor(Qt::black), 0.1);
        pvPaintShadow(p, path, shade, QPointF(0, 20), 25, -5);
        pvPaintShadow(p, path, shade, QPointF(0, 8), 10, -6);
    }

private:
    QColor _background;
};

} // namespace

LegalA4Page::LegalA4Page(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , _child(child)
{
    setObjectName(QStringLiteral("legal-a4-page"));
    if (_child)
        _child->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int LegalA4Page::heightForWidth(int width) const
{
    const int padding = paddingFor(width);
    const int content = _child ? (_child->hasHeightForWidth() ? _child->heightForWidth(width - 2 * padding)
                                                              : _child->sizeHint().height())
                               : 0;
    return std::max(kMinHeight, content + 2 * padding);
}

QSize LegalA4Page::sizeHint() const
{
    const int w = width() > 0 ? width() : kMaxWidth;
    return {w, heightForWidth(w)};
}

void LegalA4Page::resizeEvent(QResizeEvent *)
{
    if (!_child)
        return;
    const int padding = paddingFor(width());
    const int inner = std::max(0, width() - 2 * padding);
    const int height = _child->hasHeightForWidth() ? _child->heightForWidth(inner) : _child->sizeHint().height();
    _child->setGeometry(padding, padding, inner, height);
}

void LegalA4Page::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(PvFixed::color(PvFixed::gray200), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

LegalEditablePage::LegalEditablePage(const QColor &background, std::function<void()> onDoubleTap, QWidget *parent)
    : QScrollArea(parent)
    , _background(background)
    , _onDoubleTap(std::move(onDoubleTap))
    , _area(new PageArea(background, nullptr))
    , _view(new LegalHtmlView)
{
    setObjectName(QStringLiteral("legal-editable-page"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _page = new LegalA4Page(_view, _area);
    static_cast<PageArea *>(_area)->sheet = _page;
    _page->setCursor(Qt::IBeamCursor);
    _page->installEventFilter(this);
    _view->installEventFilter(this);
    setWidget(_area);
    _view->setHtml(QString(), pageTextStyle());
    _place();
}

void LegalEditablePage::setHtml(const QString &html)
{
    _view->setHtml(html, pageTextStyle());
    _place();
}

bool LegalEditablePage::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == _page || watched == _view) && event->type() == QEvent::MouseButtonDblClick) {
        if (_onDoubleTap)
            _onDoubleTap();
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void LegalEditablePage::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    _place();
}

void LegalEditablePage::_place()
{
    const int available = viewport()->width();
    const int sheetWidth = std::max(0, std::min(LegalA4Page::kMaxWidth, available - 2 * kAround));
    const int sheetHeight = _page->heightForWidth(sheetWidth);
    _area->resize(available, sheetHeight + 2 * kAround);
    _page->setGeometry((available - sheetWidth) / 2, kAround, sheetWidth, sheetHeight);
    _area->update();
}

LegalHtmlPreview::LegalHtmlPreview(const QString &html, int maxHeight, QWidget *parent)
    : QWidget(parent)
    , _maxHeight(maxHeight)
    , _scroll(new QScrollArea(this))
    , _view(new LegalHtmlView)
{
    setObjectName(QStringLiteral("legal-html-preview"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
    _scroll->viewport()->setAutoFillBackground(false);
    _view->setHtml(html, previewTextStyle());
    _view->setContentsMargins(0, 0, 0, 0);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *inner = new QVBoxLayout(holder);
    inner->setContentsMargins(kPreviewPadding, kPreviewPadding, kPreviewPadding, kPreviewPadding);
    inner->addWidget(_view);
    _scroll->setWidget(holder);
}

int LegalHtmlPreview::heightForWidth(int width) const
{
    const int text = _view->heightForWidth(std::max(0, width - 2 * kPreviewPadding));
    return std::min(_maxHeight, text + 2 * kPreviewPadding);
}

QSize LegalHtmlPreview::sizeHint() const
{
    const int w = width() > 0 ? width() : 480;
    return {w, heightForWidth(w)};
}

void LegalHtmlPreview::resizeEvent(QResizeEvent *)
{
    // Inside the border; the padding keeps the text off the rounded corners.
    _scroll->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void LegalHtmlPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(PvFixed::color(PvFixed::gray100), 1));
    p.setBrush(PvFixed::color(PvFixed::gray50));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace pv
