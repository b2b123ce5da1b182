#pragma once

#include "features/documents/form/line_row.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QVBoxLayout;
class QLabel;

namespace pv::documents {

class DocumentFormController;
class LineDraft;

// The card "Lignes du document": one row widget per line, kept by the line's
// uid. A keystroke changes a row's own cells; an added, removed or moved line
// adds, drops or moves its row; the width class follows the card's own width.
class LinesCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStackedFrom = 620;
    static constexpr int kWideFrom = 920;

    LinesCard(DocumentFormController &form, std::function<void()> onSave, QWidget *parent = nullptr);

    static LinesWidthClass widthClassFor(int width);
    LinesWidthClass widthClass() const { return _class; }
    LineRow *rowFor(qint64 uid) const;
    // The rows in the order shown.
    QList<LineRow *> rows() const;
    bool showsHeader() const;
    bool showsQuantity() const { return _showQuantity; }
    QWidget *discountBar() const { return _discountBar; }
    QWidget *inlineTotals() const { return _totals; }
    QLabel *issueStrip() const { return _issue; }
    // Appends a line of `kind`; a product line takes the focus.
    LineDraft *append(int kind);
    QString discountError() const;

    // The card takes the width it is given and picks its class from it; the
    // rows of the wider classes never hold the window wider.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sync();
    void applyClass();
    QWidget *makeHeader();
    QWidget *makeDiscountBar();

    DocumentFormController &_form;
    std::function<void()> _onSave;
    LinesWidthClass _class = LinesWidthClass::wide;
    bool _showQuantity = true;
    std::map<qint64, LineRow *> _rows;
    QList<qint64> _order;
    QVBoxLayout *_rowsBox;
    QWidget *_header;
    std::optional<bool> _headerTtc;
    QWidget *_headerQty = nullptr;
    QLabel *_issue;
    QWidget *_discountBar;
    QLabel *_discountMessage = nullptr;
    QWidget *_totals;
    QLabel *_totalsText;
};

} // namespace pv::documents
