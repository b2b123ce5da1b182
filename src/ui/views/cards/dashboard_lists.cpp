#include "ui/views/cards/dashboard_lists.h"

#include "core/async/detach.h"

#include "core/formats/quantity.h"
#include "core/i18n/pv_i18n.h"
#include "core/media/media_urls.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_media.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/count_up.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/paint_utils.h"
#include "ui/media/public_picture_fetch.h"
#include "ui/views/cards/card.h"
#include "ui/views/layout/hairline.h"
#include "ui/views/layout/view_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>

namespace pv {

// ---- Server values ------------------------------------------------------------

std::optional<QColor> dashboardHexColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString s = text->trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    if (s.size() == 3) {
        QString doubled;
        for (QChar c : s)
            doubled += QString(2, c);
        s = doubled;
    }
    if (s.size() == 6)
        s.prepend(QStringLiteral("FF"));
    if (s.size() != 8)
        return std::nullopt;
    bool ok = false;
    const uint argb = s.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(argb);
}

std::optional<QString> dashboardMediaUrl(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    if (text->startsWith(QLatin1String("http://")) || text->startsWith(QLatin1String("https://")))
        return *text;
    QString path = text->startsWith(QLatin1Char('/')) ? *text : QLatin1Char('/') + *text;
    static const QRegularExpression slashes(QStringLiteral("/{2,}"));
    path.replace(slashes, QStringLiteral("/"));
    QString base = MediaSettings::instance().webServer;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

bool pvIsSvgAddress(const QString &address)
{
    QString s = address.toLower();
    const qsizetype q = s.indexOf(QLatin1Char('?'));
    if (q >= 0)
        s = s.left(q);
    return s.endsWith(QLatin1String(".svg"));
}

// ---- Remote image -------------------------------------------------------------

namespace {
constexpr qint64 kMaxPictureBytes = 4 * 1024 * 1024;
} // namespace

PvRemoteImage::PvRemoteImage(const std::optional<QString> &url, qreal size, QWidget *fallback, bool cover, QWidget *parent)
    : QWidget(parent), _address(PvMedia::resolveOrNull(url)), _size(size), _fallback(fallback), _cover(cover)
{
    setFixedSize(int(size), int(size));
    if (_fallback) {
        _fallback->setParent(this);
        _fallback->hide();
    }
    if (!_address) {
        fail();
        return;
    }
    _svg = pvIsSvgAddress(*_address);
    const QUrl address(*_address);
    if (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http")) {
        // Bundled pictures load at once; other schemes named by data ("file:",
        // "asset:", "blob:") are refused, as the logo loaders refuse them.
        const bool bundled = address.scheme() == QLatin1String("qrc") || _address->startsWith(QLatin1String(":/"));
        if (!bundled && !_address->startsWith(QLatin1String("data:"))) {
            fail();
            return;
        }
        if (!bundled) {
            detach(download(*_address), QStringLiteral("remote picture"));
            return;
        }
        const QString local = address.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + address.path() : *_address;
        if (_svg) {
            _renderer = new QSvgRenderer(local, this);
            if (!_renderer->isValid())
                fail();
        } else if (!_image.load(local)) {
            fail();
        }
        return;
    }
    // The one picture fetcher of the application: no token, no redirects,
    // the body capped before it is held whole.
    detach(download(*_address), QStringLiteral("remote picture"));
}

PvRemoteImage::~PvRemoteImage() = default;

QCoro::Task<void> PvRemoteImage::download(QString address)
{
    QPointer<PvRemoteImage> self(this);
    const PublicPictureAnswer answer = co_await pvFetchPublicPicture(address, kMaxPictureBytes, std::chrono::seconds(15));
    if (!self)
        co_return;
    if (!answer.ok()) {
        fail();
        co_return;
    }
    showPicture(answer.body);
}

void PvRemoteImage::showPicture(const QByteArray &bytes)
{
    if (_svg) {
        const auto safe = pvSanitizeRemoteSvg(bytes);
        if (!safe) {
            fail();
            return;
        }
        _renderer = new QSvgRenderer(*safe, this);
        if (!_renderer->isValid())
            fail();
    } else {
        _image = pvDecodePicture(bytes);
        if (_image.isNull())
            fail();
    }
    update();
}

void PvRemoteImage::fail()
{
    _image = QImage();
    if (_fallback) {
        _fallback->setGeometry(rect());
        _fallback->show();
    }
}

bool PvRemoteImage::showsFallback() const { return _fallback && !_fallback->isHidden(); }

void PvRemoteImage::resizeEvent(QResizeEvent *)
{
    if (_fallback)
        _fallback->setGeometry(rect());
}

void PvRemoteImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (_renderer && _renderer->isValid()) {
        _renderer->setAspectRatioMode(_cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        _renderer->render(&p, QRectF(rect()));
    } else if (!_image.isNull()) {
        const QSize s = _image.size().scaled(size(), _cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), _image);
    }
}

