#include "ui/components/avatar.h"

#include "theme/pv_fixed_colors.h"

#include "theme/pv_media.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"
#include "theme/pv_tones.h"
#include "ui/components/paint_utils.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QNetworkRequest>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace pv {

namespace {

qint64 nameHash(const QString &text)
{
    qint64 h = 0;
    for (const QChar ch : text)
        h = (31 * h + ch.unicode()) % (qint64(1) << 31);
    return h;
}

QHash<QString, std::optional<QColor>> &logoCache()
{
    static QHash<QString, std::optional<QColor>> cache;
    return cache;
}

QString &flagFolder()
{
    static QString folder = QStringLiteral(":/assets/flags");
    return folder;
}

// One parsed picture per flag file for the process: lists show the same few
// flags many times over, and parsing an SVG per avatar per paint is wasteful.
QSvgRenderer *flagRenderer(const QString &code)
{
    if (!pvIsFlagAssetCode(code) || !QCoreApplication::instance())
        return nullptr;
    static QHash<QString, QPointer<QSvgRenderer>> cache;
    static QSet<QString> missing;
    const QString path = flagFolder() + QLatin1Char('/') + code + QStringLiteral(".svg");
    if (missing.contains(path))
        return nullptr;
    if (const auto it = cache.constFind(path); it != cache.constEnd() && *it)
        return *it;
    auto *svg = new QSvgRenderer(QCoreApplication::instance());
    if (!QFile::exists(path) || !svg->load(path) || !svg->isValid()) {
        delete svg;
        missing.insert(path);
        return nullptr;
    }
    cache.insert(path, svg);
    return svg;
}

// Draws the picture scaled to cover the box, centred (the overflow is cut by the caller's clip).
void paintCover(QPainter &p, QSvgRenderer *svg, const QRectF &box)
{
    const QSizeF cover = QSizeF(svg->defaultSize()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    svg->render(&p, QRectF(box.center() - QPointF(cover.width() / 2, cover.height() / 2), cover));
}

QPainterPath shapeOf(const QRectF &r, bool square, qreal size)
{
    QPainterPath path;
    if (square)
        path.addRoundedRect(r, size * 0.28, size * 0.28);
    else
        path.addEllipse(r);
    return path;
}

} // namespace

QString PvAvatar::initialsOf(const QString &name)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    if (words.size() == 1)
        return words[0].left(2).toUpper();
    return (words[0].left(1) + words[1].left(1)).toUpper();
}

QColor PvAvatar::colorFor(const QString &name)
{
    if (name.isEmpty())
        return pvAvatarMissingColor();
    return pvAvatarColors()[int(nameHash(name) % 8)];
}

std::optional<QColor> PvAvatar::logoBackground(const QImage &source, const QString &cacheKey)
{
    if (!cacheKey.isEmpty())
        if (auto it = logoCache().constFind(cacheKey); it != logoCache().constEnd())
            return *it;
    std::optional<QColor> result;
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    const qint64 n = qint64(image.width()) * image.height();
    if (n > 0) {
        const qint64 step = std::clamp<qint64>(qint64(std::ceil(n / 4000.0)), 1, 1048576);
        qint64 sampled = 0, translucent = 0, opaque = 0;
        double luminance = 0;
        for (qint64 i = 0; i < n; i += step) {
            const uchar *px = image.constScanLine(int(i / image.width())) + (i % image.width()) * 4;
            ++sampled;
            if (px[3] < 200)
                ++translucent;
            if (px[3] > 60) {
                ++opaque;
                luminance += (0.2126 * px[0] + 0.7152 * px[1] + 0.0722 * px[2]) / 255.0;
            }
        }
        if (sampled > 0 && translucent > sampled * 0.08 && opaque > 0)
            result = (luminance / opaque) >= 0.55 ? QColor(Qt::black) : QColor(Qt::white);
    }
    if (!cacheKey.isEmpty())
        logoCache().insert(cacheKey, result);
    return result;
}

