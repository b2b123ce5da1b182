#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;

namespace pv {
class PvTextField;
class PvIconButton;
} // namespace pv

namespace pv::documents {

class DocumentFormController;
class LineDraft;
class LinePriceField;
class LineDiscountField;
class LineTotalField;

struct ProductPickerOptions;

// The product picker of a line's title: the form's products, the catalogue,
// a free line, and a new service (not on purchases); `owner` hosts the dialogs.
ProductPickerOptions linePickerOptions(QWidget *owner, DocumentFormController &form, LineDraft &line);
QString lineRateText(double rate);

// How the lines card arranges a row, after the card's own width.
enum class LinesWidthClass { compact, stacked, wide };

// One line of the lines card. Its cells are made once and keep editing the
// same line; a change of width class only moves them inside the row.
class LineRow : public QWidget
{
    Q_OBJECT
public:
    LineRow(DocumentFormController &form, LineDraft &line, LinesWidthClass widthClass, std::function<void()> onSave,
            QWidget *parent = nullptr);

    LineDraft *line() const { return _line; }
    LinesWidthClass widthClass() const { return _class; }
    void setWidthClass(LinesWidthClass widthClass);
    void setShowQuantity(bool show);
    PvTextField *titleField() const { return _title; }
    PvTextField *quantityField() const { return _quantity; }
    LinePriceField *priceField() const { return _price; }
    // Focuses the first cell (a line just added).
    void focusFirst();
    // The advanced settings under a product line, made the first time they open.
    QWidget *drawer() const { return _drawer; }
    PvIconButton *drawerToggle() const { return _drawerToggle; }
    static constexpr int kActionsWidth = 104;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    void arrange();
    void applyLook();
    void followDrawer();
    QWidget *badge(const QString &label);

    DocumentFormController &_form;
    QPointer<LineDraft> _line;
    LinesWidthClass _class;
    std::function<void()> _onSave;
    bool _showQuantity = true;
    QGridLayout *_grid;
    QWidget *_handle = nullptr;
    QWidget *_kindBadge = nullptr;
    PvTextField *_title = nullptr;
    PvTextField *_quantity = nullptr;
    LinePriceField *_price = nullptr;
    QWidget *_vat = nullptr;
    LineDiscountField *_discount = nullptr;
    LineTotalField *_total = nullptr;
    QWidget *_actions = nullptr;
    QWidget *_drawer = nullptr;
    PvIconButton *_drawerToggle = nullptr;
};

} // namespace pv::documents
