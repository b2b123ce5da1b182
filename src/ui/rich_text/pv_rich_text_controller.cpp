#include "ui/rich_text/pv_rich_text_controller.h"

#include "theme/html_color_names.h"
#include "ui/rich_text/pv_rich_html_reader.h"
#include "ui/rich_text/pv_rich_html_writer.h"

namespace pv {

namespace {

int countNl(const QString &text, int from, int to)
{
    from = std::clamp(from, 0, int(text.size()));
    to = std::clamp(to, from, int(text.size()));
    return int(QStringView(text).mid(from, to - from).count(QLatin1Char('\n')));
}

QString lineAt(const QString &text, int start)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

PvRunStyle withoutLink(PvRunStyle s)
{
    s.link.reset();
    return s;
}

} // namespace

PvRichTextController::PvRichTextController(const std::optional<QString> &html, QObject *parent) : QObject(parent)
{
    if (html && !html->trimmed().isEmpty())
        setHtml(*html);
}

void PvRichTextController::setBaseValue(const PvTextEditingValue &value)
{
    if (value == _value)
        return;
    _value = value;
    notify();
}

void PvRichTextController::setValue(const PvTextEditingValue &next)
{
    if (_internalEdit) {
        setBaseValue(next);
        return;
    }
    if (next.text != _value.text) {
        applyTextDiff(_value.text, next.text);
        setBaseValue(next);
        normalizeLists();
        return;
    }
    if (next.selection != _value.selection && next.selection.baseOffset != _pendingOffset)
        _pendingStyle.reset();
    setBaseValue(next);
}

void PvRichTextController::setSelection(const PvTextSelection &selection)
{
    PvTextEditingValue v = _value;
    v.selection = selection;
    setValue(v);
}

QString PvRichTextController::html() const
{
    return pvRichTextToHtml(_value.text, _runs, _paragraphs);
}

void PvRichTextController::setHtml(const QString &html)
{
    PvParsedRichText parsed = pvParseRichHtml(html);
    _runs = std::move(parsed.runs);
    _paragraphs = std::move(parsed.paragraphs);
    _pendingStyle.reset();
    const int end = int(parsed.text.size());
    _internalEdit = true;
    setBaseValue(PvTextEditingValue{parsed.text, PvTextSelection::collapsed(end), PvTextRange()});
    _internalEdit = false;
    normalizeLists();
    notify();
}

bool PvRichTextController::isEmpty() const
{
    return _value.text.trimmed().isEmpty();
}

PvRunStyle PvRichTextController::styleAtIn(const QList<PvRunStyle> &runs, int offset)
{
    if (runs.isEmpty())
        return PvRunStyle();
    if (offset < 0)
        return withoutLink(runs.first());
    if (offset >= runs.size())
        return runs.last();
    return runs[offset];
}

PvRunStyle PvRichTextController::styleAt(int offset) const
{
    return styleAtIn(_runs, offset);
}

QList<int> PvRichTextController::paragraphStarts() const
{
    QList<int> starts{0};
    const QString &t = _value.text;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == u'\n')
            starts.append(i + 1);
    }
    return starts;
}

int PvRichTextController::paragraphIndexAt(int offset) const
{
    return countNl(_value.text, 0, offset);
}

QList<PvRunStyle> PvRichTextController::runsOrPlain() const
{
    if (_runs.size() == _value.text.size())
        return _runs;
    return QList<PvRunStyle>(_value.text.size(), PvRunStyle());
}

PvRunStyle PvRichTextController::currentStyle() const
{
    const PvTextSelection sel = _value.selection;
    if (_pendingStyle && sel.isCollapsed() && sel.baseOffset == _pendingOffset)
        return *_pendingStyle;
    if (!sel.isValid())
        return PvRunStyle();
    if (sel.isCollapsed())
        return styleAt(sel.baseOffset - 1);
    return styleAt(sel.start());
}

