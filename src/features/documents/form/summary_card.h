#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace pv {
class PvCountUp;
}

namespace pv::documents {

class DocumentFormController;

// The totals card of the desktop editor: subtotal, discount, VAT per rate,
// the grand total, what was already paid and the VAT legal mention. It
// updates its figures in place when the form notifies.
class SummaryCard : public QWidget
{
    Q_OBJECT
public:
    SummaryCard(DocumentFormController &form, QList<QWidget *> actions = {}, QWidget *parent = nullptr);

    QString headerText() const;
    QStringList vatLabels() const;
    bool showsDiscount() const;
    bool showsPaid() const;
    bool showsMention() const;
    std::optional<double> paidAmount() const;

protected:
    void paintEvent(QPaintEvent *) override;

private slots:
    void refresh();

private:
    QWidget *amountRow(const QString &label, PvCountUp **value, QLabel **labelOut = nullptr);
    void rebuildVat();

    DocumentFormController &_form;
    QLabel *_header = nullptr;
    PvCountUp *_subtotal = nullptr, *_discount = nullptr, *_net = nullptr, *_vatTotal = nullptr, *_total = nullptr,
              *_paid = nullptr, *_due = nullptr;
    QWidget *_discountRows = nullptr, *_paidRows = nullptr, *_mentionBox = nullptr, *_vatTotalRow = nullptr;
    QLabel *_currency = nullptr, *_mention = nullptr;
    QVBoxLayout *_vatRows = nullptr;
    QList<double> _rates;
    QStringList _vatLabels;
    QList<PvCountUp *> _vatValues;
};

} // namespace pv::documents
