#include "features/common/list_columns/list_columns_button.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "features/common/list_columns/list_presets.h"
#include "ui/views/bars/toolbar_button.h"
#include "ui/components/toast.h"

#include <QHBoxLayout>
#include <QPointer>

namespace pv {

QCoro::Task<void> openListColumns(QWidget *context, QList<PvColumnOption> options, QString listKey, ListPresets *presets)
{
    QPointer<QWidget> page(context);
    QPointer<ListPresets> store(presets);
    if (!page || !store)
        co_return;
    auto dialog = showPvColumnOptions(context, std::move(options), store->of(listKey));
    const std::optional<PvColumnOptionsResult> answer = co_await std::move(dialog);
    if (!answer || !page || !store)
        co_return;
    ListColumnChoice choice;
    choice.restoreDefaults = answer->reset;
    choice.preset = answer->preset;
    auto applying = store->applyChoice(page, listKey, choice);
    const bool restored = co_await std::move(applying);
    if (restored && page) {
        PvToastOptions o;
        o.type = PvToastType::success;
        PvToast::show(page, pv::tr(QStringLiteral("Colonnes par défaut rétablies.")), o);
    }
}

QCoro::Task<void> openListColumns(QWidget *context, QList<PvColumnOption> options, QString listKey)
{
    auto run = openListColumns(context, std::move(options), std::move(listKey), &ListPresets::instance());
    co_await std::move(run);
}

ListColumnsButton::ListColumnsButton(const QString &listKey, std::function<QList<PvColumnOption>()> options,
                                     ListPresets *presets, QWidget *parent)
    : QWidget(parent), _key(listKey), _options(std::move(options)), _presets(presets ? presets : &ListPresets::instance())
{
    ToolbarButtonOptions o;
    o.label = PV_TR_NOOP(QStringLiteral("Colonnes"));
    o.icon = PvIconData{0xE8EC}; // view_column
    o.tooltip = PV_TR_NOOP(QStringLiteral("Choisir les colonnes du tableau"));
    o.onTap = [this] { open(); };
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(QMargins());
    lay->addWidget(new ToolbarButton(o, this));
}

void ListColumnsButton::open()
{
    detach(openListColumns(this, _options ? _options() : QList<PvColumnOption>(), _key, _presets),
           QStringLiteral("list columns"));
}

} // namespace pv
