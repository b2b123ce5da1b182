#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class PvRichTextController;
class PvRichTextField;
class RichToolbar;

struct PvRichTextEditorOptions
{
    std::optional<QString> label; // French source text
    std::optional<QString> hint;  // French source text; "Saisissez votre texte..." unless given
    int minLines = 2;
    int maxLines = 8;
    bool dense = false;
    bool compactToolbar = false;
    // The controller's HTML after each edit made in the text field.
    std::function<void(const QString &html)> onChanged;
};

// What a choice of the link menu does: none keeps the link (the menu was
// dismissed); an empty inner value removes it; otherwise the trimmed address.
std::optional<std::optional<QString>> pvRichLinkChoice(const std::optional<QString> &typed);

// The design system's rich text field: a framed box with a formatting
// toolbar above a multi-line field, both bound to one controller that the
// caller owns.
class PvRichTextEditor : public QWidget
{
    Q_OBJECT
public:
    PvRichTextEditor(PvRichTextController *controller, PvRichTextEditorOptions options = {}, QWidget *parent = nullptr);
    ~PvRichTextEditor() override;

    void setController(PvRichTextController *controller);
    PvRichTextController *controller() const { return _controller; }
    PvRichTextField *field() const { return _field; }
    // A toolbar control by its tooltip key or chip name ("font", "size", "colour").
    QWidget *control(const QString &name) const;
    QStringList controlNames() const;
    bool focused() const { return _focused; }

    // The menus, opened next to their control; each applies the value it closes with.
    void openLinkMenu();
    void openSizeMenu();
    void openFontMenu();
    void openPaletteMenu();

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void fitHeight();

    QPointer<PvRichTextController> _controller;
    QMetaObject::Connection _subscription;
    PvRichTextEditorOptions _options;
    RichToolbar *_toolbar;
    PvRichTextField *_field;
    QWidget *_frame;
    bool _focused = false;
};

} // namespace pv
