#include "ui/components/bank/pv_bank_avatar.h"

#include "core/async/detach.h"
#include "core/process/process_state.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_media.h"
#include "theme/pv_text.h"
#include "ui/components/avatar.h"
#include "ui/components/bank/bank_logo_cache.h"
#include "ui/components/bank_marks.h"
#include "ui/components/icon.h"
#include "ui/components/paint_utils.h"
#include "ui/media/public_picture_fetch.h"

#include <QCache>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QtMath>

namespace pv {

namespace {

// Logos drawn at one size, shared by every avatar: a list of accounts paints
// each bank's picture once, not once per row and frame. Cost in kilobytes.
QCache<QString, QImage> &preparedLogos()
{
    static QCache<QString, QImage> cache(16 * 1024);
    return cache;
}
// Raster logos decoded once per address.
QCache<QString, QImage> &decodedLogos()
{
    static QCache<QString, QImage> cache(32 * 1024);
    return cache;
}
const ProcessReset preparedLogosReset("PvBankAvatar pictures", [] {
    preparedLogos().clear();
    decodedLogos().clear();
});

int costOf(const QImage &image) { return int(qMax<qsizetype>(1, image.sizeInBytes() / 1024)); }

QImage decodedRaster(const QString &address, const QByteArray &bytes)
{
    if (const QImage *held = decodedLogos().object(address))
        return *held;
    QImage image = pvDecodePicture(bytes);
    if (!image.isNull())
        decodedLogos().insert(address, new QImage(image), costOf(image));
    return image;
}

std::optional<QByteArray> safeSvg(const QByteArray &bytes)
{
    const auto safe = pvSanitizeRemoteSvg(bytes);
    if (!safe)
        return std::nullopt;
    QSvgRenderer probe(*safe);
    if (!probe.isValid())
        return std::nullopt;
    return safe;
}

// Every painted pixel of `image` in `color` (source-in).
void recolour(QImage &image, const QColor &color)
{
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
}

QImage renderedSvg(const QByteArray &bytes, int edge)
{
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const auto safe = pvSanitizeRemoteSvg(bytes);
    if (!safe)
        return image;
    QSvgRenderer renderer(*safe);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(0, 0, edge, edge));
    }
    recolour(image, PvFixed::color(PvFixed::white));
    return image;
}

// `source` scaled to fit inside (or, covering, to fill) an edge-square.
QImage fittedRaster(const QImage &source, int edge, bool cover)
{
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QImage scaled = source.scaled(edge, edge, cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation);
    QPainter p(&image);
    p.drawImage(QPointF((edge - scaled.width()) / 2.0, (edge - scaled.height()) / 2.0), scaled);
    return image;
}

} // namespace

// The asynchronous walk over the candidates; holds only a guarded pointer.
struct PvBankAvatarLoader
{
    static QCoro::Task<void> run(QPointer<PvBankAvatar> view, QStringList candidates, int from, int generation)
    {
        for (int i = from; i < candidates.size(); ++i) {
            const QString address = candidates.at(i);
            const bool vector = pvIsBankSvgUrl(address);
            auto loading = PvBankLogoCache::load(address);
            const std::optional<QByteArray> bytes = co_await std::move(loading);
            if (!view || view->_generation != generation)
                co_return;
            if (!bytes || (vector && !pvLooksLikeSvg(*bytes)))
                continue;
            view->show(vector ? PvBankAvatar::Kind::svg : PvBankAvatar::Kind::raster, *bytes, address);
            co_return;
        }
        if (view && view->_generation == generation)
            view->show(PvBankAvatar::Kind::none, {}, {});
    }
};

QString pvBankInitial(const QString &name)
{
    for (const QChar ch : name)
        if (ch.isLetterOrNumber())
            return QString(ch).toUpper();
    return QStringLiteral("?");
}

PvBankAvatar::PvBankAvatar(PvBankAvatarOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    setFixedSize(sizeHint());
    // Announced as a picture named after the bank (nothing without a name).
    setAccessibleName(_options.name.trimmed());
    resolve();
}

void PvBankAvatar::setOptions(PvBankAvatarOptions options)
{
    const bool addresses = options.logoUrl != _options.logoUrl || options.fallbackUrl != _options.fallbackUrl;
    _options = std::move(options);
    _picture = QImage();
    setFixedSize(sizeHint());
    setAccessibleName(_options.name.trimmed());
    if (addresses)
        resolve();
    update();
}

QStringList PvBankAvatar::candidatesFor(const std::optional<QString> &logoUrl, const std::optional<QString> &fallbackUrl)
{
    QStringList out;
    for (const auto &raw : {logoUrl, fallbackUrl}) {
        const QString text = raw.value_or(QString()).trimmed();
        if (text.isEmpty())
            continue;
        const QString resolved = PvMedia::resolve(text);
        if (resolved.isEmpty())
            continue;
        if (const auto tile = pvBankTileSvgUrl(resolved); tile && !out.contains(*tile))
            out.append(*tile);
        if (!out.contains(resolved))
            out.append(resolved);
    }
    return out;
}

