#pragma once

#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/icon.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class PvHover;

// A form cell that takes a whole row of a PvFormGrid.
class PvFormSpan : public QWidget
{
    Q_OBJECT
public:
    explicit PvFormSpan(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return _child; }

private:
    QWidget *_child;
};

// One placed cell of a form grid: the child's index (-1 for an empty filler)
// and the columns it takes.
struct PvFormCell
{
    int index = -1;
    int span = 1;
    bool operator==(const PvFormCell &) const = default;
};
// The rows of a form grid: spans start a new row and take all of it; rows
// that end early are completed with empty cells.
QList<QList<PvFormCell>> pvFormGridRows(const QList<bool> &spans, int columns);
int pvFormGridColumns(qreal width, int columns, qreal collapseBelow);

struct PvFormGridOptions
{
    int columns = 2;
    qreal columnGap = 16;
    qreal rowGap = 16;
    qreal collapseBelow = 560;
};

// Fields in a responsive grid: `columns` per row from `collapseBelow` wide,
// one column below.
class PvFormGrid : public QWidget
{
    Q_OBJECT
public:
    PvFormGrid(QList<QWidget *> children, PvFormGridOptions options = {}, QWidget *parent = nullptr);
    int columnsNow() const { return pvFormGridColumns(width(), _o.columns, _o.collapseBelow); }
    QList<QList<PvFormCell>> rowsNow() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    int layoutFor(int width, bool apply);
    QList<QWidget *> _children;
    QList<bool> _spans;
    PvFormGridOptions _o;
};

// The heading of a form section: icon tile, title, subtitle, trailing.
class PvSectionTitle : public QWidget
{
    Q_OBJECT
public:
    PvSectionTitle(const QString &title, PvIconData icon, const QString &subtitle = {}, QWidget *trailing = nullptr,
                   QMargins padding = QMargins(PvSpace::none, PvSpace::none, PvSpace::none, PvSpace::s3_5), QWidget *parent = nullptr);
};

struct PvLinkOptions
{
    std::function<void()> onTap;
    std::optional<PvIconData> icon;
    std::optional<QColor> color;
    qreal size = 13;
    bool bold = true;
    bool external = false;
};

// An inline piece of a rich sentence: its (translated) text and style. The
// sentence's label keeps the mouse cursor: a span sets none of its own.
struct PvTextSpan
{
    QString text;
    PvTextStyle style;
    // The span as rich text for the sentence's label, its text escaped.
    QString html() const;
};

// A text link, underlined while hovered.
class PvLink : public QWidget
{
    Q_OBJECT
public:
    PvLink(const QString &label, PvLinkOptions options = {}, QWidget *parent = nullptr);
    // The link inside the sign-up terms sentence: "conditions générales de
    // vente", 12 px semibold, indigo, underlined.
    static PvTextSpan span();
    QColor inkNow() const;
    bool underlined() const;
    // The size of the trailing open-in-new icon (size − 1), none without it.
    std::optional<qreal> externalIconSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    PvLinkOptions _o;
    PvHover *_hover;
};