// ---- Rank ---------------------------------------------------------------------

PvRankLook pvRankLook(int rank, bool highlight)
{
    PvRankLook look;
    look.medal = highlight && rank == 0;
    look.text = QStringLiteral("#") + QString::number(rank + 1);
    look.gold = highlight && rank < 3;
    return look;
}

PvRankLabel::PvRankLabel(int rank, bool highlight, qreal width, QWidget *parent)
    : QWidget(parent), _look(pvRankLook(rank, highlight))
{
    setFixedSize(int(width), 20);
}

void PvRankLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold = PvFixed::color(PvFixed::yellow500);
    if (_look.medal) {
        pvPaintIcon(p, rect(), PvIconData{0xF5A2, PvIconData::Font::faSolid}, 13, gold);
        return;
    }
    pvDrawText(p, rect(), PvText::sans(10, _look.gold ? gold : PvTheme::of(this).textFaint, {.weight = 700, .height = 1.0}),
               _look.text, Qt::AlignCenter);
}

// ---- Rows and cards -----------------------------------------------------------

PvListRow::PvListRow(QWidget *leading, QWidget *content, QWidget *trailing, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _hover(new PvHover(this))
{
    if (onTap)
        _hover->setOnTap(std::move(onTap));
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(PvSpace::s3, PvSpace::s1_5, PvSpace::s3, PvSpace::s1_5);
    h->setSpacing(PvSpace::s3);
    if (leading)
        h->addWidget(leading);
    if (content)
        h->addWidget(content, 1);
    if (trailing)
        h->addWidget(trailing);
}

bool PvListRow::isHovered() const { return _hover->rawHovered(); }

void PvListRow::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    const QColor fill = t.isDark ? t.hover : pvAlpha(t.hover, 0.5);
    // The hover fill eases in and out over 150 ms.
    const QColor shown = _look(0, _hover->rawHovered() ? fill : pvAlpha(fill, 0));
    if (shown.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), shown);
}

