#pragma once

#include "ui/components/icon.h"
#include "ui/components/motion.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>
#include <functional>
#include <optional>

class QSvgRenderer;

namespace pv {

class PvHover;

// A colour text of the server ("#abc", "ff8800", "80ff0000"); none when unreadable.
std::optional<QColor> dashboardHexColor(const std::optional<QString> &text);
// A stored media path as an address on the web server (absolute addresses unchanged).
std::optional<QString> dashboardMediaUrl(const std::optional<QString> &text);
// Whether an address names an SVG picture (case and query ignored).
bool pvIsSvgAddress(const QString &address);

// A picture from the web server, `size` square; the fallback when there is
// no address or the picture cannot be loaded. Only http(s) addresses are
// fetched; SVG pictures are made safe before they are drawn.
class PvRemoteImage : public QWidget
{
    Q_OBJECT
public:
    PvRemoteImage(const std::optional<QString> &url, qreal size, QWidget *fallback, bool cover = false,
                  QWidget *parent = nullptr);
    ~PvRemoteImage() override;
    const std::optional<QString> &address() const { return _address; }
    bool showsFallback() const;
    QSize sizeHint() const override { return QSize(int(_size), int(_size)); }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void fail();
    QCoro::Task<void> download(QString address);
    void showPicture(const QByteArray &bytes);
    std::optional<QString> _address;
    qreal _size;
    QWidget *_fallback;
    bool _cover;
    bool _svg = false;
    QImage _image;
    QSvgRenderer *_renderer = nullptr;
};

// "#4" in the hint colour, gold for the first three when highlighted, the
// medal for the first.
struct PvRankLook
{
    bool medal = false;
    QString text;
    bool gold = false;
};
PvRankLook pvRankLook(int rank, bool highlight);

class PvRankLabel : public QWidget
{
    Q_OBJECT
public:
    PvRankLabel(int rank, bool highlight, qreal width, QWidget *parent = nullptr);
    const PvRankLook &look() const { return _look; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvRankLook _look;
};

// The shared hoverable row of the dashboard lists: leading, content, trailing.
class PvListRow : public QWidget
{
    Q_OBJECT
public:
    PvListRow(QWidget *leading, QWidget *content, QWidget *trailing = nullptr, std::function<void()> onTap = {},
              QWidget *parent = nullptr);
    bool isHovered() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PvHover *_hover;
    PvLookTween _look{this};
};

// The centred empty line of a list card.
class PvListEmpty : public QWidget
{
    Q_OBJECT
public:
    PvListEmpty(PvIconData icon, const QString &text, std::optional<QColor> iconColor = {},
                std::optional<QColor> background = {}, QWidget *parent = nullptr);
};

// The header link ("Voir tout ›"); the label is shown unchanged.
class PvListCardLink : public QWidget
{
    Q_OBJECT
public:
    PvListCardLink(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    PvHover *_hover;
};

struct PvListCardOptions
{
    PvIconData icon;
    QString title; // French source text
    QWidget *total = nullptr;
    QString linkLabel;
    std::function<void()> onMore;
    QList<QWidget *> items;
    QWidget *empty = nullptr;
    qreal maxListHeight = 300;
    QWidget *body = nullptr;
};

// A card with a ranked or recent list, at most 300 high, scrolling beyond.
class PvListCard : public QWidget
{
    Q_OBJECT
public:
    explicit PvListCard(PvListCardOptions options, QWidget *parent = nullptr);
    QWidget *listArea() const { return _area; }

private:
    QWidget *_area = nullptr;
};

// Widths of the placeholder bars of row `i`.
std::pair<qreal, qreal> pvListSkeletonBars(int i);

class PvListCardSkeleton : public QWidget
{
    Q_OBJECT
public:
    PvListCardSkeleton(int rows, bool ranked, QWidget *parent = nullptr);
};

struct PvTransactionRowOptions
{
    QWidget *leading = nullptr;
    QString label;
    QWidget *linkBadges = nullptr;
    QString accountName;
    QString date;
    double amount = 0;
    std::function<QString(double)> formatter;
    bool linked = false;
    bool outgoing = false;
    std::function<void()> onTap;
};
// "-" and the formatted magnitude when outgoing, "+" otherwise.
QString pvTransactionAmountText(double amount, bool outgoing, const std::function<QString(double)> &formatter);
PvListRow *pvTransactionRow(PvTransactionRowOptions options);

// "1 document", "0 document", "2 documents".
QString pvDocumentsCount(int count);
// "1 vente" (the counted number rounded), "3 ventes".
QString pvSalesCount(double counted);

PvListRow *pvTopCustomerRow(int rank, const QString &name, const std::optional<QString> &avatarUrl,
                            const QString &countryCode, int docsCount, double amount,
                            std::function<QString(double)> formatter, std::function<void()> onTap = {});
PvListRow *pvBestSellerRow(int rank, const QString &name, double quantity, const QString &amountText,
                           const std::optional<QString> &pictureUrl, QWidget *stockBar = nullptr,
                           std::function<void()> onTap = {});
PvListRow *pvTopZoneRow(int rank, const QString &zone, const QString &city, const QString &countryCode,
                        int customersCount, int docsCount, double amount, std::function<QString(double)> formatter);

// A 28-pixel product picture on a quiet tile, the box glyph without one.
class PvProductThumb : public QWidget
{
    Q_OBJECT
public:
    explicit PvProductThumb(const std::optional<QString> &url, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// The fill level of a stock bar: 0..100, undefined or infinite as 0.
double pvStockLevel(double percent);

// A 48 × 6 fill bar and the stock counted up beside it.
class PvStockBar : public QWidget
{
    Q_OBJECT
public:
    PvStockBar(double percent, double quantity, std::optional<QColor> color = {}, QWidget *parent = nullptr);
    double level() const { return _level; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double _level;
    std::optional<QColor> _color;
    QWidget *_bar;
};

} // namespace pv
