#include "features/customer_groups/group_icon_picker.h"

#include "core/i18n/pv_i18n.h"
#include "features/customer_groups/customer_group_icons.h"
#include "features/customer_groups/group_icon_grid.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/fa_icons.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/overlay_host.h"
#include "ui/views/bars/search_bars.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::customer_groups {

namespace {

std::optional<int> indexOfName(const QList<CustomerGroupIconEntry> &entries, const QString &name)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name)
            return i;
    }
    return std::nullopt;
}

} // namespace

GroupIconPicker::GroupIconPicker(const QString &current, QWidget *parent)
    : QWidget(parent)
    , _current(customerGroupIconName(current))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    PvSearchBarOptions bar;
    bar.hint = PV_TR_NOOP(QStringLiteral("Rechercher (ex: user, cart, star...)"));
    bar.debounce = std::chrono::milliseconds(0);
    bar.height = 46;
    bar.autofocus = true;
    bar.onInput = [this](const QString &text) { setSearch(text); };
    _bar = new PvSearchBar(bar, this);
    column->addWidget(_bar);

    GroupIconGrid::Options options;
    _grid = new GroupIconGrid(customerGroupIconTable(), options);
    _grid->setOnTap([this](const QString &name) {
        PvOverlayEntry::popFrom(this, QVariant(customerGroupIconClass(name)));
    });
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidget(_grid);
    _scroll->viewport()->setAutoFillBackground(false);
    _grid->setAutoFillBackground(false);
    column->addWidget(_scroll, 1);
    _empty = PvLabel::translated(PV_TR_NOOP(QStringLiteral("Aucune icône trouvée")),
                                 [](const PvTheme &t) { return PvText::sm(t.textMuted); });
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setMinimumHeight(120);
    _empty->hide();
    column->addWidget(_empty);
    setSearch(QString());
}

void GroupIconPicker::setSearch(const QString &text)
{
    _search = text;
    const QList<CustomerGroupIconEntry> shown = customerGroupIconsMatching(text);
    _grid->setEntries(shown);
    _grid->setSelected(indexOfName(shown, _current));
    _scroll->setVisible(!shown.isEmpty());
    _empty->setVisible(shown.isEmpty());
}

bool GroupIconPicker::showsEmpty() const
{
    return _grid->entries().isEmpty();
}

void GroupIconPicker::showEvent(QShowEvent *)
{
    fitBox();
}

void GroupIconPicker::fitBox()
{
    const QWidget *top = window();
    const int limit = std::max(top ? top->height() / 2 : 0, 220);
    _scroll->setMaximumHeight(limit);
    _scroll->setMinimumHeight(std::min(limit, 220));
}

namespace {

PvModalOptions pickerOptions()
{
    PvModalOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Choisir une icône"));
    options.icon = groupGlyph("icons");
    options.size = PvModalSize::lg;
    options.scrollable = false;
    return options;
}

} // namespace

QCoro::Task<std::optional<QString>> showCustomerGroupIconPicker(QWidget *context, QString current)
{
    const std::optional<QVariant> chosen = co_await showPvModal(context, new GroupIconPicker(current), pickerOptions());
    if (!chosen || !chosen->canConvert<QString>() || chosen->toString().isEmpty())
        co_return std::nullopt;
    co_return chosen->toString();
}

} // namespace pv::customer_groups
