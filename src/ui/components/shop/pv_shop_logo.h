#pragma once

#include "ui/components/shop/logo_plan.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace pv {

// Initials of a shop and the colour behind them (also behind unknown banks).
namespace PvShopInitials {
QString text(const QString &name);
QColor color(const QString &name);
} // namespace PvShopInitials

// A decoded logo (at most 256 px on its longer side) with its plan.
struct PvLogoRender
{
    QImage image;
    PvLogoPlan plan;
};

// Shop logos decoded and analysed once per picture for the process: at most
// 40, least recently asked first out; failures are not kept, so a failed logo
// is tried again next time. One load serves every view that asks meanwhile.
class PvShopLogoCache
{
public:
    static constexpr int kMaxEntries = 40;
    static constexpr int kMaxEdge = 256;
    static constexpr qint64 kMaxBytes = 5 * 1024 * 1024;
    // `key`: a local file path (when `isFile`) or a resolved address.
    static QCoro::Task<std::optional<PvLogoRender>> get(QString key, bool isFile);
    static bool holds(const QString &key);
    static void reset();
};

// Draws a render's picture in a square of `size`.
void pvPaintLogo(QPainter &p, const QRectF &square, const PvLogoRender &render);

struct PvShopLogoOptions
{
    QString name;
    std::optional<QString> logoUrl;
    std::optional<QString> file; // a local picture; wins over the address
    qreal size = 40;
    std::optional<qreal> radius; // 0.26 × size unless given
};

// A shop's logo, legible at any shape in a small rounded square; coloured
// initials while nothing is loaded or when the picture cannot be had.
class PvShopLogo : public QWidget
{
    Q_OBJECT
public:
    explicit PvShopLogo(PvShopLogoOptions options, QWidget *parent = nullptr);
    void setOptions(PvShopLogoOptions options);
    const std::optional<PvLogoRender> &render() const { return _render; }
    const QString &key() const { return _key; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void load();
    friend struct PvShopLogoLoader;

    PvShopLogoOptions _options;
    QString _key;
    std::optional<PvLogoRender> _render;
};

// A shop logo with an optional 1-pixel border of the same radius.
class ShopIconBox : public QWidget
{
    Q_OBJECT
public:
    ShopIconBox(const std::optional<QString> &logoUrl, const QString &name, qreal size, qreal radius,
                std::optional<QColor> border = std::nullopt, QWidget *parent = nullptr);
    PvShopLogo *logo() const { return _logo; }
    const std::optional<QColor> &border() const { return _border; }

private:
    PvShopLogo *_logo;
    qreal _radius;
    std::optional<QColor> _border;
};

} // namespace pv
