#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace pv {

// A set of row identifiers (the selection of a table). Identifiers are the
// values a table's rowKey gives: numbers and texts compare by value, whatever
// their exact integer type; other values compare by their text form, so rows
// of a record type need a rowKey.
class PvKeySet
{
public:
    PvKeySet() = default;
    PvKeySet(std::initializer_list<QVariant> keys)
    {
        for (const QVariant &k : keys)
            insert(k);
    }

    bool contains(const QVariant &key) const { return _items.contains(hashKey(key)); }
    void insert(const QVariant &key) { _items.insert(hashKey(key), key); }
    bool remove(const QVariant &key) { return _items.remove(hashKey(key)) > 0; }
    int size() const { return int(_items.size()); }
    bool isEmpty() const { return _items.isEmpty(); }
    QVariantList values() const { return _items.values(); }
    bool operator==(const PvKeySet &other) const { return sameKeys(other); }

    static QString hashKey(const QVariant &key);

private:
    bool sameKeys(const PvKeySet &other) const;
    QHash<QString, QVariant> _items;
};

} // namespace pv