// A keyboard key cap ("⌘K", "esc").
class PvKbd : public QWidget
{
    Q_OBJECT
public:
    explicit PvKbd(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
};

// Two rules with a word between them ("OU").
class PvDivider : public QWidget
{
    Q_OBJECT
public:
    explicit PvDivider(const QString &label, std::optional<QColor> color = {}, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    std::optional<QColor> _color;
};

// ---- Settings glyphs ----------------------------------------------------------

QColor pvSettingsTileBase(bool dark, const QColor &surface);
QList<QColor> pvSettingsTileColors(bool dark, bool danger);
// The glyph size of a tile without a given one: 18/40 of the side for Font
// Awesome glyphs, 21/40 for others.
qreal pvSettingsGlyphSize(qreal size, const PvIconData &icon);

// A white glyph painted with the readable ink of the brand gradient.
class PvSettingsGlyph : public QWidget
{
    Q_OBJECT
public:
    PvSettingsGlyph(PvIconData icon, qreal size, bool danger = false, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
    qreal _size;
    bool _danger;
};

struct PvSettingsIconOptions
{
    std::optional<PvIconData> icon;
    QWidget *child = nullptr;
    std::optional<qreal> glyphSize;
    bool danger = false;
    std::optional<QColor> color;
};

// The brand-gradient icon tile of settings lists, menus and phone tiles.
class PvSettingsIcon : public QWidget
{
    Q_OBJECT
public:
    PvSettingsIcon(qreal size, qreal radius, PvSettingsIconOptions options, QWidget *parent = nullptr);
    qreal glyphSize() const;
    QSize sizeHint() const override;

private:
    qreal _size;
    PvSettingsIconOptions _o;
};

// ---- Settings navigation ------------------------------------------------------

struct PvSettingsNavEntry
{
    QString id; // empty for section headings
    QString label; // shown unchanged
    std::optional<PvIconData> icon;
    std::optional<QColor> color;
    bool section = false;
};

// The side menu of the settings pages.
class PvSettingsNav : public QWidget
{
    Q_OBJECT
public:
    PvSettingsNav(QList<PvSettingsNavEntry> entries, const QString &selectedId, std::function<void(QString)> onSelect,
                  QWidget *header = nullptr, QMargins padding = QMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3), QWidget *parent = nullptr);
    // The item widgets, selected ones report "selected" true.
    QList<QWidget *> items() const { return _items; }
    QString selectedId() const { return _selected; }

private:
    QString _selected;
    QList<QWidget *> _items;
};

// The round frosted button of the settings top bar.
class PvSettingsNavButton : public QWidget
{
    Q_OBJECT
public:
    PvSettingsNavButton(PvIconData icon, std::function<void()> onTap, const QString &label, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvIconData _icon;
    PvHover *_hover;
};

// The frosted top bar of settings pages on phones, fading in as the page scrolls.
class PvSettingsNavBar : public QWidget
{
    Q_OBJECT
public:
    PvSettingsNavBar(const QString &title, std::function<void()> onBack = {}, bool close = false,
                     QWidget *trailing = nullptr, QWidget *parent = nullptr);
    // Where the scrolled content starts under the bar.
    static qreal contentTop(qreal topInset);
    // Offset ÷ 24, within 0..1.
    static qreal progressFor(qreal scrollOffset);
    void setProgress(qreal progress);
    qreal progress() const { return _progress; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _progress = 1;
};

// A tappable settings line: tile, label (two lines), trailing, chevron.
class PvSettingsRow : public QWidget
{
    Q_OBJECT
public:
    PvSettingsRow(PvIconData icon, const QString &label, std::function<void()> onTap = {}, QWidget *trailing = nullptr,
                  QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvHover *_hover;
};

// ---- Shell markers ------------------------------------------------------------

// Tells pages that the shell's frame surrounds them.
class PvShellFrame : public QWidget
{
    Q_OBJECT
public:
    explicit PvShellFrame(QWidget *child, QWidget *parent = nullptr);
    static bool applied(const QWidget *widget);
    // 0 inside the frame (it already gives the top space), else `top`.
    static qreal top(const QWidget *widget, qreal top);
};

// Page content as a rounded card inside the shell frame; unchanged outside it.
class PvShellCard : public QWidget
{
    Q_OBJECT
public:
    explicit PvShellCard(QWidget *child, QWidget *parent = nullptr);
    bool framed() const { return _framed; }
    // Side inset inside the frame for a screen width.
    static int sideInset(qreal screenWidth);

protected:
    void showEvent(QShowEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void apply();
    QWidget *_child;
    bool _framed = false;
};

// Hands the shell's flow alert down to list pages; dependants hear of a
// change only when the alert really changes.
class PvListAlertScope : public QWidget
{
    Q_OBJECT
public:
    PvListAlertScope(QWidget *alert, QWidget *child, QWidget *parent = nullptr);
    void setAlert(QWidget *alert);
    QWidget *alert() const { return _alert; }
    static PvListAlertScope *of(const QWidget *widget);

signals:
    void alertChanged();

private:
    QPointer<QWidget> _alert;
};

} // namespace pv