PvAvatar::PvAvatar(PvAvatarOptions options, QWidget *parent)
    : QWidget(parent), _options(std::move(options))
{
    setFixedSize(sizeHint());
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, qOverload<>(&QWidget::update));
    if (!_options.imageUrl.trimmed().isEmpty())
        load();
}

PvAvatar::~PvAvatar()
{
    if (_reply)
        _reply->abort();
}

namespace {
QNetworkAccessManager *pictureLoader()
{
    static QNetworkAccessManager *manager = new QNetworkAccessManager(qApp);
    return manager;
}
} // namespace

void PvAvatar::load()
{
    _address = PvMedia::resolve(_options.imageUrl.trimmed());
    const QUrl url(_address);
    // Pictures come only from http(s) addresses; the initials stay otherwise.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = pictureLoader()->get(request);
    _reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxImageBytes || total > kMaxImageBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return; // the initials stay
        QImage image;
        if (image.loadFromData(reply->readAll()))
            setImage(image, _address);
    });
}

QString PvAvatar::shownInitials() const
{
    return _options.initials.isEmpty() ? initialsOf(_options.name) : _options.initials;
}

void PvAvatar::setImage(const QImage &image, const QString &cacheKey)
{
    _image = image;
    _imageBackground = image.isNull() ? std::nullopt : logoBackground(image, cacheKey);
    update();
}

QSize PvAvatar::sizeHint() const
{
    // Room for the status dot hanging 1 px outside.
    const int extra = _options.statusColor ? 1 : 0;
    const int ring = _options.ring ? 2 : 0;
    return QSize(qCeil(_options.size) + extra + 2 * ring, qCeil(_options.size) + extra + 2 * ring);
}

void PvAvatar::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ring = _options.ring ? 2 : 0;
    const qreal size = _options.size;
    const QRectF r(ring, ring, size, size);
    const QPainterPath shape = shapeOf(r, _options.square, size);
    if (_options.muted)
        p.fillPath(shape, pvAvatarMutedFill(t.isDark));
    else if (_options.backgroundColor)
        p.fillPath(shape, *_options.backgroundColor);
    else {
        QLinearGradient g = _options.gradient.value_or([] {
            QLinearGradient d(0, 0, 1, 1);
            d.setColorAt(0, pvAvatarColors()[2]);
            d.setColorAt(1, PvFixed::color(PvFixed::indigo700));
            return d;
        }());
        g.setCoordinateMode(QGradient::ObjectMode);
        p.fillPath(shape, g);
    }
    const QColor ink = _options.textColor.value_or(_options.muted ? pvAvatarMutedText(t.isDark) : QColor(Qt::white));
    pvDrawText(p, r, PvText::sans(size * 0.34, ink, {.weight = 600, .height = 1.0}), shownInitials(), Qt::AlignCenter);
    if (!_image.isNull()) {
        p.save();
        p.setClipPath(shape);
        if (_imageBackground) {
            p.fillPath(shape, *_imageBackground);
            const QRectF inner = r.adjusted(4, 4, -4, -4);
            const QSizeF fitted = QSizeF(_image.size()).scaled(inner.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), _image);
        } else {
            const QSizeF cover = QSizeF(_image.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF(r.center() - QPointF(cover.width() / 2, cover.height() / 2), cover), _image);
        }
        p.restore();
    }
    if (_options.ring) {
        p.setPen(QPen(_options.ringColor.value_or(pvAvatarRing()), 2));
        p.setBrush(Qt::NoBrush);
        if (_options.square)
            p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), size * 0.28 + 2, size * 0.28 + 2);
        else
            p.drawEllipse(r.adjusted(-1, -1, 1, 1));
    }
    if (_options.statusColor) {
        const qreal d = std::clamp(size * 0.3, 8.0, 14.0);
        const QRectF dot(r.right() + 1 - d, r.bottom() + 1 - d, d, d);
        p.setPen(QPen(t.surface, 2));
        p.setBrush(*_options.statusColor);
        p.drawEllipse(dot.adjusted(1, 1, -1, -1));
    }
}

