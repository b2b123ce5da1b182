#pragma once

#include "ui/views/table/pv_column_preset.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {

class ListPresets;

// Hands a list page its column preset: opens the list key when created and
// whenever the key changes, and rebuilds the content (the builder's widget)
// each time the presets change.
class ListPresetScope : public QWidget
{
public:
    using Builder = std::function<QWidget *(QWidget *scope, const std::optional<PvColumnPreset> &preset)>;

    ListPresetScope(const QString &listKey, Builder builder, ListPresets *presets = nullptr, QWidget *parent = nullptr);

    const QString &listKey() const { return _key; }
    void setListKey(const QString &listKey);
    QWidget *content() const { return _content; }

private:
    void _open();
    void _rebuild();

    QString _key;
    Builder _builder;
    QPointer<ListPresets> _presets;
    QPointer<QWidget> _content;
};

} // namespace pv
