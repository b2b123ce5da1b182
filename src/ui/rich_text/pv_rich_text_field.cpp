#include "ui/rich_text/pv_rich_text_field.h"

#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/rich_text/pv_rich_text_controller.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace pv {

namespace {

QTextCharFormat charFormatOf(const PvTextStyle &style)
{
    QTextCharFormat format;
    format.setFont(style.font());
    if (style.color.isValid())
        format.setForeground(style.color);
    format.setFontUnderline(style.underline);
    format.setFontStrikeOut(style.lineThrough);
    return format;
}

Qt::Alignment alignmentOf(const std::optional<QString> &align)
{
    if (align == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (align == QLatin1String("right"))
        return Qt::AlignRight;
    if (align == QLatin1String("justify"))
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

} // namespace

PvRichTextField::PvRichTextField(PvRichTextController *controller, QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this, &PvRichTextField::userEdit);
    connect(this, &QTextEdit::cursorPositionChanged, this, &PvRichTextField::userSelection);
    connect(this, &QTextEdit::selectionChanged, this, &PvRichTextField::userSelection);
    setController(controller);
}

void PvRichTextField::setController(PvRichTextController *controller)
{
    if (_subscription)
        disconnect(_subscription);
    _controller = controller;
    if (_controller)
        _subscription = connect(_controller, &PvRichTextController::changed, this, &PvRichTextField::render);
    render();
}

QString PvRichTextField::rawText() const
{
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void PvRichTextField::render()
{
    if (!_controller || _syncing)
        return;
    _syncing = true;
    const PvTheme &theme = PvTheme::of(this);
    const PvTextStyle base = PvText::sm(theme.text);
    const auto spans = _controller->buildSpans(base);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    if (rawText() != _controller->text()) {
        // Only a change made elsewhere (a command, a new value) replaces the text.
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        for (const auto &span : spans)
            cursor.insertText(span.text, charFormatOf(span.style));
    } else {
        // Same text: only the formats are painted anew.
        int at = 0;
        for (const auto &span : spans) {
            cursor.setPosition(at);
            cursor.setPosition(at + int(span.text.size()), QTextCursor::KeepAnchor);
            cursor.setCharFormat(charFormatOf(span.style));
            at += int(span.text.size());
        }
    }
    // The whole field follows the alignment of the caret's paragraph.
    QTextBlockFormat block;
    block.setAlignment(alignmentOf(_controller->currentParagraph().align));
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(block);
    cursor.endEditBlock();
    // The next typed character takes the caret's run style.
    QTextCursor caret = textCursor();
    const PvTextSelection selection = _controller->selection();
    if (selection.isValid()) {
        const int length = int(_controller->text().size());
        caret.setPosition(std::clamp(selection.baseOffset, 0, length));
        caret.setPosition(std::clamp(selection.extentOffset, 0, length), QTextCursor::KeepAnchor);
    }
    setTextCursor(caret);
    setCurrentCharFormat(charFormatOf(PvRichTextController::spanStyle(base, _controller->currentStyle())));
    _syncing = false;
}

void PvRichTextField::userEdit()
{
    if (_syncing || !_controller)
        return;
    if (rawText() == _controller->text()) {
        userSelection(); // a change of formats only, or one already taken in
        return;
    }
    PvTextEditingValue value;
    value.text = rawText();
    const QTextCursor cursor = textCursor();
    value.selection = {cursor.anchor(), cursor.position()};
    _syncing = true;
    _controller->setValue(value);
    _syncing = false;
    render();
    emit edited();
}

void PvRichTextField::userSelection()
{
    if (_syncing || !_controller)
        return;
    // The caret may move before the document reports the edit that moved it.
    if (rawText() != _controller->text()) {
        userEdit();
        return;
    }
    const QTextCursor cursor = textCursor();
    const PvTextSelection selection{cursor.anchor(), cursor.position()};
    if (selection == _controller->selection())
        return;
    _syncing = true;
    _controller->setSelection(selection);
    _syncing = false;
    render();
}

bool PvRichTextField::canInsertFromMimeData(const QMimeData *source) const { return source && source->hasText(); }

void PvRichTextField::insertFromMimeData(const QMimeData *source)
{
    // Pasted markup is never taken in: only its plain text.
    if (source && source->hasText())
        textCursor().insertText(source->text());
}

void PvRichTextField::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier |
                                                             Qt::ShiftModifier);
    if (_controller && (mods == Qt::ControlModifier || mods == Qt::MetaModifier)) {
        std::optional<PvRichAttr> attr;
        switch (event->key()) {
        case Qt::Key_B: attr = PvRichAttr::bold; break;
        case Qt::Key_I: attr = PvRichAttr::italic; break;
        case Qt::Key_U: attr = PvRichAttr::underline; break;
        default: break;
        }
        if (attr) {
            _controller->toggle(*attr);
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

} // namespace pv
