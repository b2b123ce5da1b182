#include "ui/legal_html/legal_html_view.h"

#include "ui/legal_html/legal_html_builder.h"
#include "ui/legal_html/legal_html_node.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace pv {

LegalHtmlView::LegalHtmlView(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_root = std::make_unique<LegalEmptyItem>();
}

LegalHtmlView::~LegalHtmlView() = default;

void LegalHtmlView::setHtml(const QString &html, const LegalTextStyle &style, std::optional<LegalHtmlRenderOptions> options)
{
    m_options = std::move(options);
    const auto tree = parseLegalHtml(html);
    rebuild(*tree, style);
}

void LegalHtmlView::setTree(const LegalHtmlNode &tree, const LegalTextStyle &style, std::optional<LegalHtmlRenderOptions> options)
{
    m_options = std::move(options);
    rebuild(tree, style);
}

void LegalHtmlView::rebuild(const LegalHtmlNode &tree, const LegalTextStyle &style)
{
    LegalCtx ctx;
    ctx.style = style;
    if (!ctx.style.color)
        ctx.style.color = palette().color(QPalette::WindowText);
    ctx.textAlign = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    LegalHtmlBuilder builder(m_options ? &*m_options : nullptr);
    m_root = LegalHtmlBuilder::stackBlocks(builder.blocks(tree, ctx));
    m_laidOutWidth = -1;
    updateGeometry();
    update();
}

void LegalHtmlView::layoutAt(int width) const
{
    if (width == m_laidOutWidth)
        return;
    m_root->layout(std::max(0, width));
    m_laidOutWidth = width;
    m_anchors.clear();
    m_root->collectAnchors({0, 0}, m_anchors);
}

int LegalHtmlView::heightForWidth(int width) const
{
    layoutAt(width);
    return int(std::ceil(m_root->size.height()));
}

QSize LegalHtmlView::sizeHint() const
{
    const int w = width() > 0 ? width() : 600;
    return {w, heightForWidth(w)};
}

std::optional<int> LegalHtmlView::anchorTop(const QString &key) const
{
    layoutAt(width());
    const auto found = m_anchors.constFind(key);
    if (found == m_anchors.cend())
        return std::nullopt;
    return int(std::floor(found.value()));
}

QString LegalHtmlView::linkAt(QPoint point) const
{
    layoutAt(width());
    return m_root->linkAt(point);
}

QString LegalHtmlView::plainText() const { return m_root->plainText(); }

void LegalHtmlView::paintEvent(QPaintEvent *event)
{
    layoutAt(width());
    QPainter painter(this);
    painter.setClipRect(event->rect());
    m_root->paint(painter, {0, 0});
}

void LegalHtmlView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int before = m_laidOutWidth >= 0 ? int(std::ceil(m_root->size.height())) : -1;
    layoutAt(width());
    if (int(std::ceil(m_root->size.height())) != before)
        updateGeometry();
}

void LegalHtmlView::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(linkAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void LegalHtmlView::mousePressEvent(QMouseEvent *event)
{
    m_pressedLink = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : QString();
    if (m_pressedLink.isEmpty())
        QWidget::mousePressEvent(event);
}

void LegalHtmlView::mouseReleaseEvent(QMouseEvent *event)
{
    const QString pressed = std::exchange(m_pressedLink, QString());
    if (!pressed.isEmpty() && pressed == linkAt(event->position().toPoint()) && m_options && m_options->onLink) {
        m_options->onLink(pressed);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace pv
