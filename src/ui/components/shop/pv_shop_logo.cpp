#include "ui/components/shop/pv_shop_logo.h"

#include "core/async/detach.h"
#include "core/async/shared_task.h"
#include "core/process/process_state.h"
#include "theme/pv_bank_brand_palette.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_media.h"
#include "theme/pv_text.h"
#include "ui/components/avatar.h"
#include "ui/components/paint_utils.h"
#include "ui/media/public_picture_fetch.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QtMath>
#include <list>
#include <map>

namespace pv {

namespace {

using Render = std::optional<PvLogoRender>;

struct ShopLogoEntry
{
    quint64 id;
    SharedTask<Render> task;
};

struct ShopLogoState
{
    std::list<QString> order; // least recently asked first
    std::map<QString, ShopLogoEntry> entries;
    quint64 next = 0;
};

ShopLogoState &shopLogos()
{
    static ShopLogoState state;
    return state;
}

const ProcessReset shopLogoReset("PvShopLogoCache", [] { PvShopLogoCache::reset(); });

void touch(const QString &key)
{
    auto &order = shopLogos().order;
    order.remove(key);
    order.push_back(key);
}

void forget(const QString &key, quint64 id)
{
    auto &s = shopLogos();
    const auto it = s.entries.find(key);
    if (it == s.entries.end() || it->second.id != id)
        return;
    s.entries.erase(it);
    s.order.remove(key);
}

// Decodes within 256 × 256, aspect kept, never enlarged.
QImage decodeBounded(QIODevice *device)
{
    QImageReader reader(device);
    reader.setAllocationLimit(64);
    const QSize natural = reader.size();
    if (natural.isValid() && (natural.width() > PvShopLogoCache::kMaxEdge || natural.height() > PvShopLogoCache::kMaxEdge))
        reader.setScaledSize(natural.scaled(PvShopLogoCache::kMaxEdge, PvShopLogoCache::kMaxEdge, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (!image.isNull() && (image.width() > PvShopLogoCache::kMaxEdge || image.height() > PvShopLogoCache::kMaxEdge))
        image = image.scaled(PvShopLogoCache::kMaxEdge, PvShopLogoCache::kMaxEdge, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    return image;
}

QImage rasterFromBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeBounded(&buffer);
}

QImage rasterFromSvg(const QByteArray &bytes)
{
    const auto safe = pvSanitizeRemoteSvg(bytes);
    if (!safe)
        return {};
    QSvgRenderer renderer(*safe);
    const QSizeF natural = renderer.defaultSize();
    if (!renderer.isValid() || natural.width() <= 0 || natural.height() <= 0)
        return {};
    const qreal scale = PvShopLogoCache::kMaxEdge / std::max(natural.width(), natural.height());
    const int w = std::clamp(int(std::lround(natural.width() * scale)), 1, PvShopLogoCache::kMaxEdge);
    const int h = std::clamp(int(std::lround(natural.height() * scale)), 1, PvShopLogoCache::kMaxEdge);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, w, h));
    return image;
}

bool isSvgAddress(const QString &address)
{
    QString text = address.toLower();
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    if (question >= 0)
        text.truncate(question);
    return text.endsWith(QLatin1String(".svg"));
}

QCoro::Task<QImage> loadPicture(QString key, bool isFile)
{
    if (isFile) {
        QFile file(key);
        if (file.size() > PvShopLogoCache::kMaxBytes || !file.open(QIODevice::ReadOnly))
            co_return QImage();
        co_return decodeBounded(&file);
    }
    auto fetching = pvFetchPublicPicture(key, PvShopLogoCache::kMaxBytes, std::chrono::seconds(30));
    const PublicPictureAnswer answer = co_await std::move(fetching);
    if (!answer.ok())
        co_return QImage();
    co_return isSvgAddress(key) ? rasterFromSvg(answer.body) : rasterFromBytes(answer.body);
}

QCoro::Task<Render> makeRender(QString key, bool isFile, quint64 id)
{
    Render out;
    try {
        auto loading = loadPicture(key, isFile);
        const QImage image = co_await std::move(loading);
        if (!image.isNull()) {
            const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
            std::optional<PvLogoPlan> plan;
            if (rgba.isNull()) {
                plan = PvLogoPlan::unreadable(image.width(), image.height());
            } else {
                // Rows may be padded: copy them tightly.
                QByteArray bytes;
                bytes.reserve(qsizetype(rgba.width()) * rgba.height() * 4);
                for (int y = 0; y < rgba.height(); ++y)
                    bytes.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), rgba.width() * 4);
                plan = PvLogoPlan::analyze(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(),
                                           rgba.width(), rgba.height());
            }
            if (plan)
                out = PvLogoRender{image, *plan};
        }
    } catch (...) {
        out.reset();
    }
    if (!out)
        forget(key, id); // failures are tried again next time
    co_return out;
}

} // namespace