PvParagraphStyle PvRichTextController::currentParagraph() const
{
    const PvTextSelection sel = _value.selection;
    const int index = sel.isValid() ? paragraphIndexAt(sel.start()) : 0;
    return index < _paragraphs.size() ? _paragraphs[index] : PvParagraphStyle();
}

void PvRichTextController::applyTextDiff(const QString &oldText, const QString &newText)
{
    const int L = int(oldText.size());
    const int N = int(newText.size());
    const int shorter = std::min(L, N);
    int p = 0;
    while (p < shorter && oldText[p] == newText[p])
        ++p;
    int s = 0;
    while (s < shorter - p && oldText[L - 1 - s] == newText[N - 1 - s])
        ++s;
    const int removed = L - s - p;
    const int inserted = N - s - p;

    PvRunStyle style;
    if (_pendingStyle && p == _pendingOffset) {
        style = *_pendingStyle;
    } else if (p == 0) {
        style = PvRunStyle();
    } else {
        style = styleAt(p - 1);
        const PvRunStyle after = p < L ? styleAt(p) : PvRunStyle();
        if (after.link != style.link)
            style.link.reset();
    }

    QList<PvRunStyle> runs = _runs.size() == L ? _runs : QList<PvRunStyle>(L, PvRunStyle());
    runs.remove(p, removed);
    runs.insert(p, inserted, style);
    _runs = std::move(runs);

    if (inserted == 0) {
        _pendingStyle.reset();
    } else {
        _pendingStyle = style;
        _pendingOffset = N - s;
    }

    const int k = countNl(oldText, 0, p);
    const int l = countNl(oldText, p, L - s);
    const int m = countNl(newText, p, N - s);
    const int oldLines = countNl(oldText, 0, L) + 1;
    while (_paragraphs.size() < oldLines)
        _paragraphs.append(PvParagraphStyle());
    const PvParagraphStyle first = _paragraphs[k];
    const int replaceEnd = std::min(int(_paragraphs.size()), k + l + 1);
    _paragraphs.remove(k, replaceEnd - k);
    _paragraphs.insert(k, m + 1, first);

    if (removed > 0 && inserted == 0 && l == 0)
        _markerDeleted = true;
}

void PvRichTextController::normalizeLists()
{
    const QList<int> starts = paragraphStarts();
    while (_paragraphs.size() < starts.size())
        _paragraphs.append(PvParagraphStyle());
    _paragraphs.resize(starts.size());

    const QList<PvRunStyle> before = _runs;
    QList<PvRunStyle> runs = runsOrPlain();
    QList<PvParagraphStyle> paragraphs = _paragraphs;
    QString text = _value.text;
    PvTextSelection sel = _value.selection;
    int counter = 0;
    int shift = 0;
    bool changedAny = false;

    for (int i = 0; i < paragraphs.size(); ++i) {
        const int b = starts[i] + shift;
        const std::optional<QString> kind = paragraphs[i].list;
        counter = kind == QLatin1String("ol") ? counter + 1 : 0;
        if (!kind)
            continue;
        const QString wanted = *kind == QLatin1String("ul") ? pvBulletMarker() : pvNumberMarker(counter);
        const QString present = pvMarkerOfKind(lineAt(text, b), *kind);
        if (present == wanted)
            continue;
        if (!present.isEmpty() || !_markerDeleted) {
            text.replace(b, present.size(), wanted);
            runs.remove(b, present.size());
            runs.insert(b, wanted.size(), withoutLink(styleAtIn(before, b)));
            const int diff = int(wanted.size() - present.size());
            if (sel.isValid()) {
                if (sel.baseOffset >= b)
                    sel.baseOffset = std::max(0, sel.baseOffset + diff);
                if (sel.extentOffset >= b)
                    sel.extentOffset = std::max(0, sel.extentOffset + diff);
            }
            shift += diff;
        } else {
            // The user deleted into the marker: the paragraph leaves the list.
            paragraphs[i].list.reset();
        }
        changedAny = true;
    }
    _markerDeleted = false;
    if (!changedAny)
        return;
    _runs = std::move(runs);
    _paragraphs = std::move(paragraphs);
    replaceInternally(text, sel);
}

