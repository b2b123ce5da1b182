#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace pv {
class PvSelect;
class PvTabs;
class PvTextArea;
} // namespace pv

namespace pv::documents {

class DocumentFormController;

// A block of the form whose controls depend on a few of the form's choices:
// it builds them again only when those choices change (never on a keystroke,
// so a field being typed in keeps its cursor), and leaves bound text fields
// to follow their own text.
class FormKeyedBlock : public QWidget
{
    Q_OBJECT
public:
    explicit FormKeyedBlock(DocumentFormController &form, QWidget *parent = nullptr);
    // Builds or rebuilds now when the key moved.
    void refresh();
    QWidget *body() const { return _body; }

protected:
    virtual QString key() const = 0;
    virtual QWidget *build() = 0;
    DocumentFormController &_form;

private:
    QVBoxLayout *_box;
    QWidget *_body = nullptr;
    QString _key;
    bool _built = false;
};

// A keyed block given its key and its build as functions.
class FormLambdaBlock : public FormKeyedBlock
{
    Q_OBJECT
public:
    FormLambdaBlock(DocumentFormController &form, std::function<QString()> key, std::function<QWidget *(QWidget *)> build,
                    QWidget *parent = nullptr);

protected:
    QString key() const override { return _keyFn(); }
    QWidget *build() override { return _buildFn(this); }

private:
    std::function<QString()> _keyFn;
    std::function<QWidget *(QWidget *)> _buildFn;
};

// The document's VAT regime, its exemption article and printed mention, and
// the warning for a party that must always be charged VAT.
class VatRegimeBlock : public FormKeyedBlock
{
    Q_OBJECT
public:
    explicit VatRegimeBlock(DocumentFormController &form, QWidget *parent = nullptr);
    bool exempting() const;
    PvSelect *reasonSelect() const;
    PvSelect *articleSelect() const;
    PvTextArea *mentionArea() const;

protected:
    QString key() const override;
    QWidget *build() override;
    void paintEvent(QPaintEvent *) override;
};

// The switch between the simple and the advanced form.
class FormModeSwitch : public QWidget
{
    Q_OBJECT
public:
    FormModeSwitch(bool advanced, std::function<void(bool)> onChanged, QWidget *parent = nullptr);
    void setAdvanced(bool advanced);
    PvTabs *tabs() const { return _tabs; }

private:
    PvTabs *_tabs;
};

// Turns an invoice into a recurring one: day of month, frequency, end.
class RecurringBlock : public FormKeyedBlock
{
    Q_OBJECT
public:
    explicit RecurringBlock(DocumentFormController &form, QWidget *parent = nullptr);
    QString secondLine() const;
    PvSelect *daySelect() const;

protected:
    QString key() const override;
    QWidget *build() override;
    void paintEvent(QPaintEvent *) override;
};

// The general conditions, with a way back to the type's default text.
class ConditionsField : public FormKeyedBlock
{
    Q_OBJECT
public:
    ConditionsField(DocumentFormController &form, int minLines, int maxLines, QWidget *parent = nullptr);
    PvTextArea *area() const;
    bool offersDefault() const;

protected:
    QString key() const override;
    QWidget *build() override;

private:
    int _minLines, _maxLines;
};

// The bank account printed on the document.
class DocumentBankAccountSelect : public FormKeyedBlock
{
    Q_OBJECT
public:
    DocumentBankAccountSelect(DocumentFormController &form, const QString &label, QWidget *parent = nullptr);
    PvSelect *select() const;

protected:
    QString key() const override;
    QWidget *build() override;

private:
    QString _label;
};

// The language the document is written in.
class DocumentLanguageSelect : public FormKeyedBlock
{
    Q_OBJECT
public:
    DocumentLanguageSelect(DocumentFormController &form, const QString &label, QWidget *parent = nullptr);
    PvSelect *select() const;

protected:
    QString key() const override;
    QWidget *build() override;

private:
    QString _label;
};

// "Notes et conditions": visible notes, the internal note and, once the
// server's conditions key is known, the general conditions beside it.
class NotesCard : public FormKeyedBlock
{
    Q_OBJECT
public:
    explicit NotesCard(DocumentFormController &form, QWidget *parent = nullptr);
    PvTextArea *notesArea() const;
    bool showsConditions() const;

protected:
    QString key() const override;
    QWidget *build() override;
};

// The label of a select whose own label is empty: a field label without star.
QWidget *NoticeLabel(const QString &text, QWidget *parent = nullptr);

} // namespace pv::documents
