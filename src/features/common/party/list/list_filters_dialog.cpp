#include "features/common/party/list/list_filters_dialog.h"

#include "features/common/party/layout_reset.h"
#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/components/text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::party {

namespace list_filters_dialog {

QColor brand() { return PvFixed::color(PvFixed::deepPurple); }

// One entry of the sections' navigation.
class NavEntry : public QWidget
{
public:
    NavEntry(const FilterSection &section, int count, bool selected, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _icon(section.icon), _label(pv::tr(section.label)), _count(count), _selected(selected),
          _hover(new PvHover(this))
    {
        _hover->setOnTap(std::move(onTap));
        setFixedHeight(38);
        setAccessibleName(_label);
    }
    QSize sizeHint() const override
    {
        const qreal w = PvSpace::s3 * 2 + 18 + PvSpace::s2 +
                        QFontMetricsF(PvText::s13({}, 500).font()).horizontalAdvance(_label) + (_count ? 30 : 0);
        return QSize(int(std::ceil(w)), 38);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = Qt::transparent;
        QColor ink = t.textSecondary;
        if (_selected) {
            fill = brand();
            fill.setAlphaF(0.10);
            ink = t.isDark ? t.ink(brand()) : brand();
            if (t.isDark)
                fill = PvFixed::withOpacity(ink.rgba(), 0.16);
        } else if (_hover->hovered()) {
            fill = t.hover;
            ink = t.text;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), PvRadius::rBase, PvRadius::rBase);
        qreal x = PvSpace::s3;
        pvPaintIcon(p, QRectF(x, height() / 2.0 - 9, 18, 18), _icon, 18, ink);
        x += 18 + PvSpace::s2;
        const qreal badge = _count ? 26 : 0;
        p.setFont(PvText::s13({}, _selected ? 600 : 500).font());
        p.setPen(ink);
        const QRectF textBox(x, 0, width() - x - badge - PvSpace::s2, height());
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(p.font()).elidedText(_label, Qt::ElideRight, textBox.width()));
        if (_count) {
            const QRectF pill(width() - PvSpace::s2 - 22, height() / 2.0 - 9, 22, 18);
            p.setPen(Qt::NoPen);
            p.setBrush(t.surfaceAlt);
            p.drawRoundedRect(pill, 9, 9);
            p.setFont(PvText::xs11({}, 600).font());
            p.setPen(t.textSecondary);
            p.drawText(pill, Qt::AlignCenter, QString::number(_count));
        }
    }

private:
    PvIconData _icon;
    QString _label;
    int _count;
    bool _selected;
    PvHover *_hover;
};