void PvRichTextController::replaceInternally(const QString &text, PvTextSelection sel)
{
    if (!sel.isValid())
        sel = PvTextSelection::collapsed(int(text.size()));
    _internalEdit = true;
    setBaseValue(PvTextEditingValue{text, sel, PvTextRange()});
    _internalEdit = false;
}

void PvRichTextController::applyToSelection(const std::function<PvRunStyle(const PvRunStyle &)> &change)
{
    const PvTextSelection sel = _value.selection;
    if (sel.isValid() && !sel.isCollapsed()) {
        QList<PvRunStyle> runs = runsOrPlain();
        const int end = std::min(sel.end(), int(runs.size()));
        for (int i = sel.start(); i < end; ++i)
            runs[i] = change(runs[i]);
        _runs = std::move(runs);
        _pendingStyle.reset();
    } else {
        _pendingStyle = change(currentStyle());
        _pendingOffset = sel.isValid() ? sel.baseOffset : int(_value.text.size());
    }
    notify();
}

void PvRichTextController::toggle(PvRichAttr attr)
{
    auto get = [attr](const PvRunStyle &s) {
        switch (attr) {
        case PvRichAttr::bold: return s.bold;
        case PvRichAttr::italic: return s.italic;
        case PvRichAttr::underline: return s.underline;
        case PvRichAttr::strike: return s.strike;
        }
        return false;
    };
    const PvTextSelection sel = _value.selection;
    bool on;
    if (!sel.isValid() || sel.isCollapsed()) {
        on = !get(currentStyle());
    } else {
        const QList<PvRunStyle> runs = runsOrPlain();
        const int end = std::min(sel.end(), int(runs.size()));
        bool all = true;
        for (int i = sel.start(); i < end && all; ++i)
            all = get(runs[i]);
        on = !all;
    }
    applyToSelection([attr, on](const PvRunStyle &s) {
        PvRunStyle r = s;
        switch (attr) {
        case PvRichAttr::bold: r.bold = on; break;
        case PvRichAttr::italic: r.italic = on; break;
        case PvRichAttr::underline: r.underline = on; break;
        case PvRichAttr::strike: r.strike = on; break;
        }
        return r;
    });
}

void PvRichTextController::setLink(const std::optional<QString> &link)
{
    applyToSelection([&link](const PvRunStyle &s) { return s.copyWith({.link = link}); });
}

void PvRichTextController::setFontSize(std::optional<int> level)
{
    applyToSelection([level](const PvRunStyle &s) { return s.copyWith({.fontSize = level}); });
}

void PvRichTextController::setFontFamily(const std::optional<QString> &family)
{
    applyToSelection([&family](const PvRunStyle &s) { return s.copyWith({.fontFamily = family}); });
}

void PvRichTextController::setColor(const std::optional<QString> &color)
{
    const std::optional<QString> lower = color ? std::optional<QString>(color->toLower()) : std::nullopt;
    applyToSelection([&lower](const PvRunStyle &s) { return s.copyWith({.color = lower}); });
}

void PvRichTextController::forSelectedParagraphs(const std::function<PvParagraphStyle(const PvParagraphStyle &)> &change)
{
    const PvTextSelection sel = _value.selection;
    const int first = sel.isValid() ? paragraphIndexAt(sel.start()) : 0;
    const int last = sel.isValid() ? paragraphIndexAt(sel.end()) : 0;
    while (_paragraphs.size() <= last)
        _paragraphs.append(PvParagraphStyle());
    for (int i = first; i <= last; ++i)
        _paragraphs[i] = change(_paragraphs[i]);
}

void PvRichTextController::setAlign(const std::optional<QString> &align)
{
    forSelectedParagraphs([&align](const PvParagraphStyle &p) { return p.copyWith({.align = align}); });
    notify();
}

