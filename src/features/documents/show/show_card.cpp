#include "features/documents/show/show_card.h"
#include "features/documents/show/show_icons.h"

#include "features/documents/show/show_style.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/views/cards/card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pv::documents {

namespace {
} // namespace

ShowCard::ShowCard(QWidget *body, ShowCardOptions options, QWidget *parent)
    : QWidget(parent), _body(body), _title(options.title), _openStates(options.openStates)
{
    if (_openStates && _openStates->contains(_title))
        options.initiallyOpen = _openStates->value(_title);
    auto *trailing = new QWidget;
    auto *row = new QHBoxLayout(trailing);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(PvSpace::s2);
    if (options.badge)
        row->addWidget(new PvBadge(*options.badge, {.variant = PvBadgeVariant::indigo}));
    if (options.trailing)
        row->addWidget(options.trailing);
    if (options.collapsible) {
        _toggle = new PvIconButton(options.initiallyOpen ? si::kChevronUp : si::kChevronDown, [this] { setOpen(!isOpen()); },
                                   {.size = 28});
        _toggle->setObjectName(QStringLiteral("showCardToggle"));
        row->addWidget(_toggle);
    }
    PvCardOptions card;
    card.title = options.title;
    card.icon = options.icon;
    card.trailing = trailing;
    auto *frame = new PvCard(body, card, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame);
    body->setVisible(options.initiallyOpen || !options.collapsible);
}

bool ShowCard::isOpen() const { return !_body->isHidden(); }

void ShowCard::setOpen(bool open)
{
    _body->setVisible(open);
    if (_openStates)
        _openStates->insert(_title, open);
    if (_toggle)
        _toggle->setIcon(open ? si::kChevronUp : si::kChevronDown);
}

QWidget *makeInfoField(const QString &frenchLabel, const QString &value, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s0_5);
    column->addWidget(PvLabel::translated(frenchLabel, [](const PvTheme &t) { return PvText::xs(t.textMuted); }));
    column->addWidget(new PvLabel(value, [](const PvTheme &t) { return PvText::sm(t.text, 500); }, 0));
    return w;
}

QWidget *makeKeyValueRow(const QString &frenchLabel, const QString &value, std::optional<QColor> valueColor,
                         bool strong, QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(PvLabel::translated(frenchLabel, [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
    row->addStretch(1);
    auto *v = new PvLabel(value, [valueColor, strong](const PvTheme &t) {
        return PvText::sm(valueColor.value_or(t.text), strong ? 700 : 500);
    });
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(v);
    return w;
}

} // namespace pv::documents
