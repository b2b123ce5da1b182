#include "app/navigation/plus_menu_editor.h"

#include "app/navigation/plus_menu_order.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"

#include <cmath>

namespace pv {

PlusMenuEditor::PlusMenuEditor(PlusMenuOrderStore &store, QObject *parent)
    : QObject(parent)
    , _store(store)
{
}

PlusMenuEditor::~PlusMenuEditor()
{
    // The page ends while editing: what was arranged is kept.
    if (_editing)
        _commit(_capture());
}

void PlusMenuEditor::setAccount(Account account)
{
    if (_accountKnown && account == _account)
        return;
    if (_editing) {
        // Saved under the account the edits were made for; the new account
        // starts clean.
        _commit(_capture());
        _clearEdit();
    }
    _account = account;
    _accountKnown = true;
    emit changed();
}

void PlusMenuEditor::setShown(QStringList currentOrder, QStringList defaultOrder, QStringList liveDock,
                              QSet<QString> visible)
{
    _currentOrder = std::move(currentOrder);
    _defaultOrder = std::move(defaultOrder);
    _liveDock = std::move(liveDock);
    _visible = std::move(visible);
}

void PlusMenuEditor::startEdit()
{
    if (_editing)
        return;
    _editing = true;
    _pendingOrder = _currentOrder;
    _orderDirty = false;
    _resetRequested = false;
    _pendingDock = _liveDock;
    _dockDirty = false;
    emit changed();
}

void PlusMenuEditor::finish()
{
    if (!_editing)
        return;
    _commit(_capture());
    _clearEdit();
    emit changed();
}

void PlusMenuEditor::resetOrder()
{
    if (!_editing)
        return;
    _pendingOrder = _defaultOrder;
    _orderDirty = false;
    _resetRequested = true;
    emit changed();
}

void PlusMenuEditor::move(const QString &slug, const QString &target)
{
    if (!_pendingOrder)
        return;
    const QStringList next = movePlusSlug(*_pendingOrder, slug, target);
    if (next == *_pendingOrder)
        return;
    _pendingOrder = next;
    _orderDirty = true;
    emit changed();
}

void PlusMenuEditor::moveBy(const QString &slug, const QStringList &grid, int step)
{
    const int index = grid.indexOf(slug);
    const int neighbour = index + step;
    if (index < 0 || neighbour < 0 || neighbour >= grid.size() || grid[neighbour] == QLatin1String("dashboard"))
        return;
    move(slug, grid[neighbour]);
}

bool PlusMenuEditor::dockAdd(const QString &slug, std::optional<int> at)
{
    const QStringList current = dock();
    if (current.contains(slug))
        return true;
    if (!_visible.contains(slug))
        return false;
    if (current.size() >= PlusMenuOrderStore::kDockCapacity) {
        if (shake)
            shake();
        _say(pv::tr(QStringLiteral("Le dock est plein (4 apps maximum)")));
        return false;
    }
    _setDock(addToPlusDock(current, slug, at));
    _say(pv::tr(QStringLiteral("Ajouté au dock")));
    return true;
}

void PlusMenuEditor::dockRemove(const QString &slug)
{
    _setDock(removeFromPlusDock(dock(), slug));
    _say(pv::tr(QStringLiteral("Retiré du dock")));
}

void PlusMenuEditor::dockMove(const QString &slug, int index)
{
    const QStringList next = movePlusDockSlug(dock(), slug, index);
    if (next != dock())
        _setDock(next);
}

int PlusMenuEditor::dockIndexAt(qreal x, qreal width, int length)
{
    if (width <= 0 || length <= 0)
        return std::max(0, length);
    return std::clamp(int(std::floor(x / width * (length + 1))), 0, length);
}

PlusMenuEditor::Edits PlusMenuEditor::_capture() const
{
    return Edits{_account, _pendingOrder, _orderDirty, _resetRequested, _pendingDock, _dockDirty, _visible};
}

void PlusMenuEditor::_commit(const Edits &edits)
{
    const auto user = edits.account.userId;
    const auto shop = edits.account.shopId;
    if (edits.orderDirty) {
        const std::optional<QStringList> stored = edits.resetRequested ? std::nullopt : _store.cached(user, shop);
        detach(_store.save(user, shop, mergePlusOrder(stored, edits.pendingOrder.value_or(QStringList()))),
               QStringLiteral("plus menu order"));
    } else if (edits.resetRequested) {
        detach(_store.reset(user, shop), QStringLiteral("plus menu order reset"));
    }
    if (edits.dockDirty && edits.pendingDock)
        detach(_store.saveDock(user, shop, mergePlusDock(_store.cachedDock(user, shop), *edits.pendingDock, edits.visible)),
               QStringLiteral("plus menu dock"));
}

void PlusMenuEditor::_clearEdit()
{
    _editing = false;
    _pendingOrder.reset();
    _pendingDock.reset();
    _orderDirty = false;
    _resetRequested = false;
    _dockDirty = false;
}

void PlusMenuEditor::_setDock(const QStringList &next)
{
    if (next == dock())
        return;
    if (_editing) {
        _pendingDock = next;
        _dockDirty = true;
    } else {
        _liveDock = next;
        Edits edits = _capture();
        edits.pendingDock = next;
        edits.dockDirty = true;
        edits.orderDirty = false;
        edits.resetRequested = false;
        _commit(edits);
    }
    emit changed();
}

void PlusMenuEditor::_say(const QString &text)
{
    if (announce)
        announce(text);
}

} // namespace pv
