#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace pv {
class PvSelect;
class PvTextField;
class Repositories;
} // namespace pv

namespace pv::documents {

class DocumentFormController;
class LineDraft;

// The period of one line: two dates, a way to take the document's period,
// and the two mistakes shown while typing (end before start, outside the
// document's invoice period).
class LinePeriodFields : public QWidget
{
    Q_OBJECT
public:
    LinePeriodFields(DocumentFormController &form, LineDraft &line, QWidget *parent = nullptr);
    // The message under the dates as it reads now, empty when none.
    QString message() const;
    bool offersDocumentPeriod() const;
    void takeDocumentPeriod();

private:
    void refresh();

    DocumentFormController &_form;
    QPointer<LineDraft> _line;
    QVBoxLayout *_box;
    QWidget *_dates = nullptr;
    QWidget *_take = nullptr;
    QLabel *_message = nullptr;
    QString _key;
};

// The advanced settings of a product line, opened on demand under it: the
// detailed description, the PCMN code, the purchase price with its margin,
// the purchase category, an internal note, "Masquer sur le PDF" and the
// line's period. `phone` gives the phone card's single column.
class LineAdvancedDrawer : public QWidget
{
    Q_OBJECT
public:
    LineAdvancedDrawer(DocumentFormController &form, LineDraft &line, Repositories *repos, bool phone,
                       QWidget *parent = nullptr);
    QString marginHelper() const;
    PvTextField *costField() const { return _cost; }
    PvSelect *categorySelect() const { return _category; }
    LinePeriodFields *periodFields() const { return _period; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    DocumentFormController &_form;
    QPointer<LineDraft> _line;
    bool _phone;
    PvTextField *_cost = nullptr;
    PvSelect *_category = nullptr;
    LinePeriodFields *_period = nullptr;
};

} // namespace pv::documents
