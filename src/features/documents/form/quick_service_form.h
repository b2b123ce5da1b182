#pragma once

#include "data/models/products/product.h"
#include "data/models/vat_rate/tax.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;

namespace pv {
class PvButton;
class PvSelect;
class PvTextField;
class Repositories;
} // namespace pv

namespace pv::documents {

// Creates a service in the catalogue from a document line: name, sale price
// excluding VAT and VAT rate, then hands the new product to `onDone`.
class QuickServiceForm : public QWidget
{
    Q_OBJECT
public:
    QuickServiceForm(QString initialName, QList<Tax> taxes, double lineRate, Repositories &repos,
                     std::function<void(std::optional<Product>)> onDone, QWidget *parent = nullptr);

    // The rate preselected for a line of `lineRate`: the same rate, else the
    // default one, else the last one.
    static std::optional<qint64> initialTax(const QList<Tax> &taxes, double lineRate);

    QCoro::Task<void> save();
    bool saving() const { return _saving; }
    const std::optional<QString> &error() const { return _error; }
    PvTextField *nameField() const { return _name; }
    PvTextField *priceField() const { return _price; }
    QString ttcNote() const;
    void setTax(std::optional<qint64> id);
    void setDone(std::function<void(std::optional<Product>)> onDone) { _onDone = std::move(onDone); }

private:
    void refresh();
    std::optional<Tax> tax() const;

    QList<Tax> _taxes;
    Repositories &_repos;
    std::function<void(std::optional<Product>)> _onDone;
    std::optional<qint64> _taxId;
    bool _saving = false;
    std::optional<QString> _error;
    PvTextField *_name;
    PvTextField *_price;
    PvSelect *_rate;
    QLabel *_note;
    QLabel *_errorLabel;
    PvButton *_saveButton;
};

} // namespace pv::documents

namespace pv::documents {

class DocumentFormController;
class LineDraft;

// Opens the quick service form in a modal for `line`; a created service joins
// the form's products and fills the line.
QCoro::Task<void> createServiceForLine(QWidget *context, DocumentFormController *form, LineDraft *line, QString text,
                                       Repositories *repos);

} // namespace pv::documents
