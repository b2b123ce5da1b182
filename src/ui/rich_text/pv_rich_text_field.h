#pragma once

#include <QPointer>
#include <QTextEdit>

namespace pv {

class PvRichTextController;

// The text field of the rich text editor. The controller is the truth: the
// field shows the controller's runs, hands every edit and selection change
// back to it, and repaints the formats when the controller changes. Pasted
// content arrives as plain text; Ctrl and Meta with B, I and U toggle bold,
// italic and underline.
class PvRichTextField : public QTextEdit
{
    Q_OBJECT
public:
    explicit PvRichTextField(PvRichTextController *controller, QWidget *parent = nullptr);
    void setController(PvRichTextController *controller);
    PvRichTextController *controller() const { return _controller; }
    // The text as the controller counts it (paragraph breaks as "\n").
    QString rawText() const;
    // Padding around the text inside the field.
    void setPadding(int horizontal, int vertical) { setViewportMargins(horizontal, vertical, horizontal, vertical); }

signals:
    // An edit made in the field (typing, pasting, cutting, deleting).
    void edited();

protected:
    void insertFromMimeData(const QMimeData *source) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render();
    void userEdit();
    void userSelection();

    QPointer<PvRichTextController> _controller;
    QMetaObject::Connection _subscription;
    bool _syncing = false;
};

} // namespace pv