// One option of a checkbox or radio section.
class OptionRow : public QWidget
{
public:
    OptionRow(const FilterOption &option, bool radio, bool checked, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _option(option), _radio(radio), _checked(checked), _hover(new PvHover(this))
    {
        _hover->setOnTap(std::move(onTap));
        setFixedHeight(36);
        setAccessibleName(pv::tr(option.label));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_hover->hovered()) {
            p.setPen(Qt::NoPen);
            p.setBrush(t.hover);
            p.drawRoundedRect(QRectF(rect()), PvRadius::rBase, PvRadius::rBase);
        }
        qreal x = PvSpace::s2;
        const qreal cy = height() / 2.0;
        const QRectF mark(x, cy - 8, 16, 16);
        const QColor accent = t.isDark ? t.ink(brand()) : brand();
        p.setPen(QPen(_checked ? accent : t.borderStrong, 1.5));
        p.setBrush(_checked && !_radio ? accent : QColor(Qt::transparent));
        if (_radio) {
            p.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
            if (_checked) {
                p.setPen(Qt::NoPen);
                p.setBrush(accent);
                p.drawEllipse(mark.center(), 4, 4);
            }
        } else {
            p.drawRoundedRect(mark.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
            if (_checked)
                pvPaintIcon(p, mark, PvIconData{0xE5CA}, 14, PvFixed::color(PvFixed::white));
        }
        x += 16 + PvSpace::s3;
        if (_option.color || _option.icon) {
            const QRectF swatch(x, cy - 10, 20, 20);
            p.setPen(Qt::NoPen);
            p.setBrush(_option.color.value_or(PvFixed::color(PvFixed::gray500)));
            p.drawRoundedRect(swatch, 5, 5);
            if (_option.icon)
                pvPaintIcon(p, swatch, *_option.icon, 13, PvFixed::color(PvFixed::white));
            x += 20 + PvSpace::s2;
        }
        QString text = pv::tr(_option.label);
        p.setFont(PvText::sm().font());
        p.setPen(t.text);
        const QFontMetricsF fm(p.font());
        QString count;
        if (_option.count)
            count = QStringLiteral(" (%1)").arg(*_option.count);
        const qreal countW = fm.horizontalAdvance(count);
        const QRectF box(x, 0, width() - x - countW - PvSpace::s2, height());
        text = fm.elidedText(text, Qt::ElideRight, box.width());
        p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft, text);
        if (!count.isEmpty()) {
            p.setPen(t.textMuted);
            p.drawText(QRectF(x + fm.horizontalAdvance(text), 0, countW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                       count);
        }
    }

private:
    FilterOption _option;
    bool _radio;
    bool _checked;
    PvHover *_hover;
};

PvLabel *styled(const QString &text, std::function<PvTextStyle(const PvTheme &)> style, int lines = 1)
{
    return new PvLabel(text, std::move(style), lines);
}

} // namespace list_filters_dialog

using namespace list_filters_dialog;

ListFiltersPanel::ListFiltersPanel(FilterValues defaults, QList<FilterSection> sections, const FilterValues &current,
                                   QWidget *parent)
    : QWidget(parent), _defaults(std::move(defaults)), _sections(std::move(sections)), _values(copyFilters(current))
{
    for (const FilterSection &s : _sections) {
        if (s.type != FilterSectionType::range)
            continue;
        if (const QStringList *set = _values.find(s.key))
            for (const QString &bound : {QStringLiteral("min"), QStringLiteral("max")})
                for (const QString &v : *set)
                    if (v.startsWith(bound + QLatin1Char(':'))) {
                        _ranges.insert(s.key + QLatin1Char(':') + bound, v.mid(bound.size() + 1));
                        break;
                    }
    }
    _root = new QVBoxLayout(this);
    _root->setContentsMargins(QMargins());
    _root->setSpacing(PvSpace::s4);
    rebuild();
}

QList<FilterOption> ListFiltersPanel::visibleOptions() const
{
    if (_sections.isEmpty())
        return {};
    QList<FilterOption> out;
    for (const FilterOption &o : section().options)
        if (_search.isEmpty() || o.label.contains(_search, Qt::CaseInsensitive))
            out.append(o);
    return out;
}

bool ListFiltersPanel::searchShown() const
{
    return !_sections.isEmpty() && section().type != FilterSectionType::range && section().options.size() > kSearchAbove;
}

void ListFiltersPanel::selectSection(int index)
{
    if (index < 0 || index >= _sections.size())
        return;
    _selected = index;
    _search.clear();
    rebuild();
}

void ListFiltersPanel::setOptionSearch(const QString &text)
{
    _search = text;
    rebuild();
}

void ListFiltersPanel::toggleOption(const QString &value)
{
    QStringList &set = _values.set(section().key);
    if (section().type == FilterSectionType::radio)
        set = QStringList{value};
    else if (set.contains(value))
        set.removeAll(value);
    else
        set.append(value);
    rebuild();
}

void ListFiltersPanel::setRangeText(const QString &bound, const QString &text)
{
    const QString key = section().key;
    _ranges.insert(key + QLatin1Char(':') + bound, text);
    QStringList &set = _values.set(key);
    const QString prefix = bound + QLatin1Char(':');
    set.erase(std::remove_if(set.begin(), set.end(), [&](const QString &v) { return v.startsWith(prefix); }), set.end());
    if (!text.trimmed().isEmpty())
        set.append(prefix + text.trimmed());
}

