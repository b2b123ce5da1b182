#pragma once

#include "ui/views/table/column_options.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace pv {

class ListPresets;

// The list column chooser of the list pages: opens the column options with
// the list's preset; a reset answer drops the preset and confirms with
// "Colonnes par défaut rétablies.", a save answer stores the new preset, no
// answer changes nothing. Nothing happens once the page was closed.
QCoro::Task<void> openListColumns(QWidget *context, QList<PvColumnOption> options, QString listKey);
QCoro::Task<void> openListColumns(QWidget *context, QList<PvColumnOption> options, QString listKey, ListPresets *presets);

// The "Colonnes" toolbar button of list pages.
class ListColumnsButton : public QWidget
{
    Q_OBJECT
public:
    ListColumnsButton(const QString &listKey, std::function<QList<PvColumnOption>()> options,
                      ListPresets *presets = nullptr, QWidget *parent = nullptr);
    void open();

private:
    QString _key;
    std::function<QList<PvColumnOption>()> _options;
    ListPresets *_presets;
};

} // namespace pv
