#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace pv {

// The first letter or digit of a bank's name, upper-cased; "?" without one.
QString pvBankInitial(const QString &name);

struct PvBankAvatarOptions
{
    std::optional<QString> logoUrl;
    std::optional<QString> fallbackUrl;
    std::optional<QColor> color;
    QString name;
    qreal size = 30;
    bool tinted = true; // the bank colour behind the mark
};

// The one view that draws a bank's logo: a rounded square (radius a quarter of
// the side) holding the bank's vector logo in white on its colour, a
// full-bleed raster logo, a "_white." raster mark on its colour, or the bank's
// initial. Logos come through PvBankLogoCache; a logo already remembered is
// drawn in the first frame.
class PvBankAvatar : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { pending, svg, raster, none };

    explicit PvBankAvatar(PvBankAvatarOptions options, QWidget *parent = nullptr);

    // New parameters; the logo is looked up again only when an address changed.
    void setOptions(PvBankAvatarOptions options);
    const PvBankAvatarOptions &options() const { return _options; }

    // Tile variants first: logo's tile, logo, fallback's tile, fallback.
    static QStringList candidatesFor(const std::optional<QString> &logoUrl, const std::optional<QString> &fallbackUrl);
    QStringList candidates() const { return candidatesFor(_options.logoUrl, _options.fallbackUrl); }

    Kind kind() const { return _kind; }
    // The candidate whose bytes are shown (svg and raster).
    const QString &shownAddress() const { return _address; }
    int generation() const { return _generation; }
    // The square's fill; none when not tinted or behind a full-bleed picture.
    std::optional<QColor> background() const;
    // The initial shown (empty: the building-columns glyph).
    QString initial() const;
    QSize sizeHint() const override;

signals:
    // The logo was shown, or given up for the initial.
    void kindChanged(pv::PvBankAvatar::Kind kind);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void resolve();
    void show(Kind kind, const QByteArray &bytes, const QString &address);
    void rasterFailed(const QString &address);
    void startLoad(int from, int generation);
    void paintInitial(QPainter &p, const QRectF &box) const;
    QImage composed(qreal dpr);
    friend struct PvBankAvatarLoader;

    PvBankAvatarOptions _options;
    Kind _kind = Kind::pending;
    QByteArray _bytes;
    QString _address;
    int _generation = 0;
    // The tile as last drawn, until the look or the size changes.
    QImage _picture;
    qreal _pictureDpr = 0;
};

} // namespace pv