QString ListFiltersPanel::rangeText(const QString &bound) const
{
    return _ranges.value(section().key + QLatin1Char(':') + bound);
}

void ListFiltersPanel::reset()
{
    _values = copyFilters(_defaults);
    // Emptying every range field also takes its values out of the new values.
    for (const FilterSection &s : _sections) {
        if (s.type != FilterSectionType::range)
            continue;
        _ranges.remove(s.key + QStringLiteral(":min"));
        _ranges.remove(s.key + QStringLiteral(":max"));
        QStringList &set = _values.set(s.key);
        set.erase(std::remove_if(set.begin(), set.end(),
                                 [](const QString &v) {
                                     return v.startsWith(QLatin1String("min:")) || v.startsWith(QLatin1String("max:"));
                                 }),
                  set.end());
    }
    rebuild();
}

void ListFiltersPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The screen's width decides, not the dialog's.
    const bool narrow = window()->width() < kNarrowWidth;
    if (narrow != _narrow) {
        _narrow = narrow;
        rebuild();
    }
}

void ListFiltersPanel::rebuild()
{
    const bool hadFocus = _body && _body->findChild<QLineEdit *>() && _body->findChild<QLineEdit *>()->hasFocus();
    resetLayout(_root);
    _body = new QWidget(this);
    _body->setFixedHeight(kBodyHeight);
    QBoxLayout *lay = _narrow ? static_cast<QBoxLayout *>(new QVBoxLayout(_body))
                              : static_cast<QBoxLayout *>(new QHBoxLayout(_body));
    lay->setContentsMargins(QMargins());
    lay->setSpacing(PvSpace::s4);
    lay->addWidget(buildNav());
    lay->addWidget(buildPane(), 1);
    _root->addWidget(_body);
    _root->addWidget(buildFooter());
    if (hadFocus)
        if (auto *edit = _body->findChild<QLineEdit *>())
            edit->setFocus();
}

QWidget *ListFiltersPanel::buildNav()
{
    auto *holder = new QWidget;
    QBoxLayout *col = _narrow ? static_cast<QBoxLayout *>(new QHBoxLayout(holder))
                              : static_cast<QBoxLayout *>(new QVBoxLayout(holder));
    col->setContentsMargins(0, 0, _narrow ? 0 : PvSpace::s3, 0);
    col->setSpacing(PvSpace::s1);
    for (int i = 0; i < _sections.size(); ++i)
        col->addWidget(new NavEntry(_sections[i], activeFilterCount(_sections[i], _values), i == _selected,
                                    [this, i] { selectSection(i); }, holder));
    col->addStretch(1);
    if (!_narrow) {
        holder->setFixedWidth(kNavWidth);
        // The border between navigation and pane.
        holder->setObjectName(QStringLiteral("filterNav"));
        holder->setAttribute(Qt::WA_StyledBackground, true);
        holder->setStyleSheet(QStringLiteral("#filterNav { border-right: 1px solid %1; }").arg(PvTheme::of(this).border.name()));
        return holder;
    }
    auto *scroll = new QScrollArea;
    scroll->setWidget(holder);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(48);
    scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    return scroll;
}

