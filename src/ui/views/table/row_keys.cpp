#include "ui/views/table/row_keys.h"

namespace pv {

QString PvKeySet::hashKey(const QVariant &key)
{
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("i:") + QString::number(key.toLongLong());
    case QMetaType::QString:
        return QStringLiteral("s:") + key.toString();
    default:
        return QString::fromLatin1(key.typeName()) + QLatin1Char(':') + key.toString();
    }
}

bool PvKeySet::sameKeys(const PvKeySet &other) const
{
    if (_items.size() != other._items.size())
        return false;
    for (auto it = _items.constBegin(); it != _items.constEnd(); ++it)
        if (!other._items.contains(it.key()))
            return false;
    return true;
}

} // namespace pv
