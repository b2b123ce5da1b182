#pragma once

#include "ui/components/icon.h"

#include <QPixmap>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QSpacerItem;
class QSvgRenderer;
class QVBoxLayout;

namespace pv {

class PvAnimation;
class PvLabel;
class PvLoop;

// The illustration an empty state shows for its title and icon, or none
// ("assets/empty/<name>.svg").
std::optional<QString> pvEmptyIllustrationFor(const QString &title, const PvIconData &icon, bool compact = false,
                                              const std::optional<QString> &illustration = {},
                                              bool autoIllustration = true);

struct PvEmptyStateOptions
{
    QString message; // French source text
    QWidget *action = nullptr;
    bool compact = false;
    std::optional<QColor> iconColor;
    std::optional<QColor> iconBackground;
    std::optional<QString> illustration;
    bool autoIllustration = true;
};

// The placeholder of an empty list, search or panel: an illustration when
// one matches and its picture is bundled, else an icon box, then the texts.
class PvEmptyState : public QWidget
{
    Q_OBJECT
public:
    PvEmptyState(PvIconData icon, const QString &title, PvEmptyStateOptions options = {}, QWidget *parent = nullptr);
    const std::optional<QString> &resolvedIllustration() const { return _illustration; }
    // Whether the picture is shown (the illustration exists among the assets).
    bool showsIllustration() const { return _art != nullptr; }

protected:
    // The picture follows the available area, as in PvEmptyIllustration.
    void resizeEvent(QResizeEvent *event) override;

private:
    bool _compact = false;
    std::optional<QString> _illustration;
    QWidget *_art = nullptr;
};

// An animated picture from the assets: enters with a slight overshoot, then
// floats. The SVG is drawn once into a picture at the current size; each
// frame only moves, turns and scales that picture.
class PvFloatingArt : public QWidget
{
    Q_OBJECT
public:
    PvFloatingArt(const QString &asset, qreal size, QWidget *parent = nullptr);
    bool isValid() const;
    void setSide(qreal size);
    QSize sizeHint() const override { return QSize(qCeil(_size), qCeil(_size)); }
    static QString assetPath(const QString &asset); // ":/assets/empty/x.svg"

    // The entrance (0..1, linear; also the opacity) and the floating phase (0..1).
    qreal entrance() const;
    qreal floatPhase() const;
    bool isFloating() const;
    // Where the picture's centred square is drawn this frame.
    QTransform frameTransform() const;
    // Off when a surrounding block fades in with the entrance instead.
    void setFadesItself(bool on) { _fadesItself = on; }
    // How many times the SVG was drawn into the picture (once per size).
    int pictureRenders() const { return _renders; }

signals:
    void entranceChanged(qreal value);

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Acts only when the reduced-motion setting differs from the last one seen.
    void syncMotion();

    qreal _size;
    QSvgRenderer *_svg;
    QPixmap _picture;
    int _renders = 0;
    bool _fadesItself = true;
    std::optional<bool> _seenReduced;
    PvAnimation *_in;
    PvLoop *_float;
};

struct PvEmptyIllustrationOptions
{
    QString message;                  // empty: no message line
    QString actionLabel;
    std::function<void()> onAction;   // a filled pill button with a plus icon
    QWidget *action = nullptr;        // any further component
    bool compact = false;
    std::optional<qreal> artSize;
};

// An animated picture from the assets above a title, a message and actions.
// Texts are shown unchanged (callers translate them).
class PvEmptyIllustration : public QWidget
{
    Q_OBJECT
public:
    PvEmptyIllustration(const QString &asset, const QString &title, PvEmptyIllustrationOptions options = {},
                        QWidget *parent = nullptr);
    // The picture's side for an available area (either side may be unbounded: < 0).
    static qreal artSizeFor(qreal width, qreal height, bool compact, std::optional<qreal> artSize = {});
    PvFloatingArt *art() const { return _art; }
    // The factor the block is drawn at: below 1 only in an area too low for it.
    qreal blockScale() const { return _scale; }
    // The block shrinks to fit, so it asks for no minimum height.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Gap
    {
        QSpacerItem *item;
        int base;
    };
    void addGap(int base);
    void applyScale(qreal scale, qreal side);
    int blockHeightFor(int width) const;

    PvEmptyIllustrationOptions _options;
    PvFloatingArt *_art = nullptr;
    QVBoxLayout *_outer = nullptr;
    QVBoxLayout *_column = nullptr;
    std::vector<Gap> _gaps;
    std::vector<PvLabel *> _labels;
    qreal _scale = 1;
};

} // namespace pv
