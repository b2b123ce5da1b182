#pragma once

#include "ui/components/popover.h"

#include <QPointer>
#include <QWidget>

namespace pv {
class PvTextField;
}

namespace pv::documents {

class DocumentFormController;
class LineDraft;

// The options menu of a product card on the phone: the drawer, duplicate,
// move up or down (the drag convention: down is written index + 2), delete.
PvMenuEntries mobileLineMenu(DocumentFormController &form, LineDraft &line, int index);
// "HT … · TVA …" (prices typed with VAT) or "TVA … · TTC …"; empty at 0 % or
// for a line worth nothing.
QString mobileLineAmounts(const DocumentFormController &form, const LineDraft &line);
// The badges of a closed drawer: PCMN code, category, description, hidden, period.
QStringList mobileLineBadges(const DocumentFormController &form, const LineDraft &line);

// One line of the phone form, as a rounded card: the product card with its
// fields and drawer, or the section, text or page-break card. The card is
// made again when the line's place, kind, drawer or the form mode change,
// never while a field of it is typed in.
class MobileLineCard : public QWidget
{
    Q_OBJECT
public:
    MobileLineCard(DocumentFormController &form, LineDraft &line, int index, QWidget *parent = nullptr);
    LineDraft *line() const { return _line; }
    PvTextField *titleField() const { return _title; }
    QWidget *menuButton() const { return _menu; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void buildProduct(class QVBoxLayout *v);

    DocumentFormController &_form;
    QPointer<LineDraft> _line;
    int _index;
    PvTextField *_title = nullptr;
    QWidget *_menu = nullptr;
};

} // namespace pv::documents
