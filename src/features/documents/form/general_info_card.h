#pragma once

#include <QWidget>

class QGridLayout;

namespace pv {
class PvSelect;
class PvTextField;
} // namespace pv

namespace pv::documents {

class DocumentFormController;

// The card "Informations générales": the party, the number, the dates and
// the object. Its fields edit the form in place and follow it when something
// else changes it.
class GeneralInfoCard : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralInfoCard(DocumentFormController &form, QWidget *parent = nullptr);
    PvSelect *partySelect() const { return _party; }
    PvTextField *numberField() const { return _number; }
    PvTextField *objectField() const { return _object; }

    static constexpr int kSideBySideFrom = 480;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void arrange(bool wide);

    DocumentFormController &_form;
    PvSelect *_party;
    PvTextField *_number;
    PvTextField *_object;
    int _partyCount = -1;
    QGridLayout *_grid = nullptr;
    bool _wide = true;
};

} // namespace pv::documents