QString PvShopInitials::text(const QString &name)
{
    const QList<uint> points = name.toUcs4();
    QList<QList<uint>> words;
    QList<uint> word;
    for (const uint cp : points) {
        if (QChar::isLetterOrNumber(char32_t(cp))) {
            word.append(cp);
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    if (words.isEmpty())
        return QStringLiteral("?");
    auto fromPoints = [](const QList<uint> &cps) {
        QString s;
        for (const uint cp : cps)
            s += QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1);
        return s;
    };
    if (words.size() == 1)
        return fromPoints(words.front().mid(0, 2)).toUpper();
    return fromPoints({words.at(0).front(), words.at(1).front()}).toUpper();
}

QColor PvShopInitials::color(const QString &name)
{
    qint64 h = 0;
    for (const QChar ch : name.trimmed().toLower())
        h = (31 * h + ch.unicode()) & 0x7FFFFFFF;
    return QColor::fromRgba(PvBankBrandPalette::initials[size_t(h % 12)]);
}

QCoro::Task<std::optional<PvLogoRender>> PvShopLogoCache::get(QString key, bool isFile)
{
    auto &s = shopLogos();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        const quint64 id = ++s.next;
        // Entered before the load starts, so that a load that fails at once can remove it.
        it = s.entries.emplace(key, ShopLogoEntry{id, SharedTask<Render>()}).first;
        s.order.push_back(key);
        SharedTask<Render> task(makeRender(key, isFile, id));
        it = s.entries.find(key);
        if (it != s.entries.end() && it->second.id == id)
            it->second.task = task;
        while (int(s.entries.size()) > kMaxEntries && !s.order.empty()) {
            s.entries.erase(s.order.front());
            s.order.pop_front();
        }
        auto waiting = task.wait();
        co_return co_await std::move(waiting);
    }
    touch(key);
    auto waiting = it->second.task.wait();
    co_return co_await std::move(waiting);
}

bool PvShopLogoCache::holds(const QString &key) { return shopLogos().entries.count(key) > 0; }

void PvShopLogoCache::reset()
{
    auto &s = shopLogos();
    s.entries.clear();
    s.order.clear();
}

void pvPaintLogo(QPainter &p, const QRectF &square, const PvLogoRender &render)
{
    const PvLogoPlan &plan = render.plan;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (plan.kind == PvLogoKind::cover) {
        // The largest centred part of the content with the square's shape.
        const qreal edge = std::min(plan.rect.width(), plan.rect.height());
        const QRectF source(plan.rect.center().x() - edge / 2, plan.rect.center().y() - edge / 2, edge, edge);
        p.drawImage(square, render.image, source);
        return;
    }
    const QColor fill = plan.background ? *plan.background
                      : plan.brightness > 0.5 ? QColor::fromRgba(0xFF12082A)
                                              : PvFixed::color(PvFixed::white);
    p.fillRect(square, fill);
    const qreal inner = square.width() * (plan.background ? 0.9 : 0.76);
    QSizeF fitted = plan.rect.size().scaled(QSizeF(inner, inner), Qt::KeepAspectRatio);
    const QRectF target(square.center().x() - fitted.width() / 2, square.center().y() - fitted.height() / 2,
                        fitted.width(), fitted.height());
    p.drawImage(target, render.image, plan.rect);
}

struct PvShopLogoLoader
{
    static QCoro::Task<void> run(QPointer<PvShopLogo> view, QString key, bool isFile)
    {
        auto asking = PvShopLogoCache::get(key, isFile);
        Render render = co_await std::move(asking);
        if (!view || view->_key != key)
            co_return;
        view->_render = std::move(render);
        view->update();
    }
};

PvShopLogo::PvShopLogo(PvShopLogoOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    setFixedSize(sizeHint());
    setAccessibleName(_options.name);
    load();
}

void PvShopLogo::setOptions(PvShopLogoOptions options)
{
    const bool source = options.logoUrl != _options.logoUrl || options.file != _options.file;
    _options = std::move(options);
    setFixedSize(sizeHint());
    setAccessibleName(_options.name);
    if (source)
        load();
    update();
}

void PvShopLogo::load()
{
    const bool isFile = _options.file && !_options.file->isEmpty();
    const std::optional<QString> key = isFile ? _options.file : PvMedia::resolveOrNull(_options.logoUrl);
    _key = key.value_or(QString());
    if (_key.isEmpty()) {
        _render.reset();
        update();
        return;
    }
    detach(PvShopLogoLoader::run(QPointer<PvShopLogo>(this), _key, isFile), QStringLiteral("shop logo"));
}

QSize PvShopLogo::sizeHint() const { return QSize(qCeil(_options.size), qCeil(_options.size)); }

void PvShopLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = _options.size;
    const QRectF square(0, 0, s, s);
    p.setClipPath(pvRoundedPath(square, _options.radius.value_or(0.26 * s)));
    if (_render) {
        pvPaintLogo(p, square, *_render);
        return;
    }
    p.fillRect(square, PvShopInitials::color(_options.name));
    pvDrawText(p, square, PvText::sans(0.38 * s, PvFixed::color(PvFixed::white), {.weight = 600, .height = 1.0}),
               PvShopInitials::text(_options.name), Qt::AlignCenter);
}

namespace {
// The border over a shop logo: a child drawn after the logo.
class ShopIconBorder : public QWidget
{
public:
    ShopIconBorder(QColor color, qreal radius, QWidget *parent)
        : QWidget(parent), _color(color), _radius(radius)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(_color, 1));
        p.drawPath(pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius));
    }

private:
    QColor _color;
    qreal _radius;
};
} // namespace

ShopIconBox::ShopIconBox(const std::optional<QString> &logoUrl, const QString &name, qreal size, qreal radius,
                         std::optional<QColor> border, QWidget *parent)
    : QWidget(parent)
    , _logo(new PvShopLogo({.name = name, .logoUrl = logoUrl, .size = size, .radius = radius}, this))
    , _radius(radius)
    , _border(border)
{
    setFixedSize(_logo->size());
    if (_border)
        (new ShopIconBorder(*_border, radius, this))->setGeometry(rect());
}

} // namespace pv
