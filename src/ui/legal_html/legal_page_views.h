#pragma once

#include <QScrollArea>
#include <QWidget>
#include <functional>

namespace pv {

class LegalHtmlView;

// A white sheet with the proportions and margins of an A4 page around any
// content: 75 of padding when offered 560 or more, else 28; as wide as
// offered and at least 1123 tall, growing with its content. Never scaled.
class LegalA4Page : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMinHeight = 1123; // 297 mm at 96 px per inch
    static constexpr int kMaxWidth = 794;   // 210 mm

    explicit LegalA4Page(QWidget *child, QWidget *parent = nullptr);
    static int paddingFor(int width) { return width >= 560 ? 75 : 28; }
    QWidget *child() const { return _child; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_child;
};

// The legal text editor's page view: the editor's current HTML on an A4
// sheet (at most 794 wide, centred, 24 around it) in a scrolling area of
// `background`; `setHtml` redraws it (the editor calls it on every change);
// a double click on the sheet calls `onDoubleTap`.
class LegalEditablePage : public QScrollArea
{
    Q_OBJECT
public:
    LegalEditablePage(const QColor &background, std::function<void()> onDoubleTap, QWidget *parent = nullptr);
    void setHtml(const QString &html);
    LegalA4Page *page() const { return _page; }
    LegalHtmlView *view() const { return _view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _place();

    QColor _background;
    std::function<void()> _onDoubleTap;
    QWidget *_area;
    LegalA4Page *_page;
    LegalHtmlView *_view;
};

// A short preview of a legal text: full width, at most `maxHeight` tall
// (only as tall as the text when shorter), a light rounded box whose inside
// scrolls with 16 of padding.
class LegalHtmlPreview : public QWidget
{
    Q_OBJECT
public:
    LegalHtmlPreview(const QString &html, int maxHeight, QWidget *parent = nullptr);
    LegalHtmlView *view() const { return _view; }
    QScrollArea *scrollArea() const { return _scroll; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int _maxHeight;
    QScrollArea *_scroll;
    LegalHtmlView *_view;
};

} // namespace pv
