#pragma once

#include <QWidget>

class QLabel;

namespace pv {
class PvTabs;
}

namespace pv::documents {

class DocumentFormController;

// "Invoice or credit note" at the top of a purchase form, with the hint that
// the wording reads like a credit note. Empty for any other document type.
class PurchaseKindSelector : public QWidget
{
    Q_OBJECT
public:
    PurchaseKindSelector(DocumentFormController &form, int maxWidth, QWidget *parent = nullptr);

    PvTabs *segments() const { return _segments; }
    bool showsHelp() const;
    bool showsHint() const;
    QWidget *hintBox() const { return _hint; }
    QSize sizeHint() const override;

private:
    void refresh();

    DocumentFormController &_form;
    PvTabs *_segments = nullptr;
    QLabel *_help = nullptr;
    QWidget *_hint = nullptr;
};

} // namespace pv::documents
