#pragma once

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace pv {
class PvTextField;
}

namespace pv::documents {

class DocumentFormController;

// The collapsible "Mode avancé" panel: structured communication, the
// customer's order reference and the invoice period with its VAT date code.
class InvoicePeriodBlock : public QWidget
{
    Q_OBJECT
public:
    explicit InvoicePeriodBlock(DocumentFormController &form, QWidget *parent = nullptr);

    bool isOpen() const;
    void toggle();
    QString summary() const;
    QString errorText() const;
    bool showsOrderReference() const;
    bool showsPeriod() const;
    QDateEdit *startEdit() const { return _start; }
    QDateEdit *endEdit() const { return _end; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private slots:
    void refresh();

private:
    QWidget *buildBody();

    DocumentFormController &_form;
    std::optional<bool> _expanded;
    QWidget *_header = nullptr;
    QWidget *_body = nullptr;
    QLabel *_summary = nullptr;
    QLabel *_chevron = nullptr;
    QLineEdit *_communication = nullptr;
    PvTextField *_orderRef = nullptr;
    QWidget *_period = nullptr;
    QDateEdit *_start = nullptr;
    QDateEdit *_end = nullptr;
    QComboBox *_code = nullptr;
    QLabel *_error = nullptr;
    QWidget *_clear = nullptr;
    bool _writing = false;
};

} // namespace pv::documents
