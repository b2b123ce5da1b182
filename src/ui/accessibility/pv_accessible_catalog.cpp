#include "ui/accessibility/pv_accessible_catalog.h"

#include "core/i18n/pv_i18n.h"
#include "ui/accessibility/pv_accessible.h"
#include "ui/accessibility/pv_announcer.h"
#include "ui/components/auth.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/modal.h"
#include "ui/components/period_button.h"
#include "ui/components/popover.h"
#include "ui/components/select.h"
#include "ui/components/tabs.h"
#include "ui/components/toggles.h"
#include "ui/views/calendar/range_calendar.h"
#include "ui/views/date_range/date_range.h"

#include <QAbstractButton>
#include <QLocale>

namespace pv {

namespace {

QString spokenText(const QString &french) { return french.isEmpty() ? QString() : pv::tr(french); }

template<typename W>
void describeClass(std::function<PvA11yInfo(const W *)> fn, std::function<void(QWidget *)> press = {})
{
    pvDescribeAccessible(W::staticMetaObject.className(),
                         [fn](const QWidget *w) { return fn(static_cast<const W *>(w)); }, std::move(press));
}

// The real buttons press through Qt, so that clicked and the groups follow.
void pressQtButton(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->click();
}

PvA11yInfo choiceInfo(PvA11yRole role, const PvChoiceBase *c, bool checked)
{
    PvA11yInfo i;
    i.role = role;
    i.name = spokenText(c->label());
    i.description = spokenText(c->description());
    i.checkable = true;
    i.checked = checked;
    i.disabled = !c->isActive();
    i.pressable = true;
    return i;
}

template<typename Tabs>
PvA11yInfo tabListInfo(const Tabs *t, int selected, bool active)
{
    PvA11yInfo i;
    i.role = PvA11yRole::pageTabList;
    const auto &tabs = t->tabs();
    if (selected >= 0 && selected < int(tabs.size()))
        i.value = spokenText(tabs[size_t(selected)].label);
    i.disabled = !active;
    for (size_t n = 0; n < tabs.size(); ++n)
        i.items.push_back({spokenText(tabs[n].label), t->tabRect(int(n)).toRect(), int(n) == selected});
    return i;
}

} // namespace

void pvRegisterAccessibleCatalog()
{
    describeClass<PvButton>(
        [](const PvButton *b) {
            PvA11yInfo i;
            i.name = spokenText(b->label());
            i.description = b->options().tooltip.isEmpty() ? QString() : spokenText(b->options().tooltip);
            i.disabled = !b->isActive();
            i.pressable = true;
            return i;
        },
        pressQtButton);
    describeClass<PvIconButton>(
        [](const PvIconButton *b) {
            PvA11yInfo i;
            i.name = spokenText(b->tooltipKey());
            i.disabled = !b->isActive();
            i.pressable = true;
            return i;
        },
        pressQtButton);
    describeClass<PvSquareIconButton>(
        [](const PvSquareIconButton *b) {
            PvA11yInfo i;
            i.name = b->toolTip();
            i.disabled = b->focusPolicy() == Qt::NoFocus;
            i.pressable = true;
            return i;
        },
        pressQtButton);
    describeClass<PvSwitch>([](const PvSwitch *s) { return choiceInfo(PvA11yRole::toggleSwitch, s, s->value()); });
    describeClass<PvCheckbox>([](const PvCheckbox *c) {
        PvA11yInfo i = choiceInfo(PvA11yRole::checkBox, c, c->value().value_or(false));
        i.mixed = !c->value().has_value();
        return i;
    });
    describeClass<PvRadio>([](const PvRadio *r) { return choiceInfo(PvA11yRole::radioButton, r, r->isSelected()); });
    describeClass<PvSelectCard>([](const PvSelectCard *c) {
        PvA11yInfo i;
        i.role = PvA11yRole::radioButton;
        i.name = spokenText(c->title());
        i.description = spokenText(c->description());
        i.checkable = true;
        i.checked = c->isSelected();
        i.disabled = !c->isActive();
        i.pressable = true;
        return i;
    });
    describeClass<PvTabs>([](const PvTabs *t) { return tabListInfo(t, t->selected(), t->focusPolicy() != Qt::NoFocus); });
    describeClass<PvUnderlineTabs>(
        [](const PvUnderlineTabs *t) { return tabListInfo(t, t->selected(), t->focusPolicy() != Qt::NoFocus); });
    describeClass<PvChipGroup>([](const PvChipGroup *g) {
        PvA11yInfo i;
        i.role = PvA11yRole::pageTabList;
        const int at = g->selectedIndex();
        if (at >= 0)
            i.value = spokenText(g->chipOptions()[size_t(at)].label);
        i.disabled = g->focusPolicy() == Qt::NoFocus;
        i.itemRole = PvA11yRole::radioButton;
        const auto &chips = g->chipOptions();
        for (size_t n = 0; n < chips.size(); ++n)
            i.items.push_back({spokenText(chips[n].label), g->chipRect(int(n)).toRect(), int(n) == at});
        return i;
    });
    describeClass<PvSelect>([](const PvSelect *s) {
        PvA11yInfo i;
        i.role = PvA11yRole::comboBox;
        i.name = spokenText(s->options().label.isEmpty() ? s->options().placeholder : s->options().label);
        i.value = s->chosen() ? s->chosen()->name : QString();
        i.description = spokenText(s->options().error.isEmpty() ? s->options().helper : s->options().error);
        i.invalid = !s->options().error.isEmpty();
        i.disabled = !s->isEnabledSelect();
        i.hasPopup = true;
        i.pressable = true;
        return i;
    });
    describeClass<PvBadge>([](const PvBadge *b) {
        PvA11yInfo i;
        i.role = PvA11yRole::statusText;
        i.name = b->label();
        return i;
    });
    describeClass<PvCountBadge>([](const PvCountBadge *b) {
        PvA11yInfo i;
        i.role = PvA11yRole::statusText;
        i.name = b->text();
        return i;
    });
    describeClass<PvBanner>([](const PvBanner *b) {
        PvA11yInfo i;
        i.role = b->variant() == PvBannerVariant::danger ? PvA11yRole::alert : PvA11yRole::statusText;
        i.name = spokenText(b->title());
        i.description = spokenText(b->message());
        return i;
    });
    describeClass<PvModalPanel>([](const PvModalPanel *m) {
        PvA11yInfo i;
        i.role = PvA11yRole::dialog;
        i.name = spokenText(m->options().title);
        i.description = spokenText(m->options().subtitle);
        return i;
    });
    describeClass<PvBottomSheet>([](const PvBottomSheet *m) {
        PvA11yInfo i;
        i.role = PvA11yRole::dialog;
        i.name = spokenText(m->options().title);
        i.description = spokenText(m->options().subtitle);
        return i;
    });
    describeClass<PvMenuRow>(
        [](const PvMenuRow *r) {
            PvA11yInfo i;
            i.role = PvA11yRole::menuItem;
            i.name = spokenText(r->item().label);
            i.description = spokenText(r->item().hint);
            i.checked = r->item().selected;
            i.disabled = !r->item().enabled;
            i.pressable = true;
            return i;
        },
        [](QWidget *w) { static_cast<PvMenuRow *>(w)->tap(); });
    describeClass<PvAuthButton>([](const PvAuthButton *b) {
        PvA11yInfo i;
        i.name = spokenText(b->label());
        i.disabled = !b->isActive();
        i.pressable = true;
        return i;
    });
    describeClass<AuthTextLink>(
        [](const AuthTextLink *l) {
            PvA11yInfo i;
            i.role = PvA11yRole::link;
            // The link shows its text unchanged, and says it the same way.
            i.name = l->text();
            i.disabled = !l->isActive();
            i.pressable = l->isActive();
            return i;
        },
        [](QWidget *w) { static_cast<AuthTextLink *>(w)->activate(); });
    describeClass<PvDateRangeButton>(
        [](const PvDateRangeButton *b) {
            PvA11yInfo i;
            i.name = spokenText(b->options().label);
            i.value = b->periodText();
            i.hasPopup = true;
            i.pressable = true;
            return i;
        },
        [](QWidget *w) { static_cast<PvDateRangeButton *>(w)->openPicker(); });
    describeClass<PvRangeCalendar>([](const PvRangeCalendar *c) {
        PvA11yInfo i;
        i.role = PvA11yRole::list;
        i.name = pvMonthLabel(c->input().month);
        i.itemRole = PvA11yRole::button;
        const auto cells = c->cells();
        for (int n = 0; n < cells.size(); ++n) {
            const PvCalendarCell &cell = cells.at(n);
            const bool chosen = cell.isStart || cell.isEnd || cell.inRange;
            i.items.push_back({QLocale(pvCalendarLanguage()).toString(cell.day, QLocale::LongFormat),
                               c->cellRect(n).toRect(), chosen});
        }
        return i;
    });
    describeClass<PvFloatingNotice>([](const PvFloatingNotice *n) {
        PvA11yInfo i;
        i.role = PvA11yRole::group;
        i.name = spokenText(n->options().title);
        i.description = spokenText(n->options().message);
        return i;
    });
    pvDescribeAnnouncerRegion();
}

} // namespace pv
