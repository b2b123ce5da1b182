#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace pv {
class PvButton;
}

namespace pv::documents {

class DocumentFormController;
class FormKeyedBlock;
class GeneralInfoCard;

// What the editor page hands to its phone form; the form never talks to the
// server itself.
struct MobileDocumentFormOptions
{
    std::function<void()> onSave;
    std::function<void()> onBack;
    // The page's draft and suggestion banners, made for the form's column.
    std::function<QWidget *(QWidget *)> banners;
    bool embedded = false;
};

// A numbered section card of the phone form; only a collapsible one folds.
class MobileSectionCard : public QWidget
{
    Q_OBJECT
public:
    MobileSectionCard(int number, const QString &title, QWidget *body, bool collapsible, bool open,
                      QWidget *trailing = nullptr, QWidget *parent = nullptr);
    bool isOpen() const { return _open; }
    void setOpen(bool open);
    QWidget *header() const { return _header; }
    QWidget *body() const { return _body; }

signals:
    void toggled(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *_header;
    QWidget *_body;
    QLabel *_chevron = nullptr;
    bool _collapsible;
    bool _open;
};

// The editor at phone widths: one scrolling page of three numbered sections
// (the party with number and dates, the lines, the folded details) above a
// fixed bar with the totals and the save button.
class MobileDocumentForm : public QWidget
{
    Q_OBJECT
public:
    MobileDocumentForm(DocumentFormController &form, MobileDocumentFormOptions options, QWidget *parent = nullptr);
    MobileSectionCard *section(int number) const;
    PvButton *saveButton() const { return _save; }
    QString totalsText() const;
    QString title() const;
    // Adds a product line at the end and puts the cursor in it.
    void addProductLine();

private:
    void refresh();
    QWidget *buildLines(QWidget *host);

    DocumentFormController &_form;
    MobileDocumentFormOptions _options;
    QList<MobileSectionCard *> _sections;
    FormKeyedBlock *_lines = nullptr;
    QLabel *_title = nullptr;
    QLabel *_subtitle = nullptr;
    QLabel *_net = nullptr;
    QLabel *_vat = nullptr;
    QLabel *_total = nullptr;
    QWidget *_dimmed = nullptr;
    PvButton *_save = nullptr;
    qint64 _focusUid = -1;
};

} // namespace pv::documents
