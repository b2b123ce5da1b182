#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace pv::documents {

class DocumentFormController;

// The extra e-mail recipients of a sales document, as tags: the party's
// billing address first (locked), then one removable tag per address.
class RecipientTagsField : public QWidget
{
    Q_OBJECT
public:
    RecipientTagsField(DocumentFormController &form, const QString &label, QWidget *parent = nullptr);

    QLineEdit *input() const { return _input; }
    std::optional<QString> error() const { return _error; }
    QStringList shownTags() const;
    // Turns the typed text into tags; refused pieces stay in the input.
    void commit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void rebuild();

private:
    void layoutTags();
    void applyLook();

    DocumentFormController &_form;
    QWidget *_box = nullptr;
    QLineEdit *_input = nullptr;
    QLabel *_message = nullptr;
    QList<QWidget *> _tags;
    QStringList _tagTexts;
    std::optional<QString> _error;
};

} // namespace pv::documents