PvListEmpty::PvListEmpty(PvIconData icon, const QString &text, std::optional<QColor> iconColor,
                         std::optional<QColor> background, QWidget *parent)
    : QWidget(parent)
{
    const PvTheme &t = PvTheme::of(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    v->setSpacing(PvSpace::s3);
    PvIconBoxOptions o;
    o.radius = 12;
    o.iconSize = 20;
    o.background = background.value_or(t.isDark ? t.surfaceAlt : PvFixed::color(PvFixed::gray100));
    o.tint = iconColor.value_or(t.textFaint);
    v->addWidget(new PvIconBox(icon, 48, o), 0, Qt::AlignHCenter);
    auto *label = PvLabel::translated(text, [](const PvTheme &th) { return PvText::sm(th.textMuted); }, 0);
    label->setAlignment(Qt::AlignHCenter);
    v->addWidget(label);
}

PvListCardLink::PvListCardLink(const QString &label, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _label(label), _hover(new PvHover(this))
{
    _hover->setOnTap(std::move(onTap));
    _hover->setTappable(true);
    connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
}

QSize PvListCardLink::sizeHint() const
{
    return QSize(int(pvTextWidth(PvText::xs({}, 500), _label)) + 4 + 9 + 2, 18);
}

void PvListCardLink::paintEvent(QPaintEvent *)
{
    const bool dark = PvTheme::of(this).isDark;
    const QColor ink = PvFixed::color(_hover->hovered() ? (dark ? PvFixed::indigo300 : PvFixed::indigo800)
                                                        : (dark ? PvFixed::indigo400 : PvFixed::indigo600));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTextStyle style = PvText::xs(ink, 500);
    const qreal w = pvTextWidth(style, _label);
    pvDrawText(p, QRectF(0, 0, w + 1, height()), style, _label, Qt::AlignLeft | Qt::AlignVCenter);
    pvPaintIcon(p, QRectF(w + 4, 0, 9, height()), PvIconData{0xF054, PvIconData::Font::faSolid}, 9, ink);
}

namespace {

QWidget *gradientIconBox(PvIconData icon, qreal iconSize)
{
    PvIconBoxOptions o;
    o.radius = 8;
    o.iconSize = iconSize;
    o.gradient = pvBoxGradient({PvFixed::color(PvFixed::indigo500), PvFixed::color(PvFixed::violet500)});
    o.tint = PvFixed::color(PvFixed::white);
    return new PvIconBox(icon, 28, o);
}

QWidget *cardHeader(const PvListCardOptions &o)
{
    auto *w = new QWidget;
    auto *v = pvColumnLayout(w);
    auto *h = new QHBoxLayout;
    h->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    h->setSpacing(PvSpace::s2);
    h->addWidget(gradientIconBox(o.icon, 13));
    auto *title = PvLabel::translated(o.title, [](const PvTheme &t) {
        return PvText::s13(t.isDark ? t.text : PvFixed::color(PvFixed::gray800), 600);
    });
    h->addWidget(title);
    if (o.total) {
        h->addSpacing(-PvSpace::s0_5);
        h->addWidget(o.total);
    }
    h->addStretch();
    if (!o.linkLabel.isEmpty())
        h->addWidget(new PvListCardLink(o.linkLabel, o.onMore));
    v->addLayout(h);
    v->addWidget(new PvHairline);
    return w;
}

QWidget *cardBody(QWidget *content)
{
    PvCardOptions co;
    co.padding = QMargins();
    co.radius = 20;
    co.clipContent = true;
    return new PvCard(content, co);
}

// A list that is as tall as its rows up to a cap, scrolling beyond.
class CappedList : public QScrollArea
{
public:
    CappedList(QWidget *content, qreal cap) : _cap(cap)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(content);
        viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        return QSize(widget()->sizeHint().width(), int(std::min<qreal>(_cap, widget()->sizeHint().height())));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    qreal _cap;
};

} // namespace

PvListCard::PvListCard(PvListCardOptions o, QWidget *parent) : QWidget(parent)
{
    auto *content = new QWidget;
    auto *v = pvColumnLayout(content);
    v->addWidget(cardHeader(o));
    if (o.body) {
        _area = o.body;
    } else if (o.items.isEmpty()) {
        _area = o.empty;
    } else {
        auto *rows = new QWidget;
        auto *rv = new QVBoxLayout(rows);
        rv->setContentsMargins(QMargins());
        rv->setSpacing(PvSpace::none);
        for (int i = 0; i < o.items.size(); ++i) {
            if (i > 0)
                rv->addWidget(new PvHairline);
            rv->addWidget(o.items.at(i));
        }
        _area = new CappedList(rows, std::min<qreal>(o.maxListHeight, 300));
    }
    if (_area)
        v->addWidget(_area);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(cardBody(content));
}

std::pair<qreal, qreal> pvListSkeletonBars(int i) { return {90.0 + (37 * i) % 70, 60.0 + (23 * i) % 40}; }

PvListCardSkeleton::PvListCardSkeleton(int rows, bool ranked, QWidget *parent) : QWidget(parent)
{
    const auto bone = [](std::optional<qreal> w, qreal h) { return pvBone(w, h); };
    auto *content = new QWidget;
    auto *v = pvColumnLayout(content);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    head->setSpacing(PvSpace::s2);
    head->addWidget(bone(28, 28));
    head->addWidget(bone(140, 12));
    head->addStretch();
    head->addWidget(bone(54, 10));
    v->addLayout(head);
    v->addWidget(new PvHairline);
    for (int i = 0; i < rows; ++i) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
        row->setSpacing(PvSpace::s3);
        if (ranked) {
            row->addWidget(bone(14, 10));
            row->addSpacing(-PvSpace::s1);
        }
        row->addWidget(bone(28, 28));
        const auto [first, second] = pvListSkeletonBars(i);
        auto *col = new QVBoxLayout;
        col->setSpacing(PvSpace::s1_5);
        col->addWidget(bone(first, 10));
        col->addWidget(bone(second, 8));
        row->addLayout(col, 1);
        row->addWidget(bone(64, 10));
        v->addLayout(row);
        if (i + 1 < rows)
            v->addWidget(new PvHairline);
    }
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(cardBody(content));
}

// ---- Row kinds ----------------------------------------------------------------

QString pvTransactionAmountText(double amount, bool outgoing, const std::function<QString(double)> &formatter)
{
    const double magnitude = std::abs(amount);
    return (outgoing ? QStringLiteral("-") : QStringLiteral("+"))
           + (formatter ? formatter(magnitude) : QString::number(magnitude, 'f', 2));
}

QString pvDocumentsCount(int count)
{
    return QString::number(count) + QLatin1Char(' ')
           + (count < 2 ? pv::tr(QStringLiteral("document")) : pv::tr(QStringLiteral("documents")));
}

QString pvSalesCount(double counted)
{
    const qint64 n = qRound64(counted);
    return QString::number(n) + QLatin1Char(' ') + (n < 2 ? pv::tr(QStringLiteral("vente")) : pv::tr(QStringLiteral("ventes")));
}

namespace {

// The name of a ranked row: the accent ink while the row is tappable and hovered.
class HoverName : public QWidget
{
public:
    HoverName(const QString &name, std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent), _name(name), _hover(new PvHover(this)), _tappable(bool(onTap))
    {
        if (onTap)
            _hover->setOnTap(std::move(onTap));
        connect(_hover, &PvHover::changed, this, qOverload<>(&QWidget::update));
        setMinimumWidth(20);
    }
    QSize sizeHint() const override { return QSize(int(pvTextWidth(PvText::xs({}, 500), _name)) + 2, 16); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        const QColor ink = _tappable && _hover->hovered() ? t.ink(PvFixed::color(PvFixed::indigo600)) : t.text;
        pvDrawText(p, rect(), PvText::xs(ink, 500), _name, Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    QString _name;
    PvHover *_hover;
    bool _tappable;
};

QWidget *column(QWidget *first, QLayout *second)
{
    auto *w = new QWidget;
    auto *v = pvColumnLayout(w, 1);
    v->addWidget(first);
    v->addLayout(second);
    return w;
}

QWidget *hbox(QList<QWidget *> children, int spacing)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(QMargins());
    h->setSpacing(spacing);
    for (QWidget *c : children)
        if (c)
            h->addWidget(c);
    return w;
}

PvLabel *small(const QString &text, bool hint = false)
{
    return new PvLabel(text, [hint](const PvTheme &t) { return PvText::xs11(hint ? t.textFaint : t.textMuted); });
}

PvCountUp *amountFigure(double amount, std::function<QString(double)> formatter, QColor color = {})
{
    const PvTextStyle style = PvText::xs(color, 700);
    auto *c = new PvCountUp(amount, formatter ? formatter : [](double v) { return QString::number(v, 'f', 2); }, style, 900,
                            Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

} // namespace

PvListRow *pvTransactionRow(PvTransactionRowOptions o)
{
    const bool dark = PvTheme::of().isDark;
    auto *first = new QWidget;
    auto *fh = new QHBoxLayout(first);
    fh->setContentsMargins(QMargins());
    fh->setSpacing(PvSpace::s2);
    const QColor labelInk = o.linked ? PvFixed::color(dark ? PvFixed::indigo400 : PvFixed::indigo600)
                                     : (dark ? PvTheme::dark().text : PvFixed::color(PvFixed::gray800));
    fh->addWidget(new PvLabel(o.label, [labelInk](const PvTheme &) { return PvText::xs(labelInk, 500); }), 1);
    if (!o.accountName.isEmpty())
        fh->addWidget(small(o.accountName, true));
    auto *second = new QHBoxLayout;
    second->setSpacing(PvSpace::s1_5);
    second->addWidget(new PvIcon(PvIconData{0xF133, PvIconData::Font::faRegular}, 10, PvTheme::of().textFaint));
    second->addWidget(small(o.date));
    if (o.linkBadges) {
        second->addSpacing(PvSpace::s0_5);
        second->addWidget(o.linkBadges, 1);
    } else {
        second->addStretch();
    }
    const QColor amountInk = o.outgoing ? PvTheme::of().ink(PvFixed::color(PvFixed::red600))
                                        : PvFixed::color(PvFixed::emerald600);
    const bool outgoing = o.outgoing;
    auto formatter = o.formatter;
    auto *amount = amountFigure(std::abs(o.amount),
                                [outgoing, formatter](double v) { return pvTransactionAmountText(v, outgoing, formatter); },
                                amountInk);
    amount->setObjectName(QStringLiteral("amount"));
    return new PvListRow(o.leading, column(first, second), amount, o.onTap);
}

PvListRow *pvTopCustomerRow(int rank, const QString &name, const std::optional<QString> &avatarUrl,
                            const QString &countryCode, int docsCount, double amount,
                            std::function<QString(double)> formatter, std::function<void()> onTap)
{
    Q_UNUSED(avatarUrl); // the entity avatar draws the party's initials
    auto *leading = hbox({new PvRankLabel(rank, false, 20), new PvEntityAvatar(name, 28)}, 8);
    auto *second = new QHBoxLayout;
    second->setSpacing(PvSpace::s1_5);
    auto *count = small(pvDocumentsCount(docsCount));
    count->setObjectName(QStringLiteral("docs"));
    second->addWidget(count);
    if (!countryCode.isEmpty())
        second->addWidget(new PvCountryFlag(countryCode, 12, 2));
    second->addStretch();
    auto *figure = amountFigure(amount, std::move(formatter), PvTheme::of().text);
    return new PvListRow(leading, column(new HoverName(name, onTap), second), figure, onTap);
}

PvListRow *pvBestSellerRow(int rank, const QString &name, double quantity, const QString &amountText,
                           const std::optional<QString> &pictureUrl, QWidget *stockBar, std::function<void()> onTap)
{
    auto *leading = hbox({new PvRankLabel(rank, true, 20), new PvProductThumb(pictureUrl)}, 8);
    auto *second = new QHBoxLayout;
    second->setSpacing(PvSpace::s2);
    auto *sales = new PvCountUp(quantity, [](double v) { return pvSalesCount(v); }, PvText::xs11(PvTheme::of().textMuted));
    sales->setObjectName(QStringLiteral("sales"));
    second->addWidget(sales);
    const QColor bar = PvTheme::of().isDark ? PvTheme::of().textFaint : PvFixed::color(PvFixed::gray300);
    second->addWidget(new PvLabel(QStringLiteral("|"), [bar](const PvTheme &) { return PvText::xs11(bar); }));
    second->addWidget(small(amountText));
    second->addStretch();
    return new PvListRow(leading, column(new HoverName(name, onTap), second), stockBar, onTap);
}

PvListRow *pvTopZoneRow(int rank, const QString &zone, const QString &city, const QString &countryCode,
                        int customersCount, int docsCount, double amount, std::function<QString(double)> formatter)
{
    auto *leading = hbox({new PvRankLabel(rank, false, 16), gradientIconBox(PvIconData{0xF3C5, PvIconData::Font::faSolid}, 12)}, 8);
    auto *first = new QWidget;
    auto *fh = new QHBoxLayout(first);
    fh->setContentsMargins(QMargins());
    fh->setSpacing(PvSpace::none);
    fh->addWidget(new PvLabel(zone, [](const PvTheme &t) { return PvText::xs(t.text, 500); }));
    if (!city.isEmpty())
        fh->addWidget(new PvLabel(QStringLiteral(" - ") + city, [](const PvTheme &t) { return PvText::xs(t.textMuted); }), 1);
    if (!countryCode.isEmpty()) {
        fh->addSpacing(PvSpace::s2_5);
        fh->addWidget(new PvCountryFlag(countryCode, 12, 2));
    }
    fh->addStretch();
    auto *second = new QHBoxLayout;
    second->addWidget(small(pv::tr(QStringLiteral("{customersCount} {client} • {docsCount} docs"),
                                   {{"customersCount", customersCount},
                                    {"client", customersCount < 2 ? pv::tr(QStringLiteral("client")) : pv::tr(QStringLiteral("clients"))},
                                    {"docsCount", docsCount}})));
    second->addStretch();
    return new PvListRow(leading, column(first, second), amountFigure(amount, std::move(formatter), PvTheme::of().text));
}

// ---- Product pictures and stock -----------------------------------------------

PvProductThumb::PvProductThumb(const std::optional<QString> &url, QWidget *parent) : QWidget(parent)
{
    setFixedSize(28, 28);
    const PvTheme &t = PvTheme::of(this);
    auto *fallback = new PvIcon(PvIconData{0xF466, PvIconData::Font::faSolid}, 13,
                                t.isDark ? t.textMuted : PvFixed::color(PvFixed::gray400));
    auto *image = new PvRemoteImage(url, 28, fallback, true, this);
    image->move(0, 0);
}

void PvProductThumb::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pvRoundedPath(QRectF(rect()), 8), t.isDark ? t.surfaceAlt : PvFixed::color(PvFixed::gray100));
}

double pvStockLevel(double percent)
{
    if (!std::isfinite(percent))
        return 0;
    return std::clamp(percent, 0.0, 100.0);
}

namespace {
class StockFill : public QWidget
{
public:
    StockFill(double level, std::optional<QColor> color, QWidget *parent)
        : QWidget(parent), _value(new PvAnimatedValue(level / 100, 900, 0, false, this)), _color(color)
    {
        setFixedSize(48, 6);
        connect(_value, &PvAnimatedValue::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath track = pvRoundedPath(QRectF(rect()), 3);
        p.fillPath(track, t.isDark ? t.hoverStrong : PvFixed::color(PvFixed::gray200));
        p.setClipPath(track);
        p.fillRect(QRectF(0, 0, 48 * _value->current(), 6), _color.value_or(PvFixed::color(PvFixed::gray400)));
    }

private:
    PvAnimatedValue *_value;
    std::optional<QColor> _color;
};

int decimalsOf(double quantity)
{
    const QString text = qtyEditText(quantity);
    const qsizetype sep = std::max(text.lastIndexOf(QLatin1Char(',')), text.lastIndexOf(QLatin1Char('.')));
    return sep < 0 ? 0 : int(text.size() - sep - 1);
}
} // namespace

PvStockBar::PvStockBar(double percent, double quantity, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), _level(pvStockLevel(percent)), _color(color)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(QMargins());
    h->setSpacing(PvSpace::s2);
    _bar = new StockFill(_level, color, this);
    h->addWidget(_bar);
    const int decimals = decimalsOf(quantity);
    const PvTheme &t = PvTheme::of(this);
    auto *count = new PvCountUp(
        quantity,
        [decimals](double v) {
            const double factor = std::pow(10.0, decimals);
            return fmtQty(std::round(v * factor) / factor);
        },
        PvText::xs(t.isDark ? t.textSecondary : PvFixed::color(PvFixed::gray600), 500), 900,
        Qt::AlignRight | Qt::AlignVCenter);
    count->setMinimumWidth(24);
    count->setObjectName(QStringLiteral("stock"));
    h->addWidget(count);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PvStockBar::paintEvent(QPaintEvent *) {}

} // namespace pv