void PvRichTextController::toggleList(const QString &kind)
{
    const bool on = currentParagraph().list != kind;
    const std::optional<QString> list = on ? std::optional<QString>(kind) : std::nullopt;
    forSelectedParagraphs([&list](const PvParagraphStyle &p) { return p.copyWith({.list = list}); });
    if (!on)
        removeMarkersWhere([](const PvParagraphStyle &p) { return !p.list.has_value(); });
    normalizeLists();
    notify();
}

void PvRichTextController::removeMarkersWhere(const std::function<bool(const PvParagraphStyle &)> &test)
{
    QList<PvRunStyle> runs = runsOrPlain();
    const QList<int> starts = paragraphStarts();
    QString text = _value.text;
    PvTextSelection sel = _value.selection;
    int removed = 0;
    for (int i = 0; i < starts.size() && i < _paragraphs.size(); ++i) {
        if (!test(_paragraphs[i]))
            continue;
        const int b = starts[i] - removed;
        const int len = int(pvAnyMarker(lineAt(text, b)).size());
        if (len == 0)
            continue;
        text.remove(b, len);
        runs.remove(b, len);
        if (sel.isValid()) {
            if (sel.baseOffset > b)
                sel.baseOffset = std::max(b, sel.baseOffset - len);
            if (sel.extentOffset > b)
                sel.extentOffset = std::max(b, sel.extentOffset - len);
        }
        removed += len;
    }
    _runs = std::move(runs);
    replaceInternally(text, sel);
}

void PvRichTextController::stripMarkers()
{
    removeMarkersWhere([](const PvParagraphStyle &) { return true; });
}

void PvRichTextController::clearFormatting()
{
    const PvTextSelection sel = _value.selection;
    if (!sel.isValid() || sel.isCollapsed()) {
        _runs = QList<PvRunStyle>(_value.text.size(), PvRunStyle());
        _pendingStyle = PvRunStyle();
        _pendingOffset = sel.isValid() ? sel.baseOffset : int(_value.text.size());
    } else {
        applyToSelection([](const PvRunStyle &) { return PvRunStyle(); });
    }
    _paragraphs = QList<PvParagraphStyle>(paragraphStarts().size(), PvParagraphStyle());
    _markerDeleted = false;
    stripMarkers();
    notify();
}

PvTextStyle PvRichTextController::spanStyle(const PvTextStyle &base, const PvRunStyle &run)
{
    if (run.isPlain())
        return base;
    PvTextStyle s = base;
    std::optional<QColor> color = pvRichHexColor(run.color);
    if (!color && run.link)
        color = pvRichLinkInk();
    if (color)
        s.color = *color;
    if (auto px = pvRichSizePx(run.fontSize))
        s.size = *px;
    if (run.fontFamily) {
        const PvTextStyle font = pvRichFontStyle(*run.fontFamily, QColor(), std::nullopt);
        s.family = font.family;
        if (!font.fallbacks.isEmpty())
            s.fallbacks = font.fallbacks;
    }
    if (run.underline || run.link)
        s.underline = true;
    if (run.strike)
        s.lineThrough = true;
    if (run.bold)
        s.weight = 700;
    if (run.italic)
        s.italic = true;
    return s;
}

QList<PvRichTextController::Span> PvRichTextController::buildSpans(const PvTextStyle &base)
{
    if (_runs.size() != _value.text.size())
        _runs = QList<PvRunStyle>(_value.text.size(), PvRunStyle());
    QList<Span> spans;
    const QString &t = _value.text;
    int groupStart = 0;
    for (int i = 1; i <= t.size(); ++i) {
        if (i < t.size() && _runs[i] == _runs[groupStart])
            continue;
        spans.append(Span{t.mid(groupStart, i - groupStart), spanStyle(base, _runs[groupStart])});
        groupStart = i;
    }
    return spans;
}

} // namespace pv
