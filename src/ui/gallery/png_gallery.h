#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QGridLayout;

namespace pv {

// One page of the gallery: captioned controls on the theme's background, two
// per row. Every control added is probed (the fill just inside its top edge
// and its centre) and the colours are written to the manifest.
class PvGallerySheet : public QWidget
{
    Q_OBJECT
public:
    explicit PvGallerySheet(const QString &title, QWidget *parent = nullptr);
    // `columns` > 1 lets a wide control take the rest of its row.
    void add(const QString &caption, QWidget *control, int columns = 1);

    struct Cell
    {
        QString caption;
        QWidget *control;
    };
    const QList<Cell> &cells() const { return _cells; }
    // The page shows this control with the keyboard focus (others show
    // controls at rest).
    void focusOn(QWidget *control) { _focus = control; }
    QWidget *focusTarget() const { return _focus; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QGridLayout *_grid;
    QList<Cell> _cells;
    int _count = 0;
    QPointer<QWidget> _focus;
};

// Renders every design-system control in its states, in the light and the
// dark theme, to PNG files, and writes a manifest ("manifest.json") listing
// each file with a few probed pixel colours, so that a reviewer can look at
// the whole kit at once. Runs offscreen.
//
// Other parts of the design system add their pages through the two register
// calls before `render`; a page registered again under the same name replaces
// the earlier one. Pages are rendered in registration order, after the
// controls' own pages. The data views register theirs in
// `pv::registerViewsGallery()`, declared in "ui/views/views_gallery.h": the
// gallery program (pelvaro-gallery) calls it whenever that header exists.
class PvPngGallery
{
public:
    struct Probe
    {
        QString what;
        QPoint at;
        QColor color;
    };
    struct Page
    {
        QString file; // relative to the output folder
        QString theme;
        QList<Probe> probes;
    };

    // A page of controls: `make` builds a fresh sheet (no parent) once per
    // theme, after the theme was applied; the gallery owns and deletes it.
    static void registerSheet(const QString &name, std::function<PvGallerySheet *()> make);
    // A page of overlays: the gallery shows an empty window of `windowSize`,
    // calls `open` with it (open dialogs, menus, toasts on it), grabs the
    // window, then closes whatever is still open. The top overlay's content
    // is probed.
    static void registerWindowPage(const QString &name, std::function<void(QWidget *window)> open,
                                   QSize windowSize = QSize(1100, 760));
    // The names registered so far, the controls' own pages included.
    static QStringList pageNames();
    // A fresh sheet of page `name` (the caller owns it); none for overlay pages.
    static PvGallerySheet *makeSheet(const QString &name);
    // The opener and window size of overlay page `name` (no opener for sheets).
    static std::pair<std::function<void(QWidget *window)>, QSize> windowPage(const QString &name);

    // Writes into `folder` (created when missing); returns the pages written.
    static QList<Page> render(const QString &folder);
};

} // namespace pv