QWidget *ListFiltersPanel::buildPane()
{
    auto *pane = new QWidget;
    auto *col = new QVBoxLayout(pane);
    col->setContentsMargins(QMargins());
    col->setSpacing(PvSpace::s2);
    if (_sections.isEmpty())
        return pane;
    const FilterSection &s = section();
    col->addWidget(styled(pv::tr(s.label), [](const PvTheme &t) { return PvText::base(t.text, 600); }));
    if (s.type == FilterSectionType::range) {
        for (const QString &bound : {QStringLiteral("min"), QStringLiteral("max")}) {
            PvTextFieldOptions o;
            o.label = bound == QLatin1String("min") ? s.minLabel : s.maxLabel;
            o.hint = bound == QLatin1String("min") ? QStringLiteral("0") : QString();
            o.initialValue = rangeText(bound);
            o.suffixText = s.unit;
            o.onChanged = [this, bound](const QString &text) { setRangeText(bound, text); };
            auto *field = new PvTextField(o);
            field->input()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            field->setObjectName(QStringLiteral("range_") + bound);
            col->addWidget(field);
        }
        if (s.note)
            col->addWidget(styled(pv::tr(*s.note), [](const PvTheme &t) {
                PvTextStyle st = PvText::xs(t.textMuted);
                st.italic = true;
                return st;
            }, 0));
        col->addStretch(1);
        return pane;
    }
    if (searchShown()) {
        PvTextFieldOptions o;
        o.hint = PV_TR_NOOP(QStringLiteral("Rechercher..."));
        o.initialValue = _search;
        o.prefixIcon = PvIconData{0xE8B6};
        o.onChanged = [this](const QString &text) { setOptionSearch(text); };
        auto *search = new PvTextField(o);
        search->setObjectName(QStringLiteral("optionSearch"));
        col->addWidget(search);
    }
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(QMargins());
    rows->setSpacing(2);
    const QList<FilterOption> options = visibleOptions();
    const QStringList *set = _values.find(s.key);
    if (options.isEmpty())
        rows->addWidget(styled(pv::tr(QStringLiteral("Aucune option disponible")), [](const PvTheme &t) {
            PvTextStyle st = PvText::sm(t.textMuted);
            st.italic = true;
            return st;
        }));
    for (const FilterOption &o : options) {
        const bool radio = s.type == FilterSectionType::radio;
        const bool checked = set && (radio ? (!set->isEmpty() && set->first() == o.value) : set->contains(o.value));
        rows->addWidget(new OptionRow(o, radio, checked, [this, value = o.value] { toggleOption(value); }, list));
    }
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    return pane;
}

QWidget *ListFiltersPanel::buildFooter()
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(QMargins());
    row->setSpacing(PvSpace::s2);
    PvButtonOptions ghost;
    ghost.variant = PvButtonVariant::ghost;
    ghost.icon = PvIconData{0xE5D5}; // refresh
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Reinitialiser")), [this] { reset(); }, ghost));
    row->addStretch(1);
    PvButtonOptions secondary;
    secondary.variant = PvButtonVariant::secondary;
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Annuler")), [this] {
        if (onAnswer)
            onAnswer(std::nullopt);
    }, secondary));
    PvButtonOptions primary;
    primary.icon = PvIconData{0xE5CA}; // check
    primary.color = brand();
    row->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Appliquer")), [this] {
        if (onAnswer)
            onAnswer(_values);
    }, primary));
    return footer;
}

QCoro::Task<std::optional<FilterValues>> showListFilters(QWidget *context, FilterValues defaults,
                                                         QList<FilterSection> sections, FilterValues current)
{
    auto *panel = new ListFiltersPanel(std::move(defaults), std::move(sections), current);
    QPointer<ListFiltersPanel> guard(panel);
    panel->onAnswer = [guard](std::optional<FilterValues> answer) {
        if (!guard)
            return;
        PvOverlayEntry::popFrom(guard, answer ? std::optional<QVariant>(QVariant::fromValue(*answer))
                                              : std::optional<QVariant>(QVariant()));
    };
    PvModalOptions o;
    o.title = PV_TR_NOOP(QStringLiteral("Filtres avancés"));
    o.icon = PvIconData{0xEF4F}; // filter_alt
    o.size = PvModalSize::lg;
    o.scrollable = false;
    o.forceDialog = true;
    auto modal = showPvModal(context, panel, o);
    const std::optional<QVariant> answer = co_await std::move(modal);
    if (!answer || !answer->canConvert<FilterValues>())
        co_return std::nullopt;
    co_return answer->value<FilterValues>();
}

} // namespace pv::party
