#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

namespace pv {

class PlusMenuOrderStore;

// The edit mode of the phone plus menu: the order and the dock being
// rearranged, saved for the account shown when the user leaves edit mode,
// when the page ends, and for the previous account when the account
// changes while editing. Dock changes outside edit mode are saved at once.
class PlusMenuEditor : public QObject
{
    Q_OBJECT
public:
    struct Account
    {
        std::optional<qint64> userId;
        std::optional<qint64> shopId;
        bool operator==(const Account &) const = default;
    };

    explicit PlusMenuEditor(PlusMenuOrderStore &store, QObject *parent = nullptr);
    ~PlusMenuEditor() override;

    // What the menu shows now (outside edit mode).
    void setAccount(Account account);
    void setShown(QStringList currentOrder, QStringList defaultOrder, QStringList liveDock, QSet<QString> visible);

    bool editing() const { return _editing; }
    // The order shown: the pending one while editing, else the current one.
    QStringList order() const { return _pendingOrder.value_or(_currentOrder); }
    // The dock in force: the pending one while editing, else the live one.
    QStringList dock() const { return _pendingDock.value_or(_liveDock); }
    const Account &account() const { return _account; }

    void startEdit();
    void finish();
    void resetOrder();
    void move(const QString &slug, const QString &target);
    // Moves a tile one place within its grid (`grid`: its slugs in order).
    void moveBy(const QString &slug, const QStringList &grid, int step);
    // Answers whether the slug is in the dock afterwards.
    bool dockAdd(const QString &slug, std::optional<int> at = std::nullopt);
    void dockRemove(const QString &slug);
    void dockMove(const QString &slug, int index);
    // The dock slot under a horizontal position `x` of a bar `width` wide
    // holding `length` tiles: one slot before each tile and one after.
    static int dockIndexAt(qreal x, qreal width, int length);

    // Announcements for screen readers (translated texts) and the refusal's
    // shake; both optional.
    std::function<void(const QString &text)> announce;
    std::function<void()> shake;

signals:
    void changed();

private:
    struct Edits
    {
        Account account;
        std::optional<QStringList> pendingOrder;
        bool orderDirty = false;
        bool resetRequested = false;
        std::optional<QStringList> pendingDock;
        bool dockDirty = false;
        QSet<QString> visible;
    };
    Edits _capture() const;
    void _commit(const Edits &edits);
    void _clearEdit();
    void _setDock(const QStringList &dock);
    void _say(const QString &text);

    PlusMenuOrderStore &_store;
    Account _account;
    bool _accountKnown = false;
    QStringList _currentOrder;
    QStringList _defaultOrder;
    QStringList _liveDock;
    QSet<QString> _visible;
    bool _editing = false;
    std::optional<QStringList> _pendingOrder;
    bool _orderDirty = false;
    bool _resetRequested = false;
    std::optional<QStringList> _pendingDock;
    bool _dockDirty = false;
};

} // namespace pv
