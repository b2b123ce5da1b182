#pragma once

// Small views shared by the catalogue screens: icons, the offline marks of a
// row, the simple/complete mode toggle, a section card, a product's thumbnail.

#include "ui/components/icon.h"

#include <QWidget>

class QScrollArea;

#include <functional>
#include <optional>

namespace pv {
struct Product;
class PvChipGroup;
}

namespace pv::catalog {

namespace CatalogIcons {
inline constexpr PvIconData box{0xE1A1};       // inventory_2
inline constexpr PvIconData folder{0xE2C7};
inline constexpr PvIconData edit{0xE3C9};
inline constexpr PvIconData remove{0xE872};    // delete
inline constexpr PvIconData image{0xE3F4};
inline constexpr PvIconData star{0xE838};
inline constexpr PvIconData starOutline{0xE83A};
inline constexpr PvIconData back{0xE5C4};
inline constexpr PvIconData save{0xE161};
inline constexpr PvIconData download{0xE2C4};
inline constexpr PvIconData addPhoto{0xE439};
inline constexpr PvIconData chevronLeft{0xE5CB};
inline constexpr PvIconData chevronRight{0xE5CC};
inline constexpr PvIconData tune{0xE429};
inline constexpr PvIconData warehouse{0xE8D1}; // store
inline constexpr PvIconData sell{0xF05B};      // sell
inline constexpr PvIconData layers{0xE53B};
inline constexpr PvIconData add{0xE145};
inline constexpr PvIconData expandMore{0xE5CF};
} // namespace CatalogIcons

// "Produit", "Service", "Pièce détachée" (any other code reads as a product).
QString productTypeLabel(qint64 code);

// After a record's name: "Provisoire" for a record made offline, else the
// pending-sync mark for a record with a queued change; nothing otherwise.
class OfflineRowBadges : public QWidget
{
    Q_OBJECT
public:
    OfflineRowBadges(bool provisional, bool pendingChange, QWidget *parent = nullptr);
    bool showsBadge() const { return _badge; }
    bool showsPending() const { return _pending; }

private:
    bool _badge = false;
    bool _pending = false;
};

// The header's choice between the simple and the complete product form.
class ProductModeToggle : public QWidget
{
    Q_OBJECT
public:
    ProductModeToggle(bool full, std::function<void(bool)> onChanged, QWidget *parent = nullptr);
    void setFull(bool full);
    bool isFull() const { return _full; }

private:
    bool _full;
    PvChipGroup *_chips;
};

// A scroll area that paints no background of its own.
void makeScrollSeeThrough(QScrollArea *scroll);
// A scrolling area over a column of rows (`*rows` receives the column's
// widget, `spacing` apart); the card or page behind shows through.
QWidget *catalogRowsArea(QWidget **rows, int spacing);
// Removes every row of such a column (or of any widget's layout).
void clearCatalogRows(QWidget *rows);

// A titled card holding one section of a form or page.
QWidget *catalogSection(const QString &title, const QString &subtitle, PvIconData icon, QWidget *body,
                        QWidget *trailing = nullptr);

// A full-width one-pixel rule in the theme's divider colour.
class CatalogRule : public QWidget
{
    Q_OBJECT
public:
    explicit CatalogRule(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// The square picture of a product from its thumbnail or image address, or
// the image mark when it has none or it does not load.
QWidget *productThumb(const std::optional<QString> &url, int size = 36);
// The same square from picked bytes.
class BytesThumb : public QWidget
{
    Q_OBJECT
public:
    BytesThumb(const QByteArray &bytes, int size, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {_size, _size}; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int _size;
    QImage _picture;
};

// A product's address of its picture: thumbnail, else image.
std::optional<QString> productPictureUrl(const Product &product);

} // namespace pv::catalog