std::pair<QColor, QColor> PvEntityAvatar::colorsFor(const QString &name, bool dark)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return pvPartyTileNeutral(dark);
    return pvPartyTileColors(int(nameHash(key) % 12), dark);
}

std::optional<QString> PvEntityAvatar::flagCodeFor(const QString &code, const QString &vat)
{
    const auto normalise = [](QString c) -> std::optional<QString> {
        c = c.trimmed().toLower();
        if (c == QLatin1String("el"))
            c = QStringLiteral("gr");
        else if (c == QLatin1String("uk") || c == QLatin1String("xi"))
            c = QStringLiteral("gb");
        if (c.size() != 2 || c == QLatin1String("eu") || !pvIsFlagAssetCode(c))
            return std::nullopt;
        return c;
    };
    if (auto c = normalise(code))
        return c;
    const QString v = vat.trimmed();
    if (v.size() >= 4 && v[0].isLetter() && v[0].unicode() < 128 && v[1].isLetter() && v[1].unicode() < 128)
        return normalise(v.left(2));
    return std::nullopt;
}

namespace {

// The flag badge sits in its own child so that it draws over the avatar.
class FlagBadge : public QWidget
{
public:
    FlagBadge(QString code, const QRectF &circle, QWidget *parent)
        : QWidget(parent), _code(std::move(code)), _circle(circle)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(circle.toAlignedRect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRectF badge = _circle.translated(-QPointF(geometry().topLeft()));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath outer;
        outer.addEllipse(badge);
        p.fillPath(outer, PvTheme::of(this).surface);
        const QRectF inner = badge.adjusted(1.5, 1.5, -1.5, -1.5);
        QPainterPath circle;
        circle.addEllipse(inner);
        p.save();
        p.setClipPath(circle);
        if (QSvgRenderer *svg = flagRenderer(PvFlag::normalize(_code))) {
            paintCover(p, svg, inner);
        } else {
            // No picture bundled for the code: its grey tile, cut to the circle.
            p.fillRect(inner, pvFlagTileFill());
            pvDrawText(p, inner, PvText::sans(inner.height() * 0.45, pvFlagTileText(), {.weight = 700, .height = 1.0}),
                       _code.toUpper(), Qt::AlignCenter);
        }
        p.restore();
        p.setPen(QPen(pvFlagTileRing(), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(inner);
    }

private:
    QString _code;
    QRectF _circle;
};

} // namespace

PvEntityAvatar::PvEntityAvatar(const QString &name, qreal size, const QString &countryCode,
                               std::optional<QColor> statusColor, QWidget *parent)
    : QWidget(parent), _name(name.trimmed()), _size(size), _flag(flagCodeFor(countryCode)), _status(statusColor)
{
    const auto [bg, fg] = colorsFor(_name, PvTheme::of(this).isDark);
    _avatar = new PvAvatar({.name = _name, .size = size, .statusColor = statusColor, .backgroundColor = bg,
                            .textColor = fg, .square = true},
                           this);
    const qreal badge = std::clamp(size * 0.42, 14.0, 22.0);
    setFixedSize(qCeil(size + badge * 0.22), qCeil(size + badge * 0.22));
    if (_flag) {
        const qreal at = size + badge * 0.22 - badge;
        _badge = new FlagBadge(*_flag, QRectF(at, at, badge, badge), this);
    }
    connect(&PvThemeHost::instance(), &PvThemeHost::themeChanged, this, [this] {
        // The tile colours depend on the brightness: rebuild the avatar.
        const auto [b, f] = colorsFor(_name, PvTheme::of(this).isDark);
        auto *old = _avatar;
        _avatar = new PvAvatar({.name = _name, .size = _size, .statusColor = _status, .backgroundColor = b,
                                .textColor = f, .square = true},
                               this);
        _avatar->show();
        if (_badge)
            _badge->raise();
        old->deleteLater();
        update();
    });
}

bool pvIsFlagAssetCode(const QString &code)
{
    static const QSet<QString> codes = [] {
        const char *iso =
            "ad ae af ag ai al am ao aq ar as at au aw ax az ba bb bd be bf bg bh bi bj bl bm bn bo bq br bs bt bv "
            "bw by bz ca cc cd cf cg ch ci ck cl cm cn co cr cu cv cw cx cy cz de dj dk dm do dz ec ee eg eh er es "
            "et fi fj fk fm fo fr ga gb gd ge gf gg gh gi gl gm gn gp gq gr gs gt gu gw gy hk hm hn hr ht hu id ie "
            "il im in io iq ir is it je jm jo jp ke kg kh ki km kn kp kr kw ky kz la lb lc li lk lr ls lt lu lv ly "
            "ma mc md me mf mg mh mk ml mm mn mo mp mq mr ms mt mu mv mw mx my mz na nc ne nf ng ni nl no np nr nu "
            "nz om pa pe pf pg ph pk pl pm pn pr ps pt pw py qa re ro rs ru rw sa sb sc sd se sg sh si sj sk sl sm "
            "sn so sr ss st sv sx sy sz tc td tf tg th tj tk tl tm tn to tr tt tv tw tz ua ug um us uy uz va vc ve "
            "vg vi vn vu wf ws ye yt za zm zw en eu xk gb-eng gb-nir gb-sct gb-wls";
        QSet<QString> set;
        for (const QString &c : QString::fromLatin1(iso).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            set.insert(c);
        return set;
    }();
    return codes.contains(code);
}

void pvSetFlagAssetFolder(const QString &folder) { flagFolder() = folder; }

QString PvFlag::normalize(const QString &code)
{
    QString c = code.trimmed().toLower();
    if (c == QLatin1String("en") || c == QLatin1String("uk"))
        return QStringLiteral("gb");
    if (c == QLatin1String("el"))
        return QStringLiteral("gr");
    return c;
}

PvFlag::PvFlag(const QString &code, qreal width, std::optional<qreal> height, qreal radius, QWidget *parent)
    : QWidget(parent), _raw(code), _code(normalize(code)), _width(width), _height(height.value_or(0.72 * width)),
      _radius(radius)
{
    _svg = flagRenderer(_code);
    setFixedSize(sizeHint());
}

bool PvFlag::hasPicture() const { return _svg != nullptr; }

QSize PvFlag::sizeHint() const { return QSize(qCeil(_width), qCeil(_height)); }

void PvFlag::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, _width, _height);
    const QPainterPath path = pvRoundedPath(box, _radius);
    if (_svg) {
        p.setClipPath(path);
        paintCover(p, _svg, box);
        return;
    }
    p.fillPath(path, pvFlagTileFill());
    pvDrawText(p, box, PvText::sans(_height * 0.5, pvFlagTileText(), {.weight = 700, .height = 1.0}),
               _raw.trimmed().toUpper(), Qt::AlignCenter);
}

std::optional<QByteArray> pvSanitizeRemoteSvg(const QByteArray &svg, qsizetype maxBytes)
{
    if (svg.isEmpty() || svg.size() > maxBytes)
        return std::nullopt;
    static const QRegularExpression externalUrl(QStringLiteral("url\\(\\s*['\"]?\\s*(?!#)"),
                                                QRegularExpression::CaseInsensitiveOption);
    const auto safeRef = [](const QString &v) {
        const QString t = v.trimmed();
        return t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive);
    };
    QXmlStreamReader in(svg);
    QByteArray out;
    QXmlStreamWriter w(&out);
    int skipDepth = 0;
    bool inStyle = false;
    while (!in.atEnd()) {
        const auto token = in.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return std::nullopt; // entities could expand without bound
        if (skipDepth > 0) {
            if (token == QXmlStreamReader::StartElement)
                ++skipDepth;
            else if (token == QXmlStreamReader::EndElement)
                --skipDepth;
            continue;
        }
        switch (token) {
        case QXmlStreamReader::StartElement: {
            const QString name = in.name().toString().toLower();
            if (name == QLatin1String("script") || name == QLatin1String("foreignobject")) {
                skipDepth = 1;
                break;
            }
            w.writeStartElement(in.namespaceUri().toString(), in.name().toString());
            for (const QXmlStreamNamespaceDeclaration &ns : in.namespaceDeclarations())
                w.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            for (const QXmlStreamAttribute &a : in.attributes()) {
                const QString an = a.name().toString().toLower();
                const QString value = a.value().toString();
                if (an.startsWith(QLatin1String("on")))
                    continue;
                if ((an == QLatin1String("href") || an == QLatin1String("src")) && !safeRef(value))
                    continue;
                if (value.contains(externalUrl))
                    continue;
                w.writeAttribute(a.namespaceUri().toString(), a.name().toString(), value);
            }
            inStyle = name == QLatin1String("style");
            break;
        }
        case QXmlStreamReader::EndElement:
            w.writeEndElement();
            inStyle = false;
            break;
        case QXmlStreamReader::Characters:
            if (inStyle && (in.text().contains(externalUrl) || in.text().contains(QLatin1String("@import"))))
                break;
            w.writeCharacters(in.text().toString());
            break;
        default:
            break;
        }
    }
    if (in.hasError())
        return std::nullopt;
    return out;
}

