#pragma once

#include "theme/pv_text.h"
#include "ui/rich_text/pv_rich_text_styles.h"
#include "ui/rich_text/pv_text_editing_value.h"

#include <QObject>
#include <functional>
#include <optional>

namespace pv {

// The model of a rich text field: the editing value (text, selection,
// composing range) plus one run style per code unit and one paragraph style
// per line. Loads and saves HTML, applies the toolbar's commands, keeps the
// styles in step with plain edits of the text, and keeps list markers in
// step with list paragraphs. Logic only: the editor view paints buildSpans.
class PvRichTextController : public QObject
{
    Q_OBJECT
public:
    explicit PvRichTextController(const std::optional<QString> &html = std::nullopt, QObject *parent = nullptr);

    const PvTextEditingValue &value() const { return _value; }
    // Every change of the value, from the field or any caller, is reconciled.
    void setValue(const PvTextEditingValue &value);
    const QString &text() const { return _value.text; }
    PvTextSelection selection() const { return _value.selection; }
    void setSelection(const PvTextSelection &selection);

    QString html() const;
    void setHtml(const QString &html);
    bool isEmpty() const;

    const QList<PvRunStyle> &runs() const { return _runs; }
    const QList<PvParagraphStyle> &paragraphs() const { return _paragraphs; }

    // What the toolbar shows as active and what the next typed text takes.
    PvRunStyle currentStyle() const;
    PvParagraphStyle currentParagraph() const;

    void toggle(PvRichAttr attr);
    void setLink(const std::optional<QString> &link);
    void setFontSize(std::optional<int> level);
    void setFontFamily(const std::optional<QString> &family);
    void setColor(const std::optional<QString> &color);
    // "center", "right", "justify" or none (left).
    void setAlign(const std::optional<QString> &align);
    // "ul" or "ol": list items of that kind, or ordinary paragraphs again.
    void toggleList(const QString &kind);
    void clearFormatting();

    // The text cut into maximal groups of equal run styles, each with the
    // style to paint it in (`base` is the field's own style).
    struct Span
    {
        QString text;
        PvTextStyle style;
    };
    QList<Span> buildSpans(const PvTextStyle &base);
    static PvTextStyle spanStyle(const PvTextStyle &base, const PvRunStyle &run);

signals:
    void changed();

private:
    void setBaseValue(const PvTextEditingValue &value);
    void notify() { emit changed(); }
    PvRunStyle styleAt(int offset) const;
    static PvRunStyle styleAtIn(const QList<PvRunStyle> &runs, int offset);
    QList<int> paragraphStarts() const;
    int paragraphIndexAt(int offset) const;
    QList<PvRunStyle> runsOrPlain() const;
    void applyTextDiff(const QString &oldText, const QString &newText);
    void normalizeLists();
    void applyToSelection(const std::function<PvRunStyle(const PvRunStyle &)> &change);
    void forSelectedParagraphs(const std::function<PvParagraphStyle(const PvParagraphStyle &)> &change);
    void removeMarkersWhere(const std::function<bool(const PvParagraphStyle &)> &test);
    void stripMarkers();
    void replaceInternally(const QString &text, PvTextSelection selection);

    PvTextEditingValue _value;
    QList<PvRunStyle> _runs;
    QList<PvParagraphStyle> _paragraphs{PvParagraphStyle()};
    std::optional<PvRunStyle> _pendingStyle;
    int _pendingOffset = -1;
    bool _internalEdit = false;
    bool _markerDeleted = false;
};

} // namespace pv