void PvBankAvatar::resolve()
{
    const int generation = ++_generation;
    const QStringList list = candidates();
    for (const QString &address : list) {
        const auto bytes = PvBankLogoCache::remembered(address);
        if (!bytes)
            break;
        const bool vector = pvIsBankSvgUrl(address);
        if (vector && !pvLooksLikeSvg(*bytes))
            continue;
        show(vector ? Kind::svg : Kind::raster, *bytes, address);
        if (_generation == generation && _kind != Kind::pending)
            return;
    }
    _kind = list.isEmpty() ? Kind::none : Kind::pending;
    _bytes.clear();
    _address.clear();
    _picture = QImage();
    if (!list.isEmpty())
        startLoad(0, generation);
}

void PvBankAvatar::startLoad(int from, int generation)
{
    detach(PvBankAvatarLoader::run(QPointer<PvBankAvatar>(this), candidates(), from, generation),
           QStringLiteral("bank logo"));
}

void PvBankAvatar::show(Kind kind, const QByteArray &bytes, const QString &address)
{
    _kind = kind;
    _bytes = bytes;
    _address = address;
    _picture = QImage();
    // A picture that cannot be drawn gives way to the next candidate once
    // this turn is over, never from inside a paint.
    const bool drawable = kind == Kind::raster ? !decodedRaster(address, bytes).isNull()
                        : kind == Kind::svg    ? safeSvg(bytes).has_value()
                                               : true;
    if (!drawable) {
        const QString failed = address;
        QMetaObject::invokeMethod(this, [this, failed] { rasterFailed(failed); }, Qt::QueuedConnection);
    }
    update();
    emit kindChanged(_kind);
}

void PvBankAvatar::rasterFailed(const QString &address)
{
    if (_address != address || _kind == Kind::none)
        return;
    const QStringList list = candidates();
    const int index = int(list.indexOf(address));
    const int generation = ++_generation;
    if (index >= 0 && index + 1 < list.size()) {
        startLoad(index + 1, generation);
        return;
    }
    show(Kind::none, {}, {});
}

std::optional<QColor> PvBankAvatar::background() const
{
    if (!_options.tinted)
        return std::nullopt;
    if (_kind == Kind::raster && !pvIsWhiteMarkUrl(_address))
        return std::nullopt;
    return PvBankColors::resolve(_options.color, _options.name);
}

QString PvBankAvatar::initial() const
{
    const QString name = _options.name.trimmed();
    return name.isEmpty() ? QString() : pvBankInitial(name);
}

QSize PvBankAvatar::sizeHint() const { return QSize(qCeil(_options.size), qCeil(_options.size)); }

void PvBankAvatar::paintInitial(QPainter &p, const QRectF &box) const
{
    const qreal s = _options.size;
    const QColor white = PvFixed::color(PvFixed::white);
    const QString letter = initial();
    if (letter.isEmpty()) {
        pvPaintIcon(p, box, PvIconData{0xF19C, PvIconData::Font::faSolid}, 0.42 * s, white);
        return;
    }
    pvDrawText(p, box, PvText::sans(0.45 * s, white, {.weight = 700, .height = 1.0}), letter, Qt::AlignCenter);
}

QImage PvBankAvatar::composed(qreal dpr)
{
    // The whole tile is drawn once per look and size and shared by every
    // avatar showing it: a list repaints with one image draw per row.
    const qreal s = _options.size;
    const int pixels = qMax(1, qCeil(s * dpr));
    const std::optional<QColor> bg = background();
    const QString look = QString::number(int(_kind)) + QLatin1Char('|') + _address + QLatin1Char('|')
                       + QString::number(pixels) + QLatin1Char('|') + (bg ? QString::number(bg->rgba(), 16) : QString())
                       + QLatin1Char('|') + (_kind == Kind::none ? initial() : QString());
    if (const QImage *held = preparedLogos().object(look))
        return *held;
    QImage tile(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    tile.setDevicePixelRatio(dpr);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, s, s);
    const QPainterPath shape = pvRoundedPath(box, 0.25 * s);
    p.setClipPath(shape);
    if (bg)
        p.fillPath(shape, *bg);
    bool complete = true;
    if (_kind == Kind::none) {
        paintInitial(p, box);
    } else if (_kind != Kind::pending) {
        const bool full = _kind == Kind::raster && !pvIsWhiteMarkUrl(_address);
        const qreal edge = full ? s : 0.45 * s;
        const int edgePixels = qMax(1, qCeil(edge * dpr));
        QImage picture;
        if (_kind == Kind::svg) {
            picture = renderedSvg(_bytes, edgePixels);
        } else if (const QImage source = decodedRaster(_address, _bytes); !source.isNull()) {
            picture = fittedRaster(source, edgePixels, full);
        }
        if (picture.isNull()) {
            paintInitial(p, box); // the next candidate follows after this frame
            complete = false;
        } else {
            p.drawImage(QRectF((s - edge) / 2, (s - edge) / 2, edge, edge), picture);
        }
    }
    p.end();
    if (complete)
        preparedLogos().insert(look, new QImage(tile), costOf(tile));
    return tile;
}

void PvBankAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    if (_picture.isNull() || _pictureDpr != dpr) {
        _picture = composed(dpr);
        _pictureDpr = dpr;
    }
    p.drawImage(QPointF(0, 0), _picture);
}

} // namespace pv