std::optional<QString> pvRemoteFlagUrl(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z]{2,3}(-[a-z]{2,3})?$"));
    const QString c = code.trimmed().toLower();
    if (!pattern.match(c).hasMatch())
        return std::nullopt;
    return PvMedia::resolve(QStringLiteral("/images/flags/") + c + QStringLiteral(".svg"));
}

PvCountryFlag::PvCountryFlag(const QString &code, qreal size, qreal radius, QWidget *parent)
    : QWidget(parent), _code(code.trimmed().toLower()), _size(size), _radius(radius)
{
    if (_code.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    setFixedSize(sizeHint());
    const QString local = _code == QLatin1String("en") ? QStringLiteral("gb") : _code;
    if (pvIsFlagAssetCode(local)) {
        _flag = new PvFlag(local, size * 4 / 3, size, radius, this);
        if (_flag->hasPicture())
            return;
        delete _flag;
        _flag = nullptr;
    }
    _remote = pvRemoteFlagUrl(_code);
    if (_remote)
        fetch();
}

QSize PvCountryFlag::sizeHint() const
{
    return _code.isEmpty() ? QSize(0, 0) : QSize(qCeil(_size * 4 / 3), qCeil(_size));
}

bool PvCountryFlag::setRemoteSvg(const QByteArray &svg)
{
    const auto clean = pvSanitizeRemoteSvg(svg);
    if (!clean)
        return false;
    auto *renderer = new QSvgRenderer(*clean, this);
    if (!renderer->isValid()) {
        delete renderer;
        return false;
    }
    delete _svg;
    _svg = renderer;
    update();
    return true;
}

void PvCountryFlag::fetch()
{
    const QUrl url(*_remote);
    // Only a public picture from an http(s) address, never with credentials.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return;
    static QNetworkAccessManager *manager = new QNetworkAccessManager(qApp);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    _reply = manager->get(request);
    QNetworkReply *reply = _reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > 256 * 1024)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError)
            setRemoteSvg(reply->readAll());
    });
}

void PvCountryFlag::paintEvent(QPaintEvent *)
{
    if (!_svg)
        return; // the empty box stands in while the picture loads
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height());
    p.setClipPath(pvRoundedPath(box, _radius));
    paintCover(p, _svg, box);
}

} // namespace pv
