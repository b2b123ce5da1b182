#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace pv {
class PvLoop;
}

namespace pv::documents {

struct DocThumbCardOptions
{
    bool selected = false;
    bool hovered = false;
    qreal aspectRatio = 210.0 / 297.0; // an upright A4 page
    std::optional<qreal> width;
    std::optional<QColor> borderColor;
};

// A selectable miniature of a document page, for the template and design
// galleries. The caller gives the content (a page image, the loading sketch,
// a rendered page), the caption and the corner marks (placed by their
// "thumbCorner" property), and tells the card whether it is selected and
// hovered; the card has no tap of its own.
class DocThumbCard : public QWidget
{
    Q_OBJECT
public:
    using Options = DocThumbCardOptions;
    DocThumbCard(QWidget *child, QWidget *caption = nullptr, QList<QWidget *> overlays = {}, Options options = {},
                 QWidget *parent = nullptr);

    void setSelected(bool selected);
    void setHovered(bool hovered);
    const Options &options() const { return _o; }
    // The look of the moment, as painted.
    QColor borderColorNow() const;
    qreal borderWidthNow() const;
    qreal shadowOpacity() const;
    qreal frameOpacity() const;
    QRect thumbRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void place();
    QWidget *_child;
    QWidget *_caption;
    QList<QWidget *> _overlays;
    QWidget *_frame;
    Options _o;
};

// The round accent check of a selected thumbnail.
class DocThumbCheck : public QWidget
{
    Q_OBJECT
public:
    explicit DocThumbCheck(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// The dark "Modifier" pill of a thumbnail's corner.
class DocThumbEditPill : public QWidget
{
    Q_OBJECT
public:
    DocThumbEditPill(std::function<void()> onEdit, const QString &tooltip, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onEdit;
};

// A placeholder glyph on the theme's muted surface.
class DocThumbEmpty : public QWidget
{
    Q_OBJECT
public:
    explicit DocThumbEmpty(PvIconData icon, QWidget *parent = nullptr);
    static PvIconData pageIcon();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
};

// The animated sketch of a page shown while a picture is on its way.
class DocThumbLoading : public QWidget
{
    Q_OBJECT
public:
    explicit DocThumbLoading(QWidget *parent = nullptr);
    // The content's opacity now, between 0.45 and 1.
    qreal contentOpacity() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvLoop *_ctl;
};

// A page picture from an address, covering its area from the top. No
// address or a failed load shows the page glyph; until the first picture
// arrives, the loading sketch; a picture already in memory shows at once.
// A new address keeps the previous picture until the next one is there.
class DocThumbNetworkImage : public QWidget
{
    Q_OBJECT
public:
    enum class Shown { empty, loading, image };
    explicit DocThumbNetworkImage(const std::optional<QString> &url, QWidget *parent = nullptr);
    void setUrl(const std::optional<QString> &url);
    Shown shown() const;
    const QImage &image() const { return _image; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void _start();
    void _show(QWidget *content);
    std::optional<QString> _url;
    QImage _image;
    int _generation = 0;
    bool _failed = false;
    QPointer<QWidget> _content;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace pv::documents
