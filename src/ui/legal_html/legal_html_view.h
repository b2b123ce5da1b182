#pragma once

#include "ui/legal_html/legal_html_style.h"

#include <QHash>
#include <QWidget>
#include <memory>
#include <optional>

namespace pv {

class LegalHtmlNode;
class LegalItem;

// Shows a legal text laid out from its parsed tree with our own cascade. The
// view does not scroll by itself; it takes the height its width needs.
// Scripts, remote content and images are never run or fetched; a link only
// reaches the caller's onLink, which decides what to open.
class LegalHtmlView : public QWidget
{
    Q_OBJECT
public:
    explicit LegalHtmlView(QWidget *parent = nullptr);
    ~LegalHtmlView() override;

    // Parses and shows HTML.
    void setHtml(const QString &html, const LegalTextStyle &style = {},
                 std::optional<LegalHtmlRenderOptions> options = std::nullopt);
    // Shows an already parsed tree (the HTML, if any, is ignored).
    void setTree(const LegalHtmlNode &tree, const LegalTextStyle &style = {},
                 std::optional<LegalHtmlRenderOptions> options = std::nullopt);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

    // Top of the block keyed `key` by the options' keyFor, in view coordinates.
    std::optional<int> anchorTop(const QString &key) const;
    // The link target under a point of the view.
    QString linkAt(QPoint point) const;
    // The visible text (blocks on their own lines), for copies and tests.
    QString plainText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layoutAt(int width) const;
    void rebuild(const LegalHtmlNode &tree, const LegalTextStyle &style);

    std::optional<LegalHtmlRenderOptions> m_options;
    std::unique_ptr<LegalItem> m_root;
    mutable int m_laidOutWidth = -1;
    mutable QHash<QString, qreal> m_anchors;
    QString m_pressedLink;
};

} // namespace pv
