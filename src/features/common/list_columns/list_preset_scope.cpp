#include "features/common/list_columns/list_preset_scope.h"

#include "core/async/detach.h"
#include "features/common/list_columns/list_presets.h"

#include <QVBoxLayout>

namespace pv {

ListPresetScope::ListPresetScope(const QString &listKey, Builder builder, ListPresets *presets, QWidget *parent)
    : QWidget(parent)
    , _key(listKey)
    , _builder(std::move(builder))
    , _presets(presets ? presets : &ListPresets::instance())
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    connect(_presets.data(), &ListPresets::changed, this, &ListPresetScope::_rebuild);
    _rebuild();
    _open();
}

void ListPresetScope::setListKey(const QString &listKey)
{
    if (listKey == _key)
        return;
    _key = listKey;
    _rebuild();
    _open();
}

void ListPresetScope::_open()
{
    if (_presets)
        detach(_presets->open(this, _key), QStringLiteral("list presets open"));
}

void ListPresetScope::_rebuild()
{
    if (!_builder || !_presets)
        return;
    QWidget *next = _builder(this, _presets->of(_key));
    if (next == _content)
        return;
    if (_content) {
        layout()->removeWidget(_content);
        _content->hide();
        _content->deleteLater();
    }
    _content = next;
    if (_content)
        layout()->addWidget(_content);
}

} // namespace pv
