#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace pv {
class CustomerGroupsRepository;
class PvSearchBar;
}

namespace pv::customer_groups {

class MemberSearchController;

// The member search's body: the field, then the hint, a spinner, "Aucun
// client trouvé" or the result rows, each with its "Ajouter" button.
class MemberSearchPanel : public QWidget
{
    Q_OBJECT
public:
    MemberSearchPanel(CustomerGroupsRepository &repo, QString token,
                      std::function<void(std::optional<qint64>)> onAdded, QWidget *parent = nullptr);

    MemberSearchController *controller() const { return _controller; }
    PvSearchBar *searchBar() const { return _bar; }
    // What the box shows: "hint", "loading", "empty" or "results".
    const QString &shown() const { return _shown; }
    QList<qint64> shownIds() const { return _ids; }
    QWidget *addButtonOf(qint64 id) const;

protected:
    void showEvent(QShowEvent *) override;

private:
    void refresh();
    QWidget *hint(const QString &text, bool withIcon);
    QWidget *resultRow(int index);

    MemberSearchController *_controller;
    PvSearchBar *_bar;
    QWidget *_box;
    QVBoxLayout *_boxLayout;
    QString _shown;
    QList<qint64> _ids;
    QList<QWidget *> _addButtons;
};

// Opens the member search of the group `token`; each attachment is told to
// `onAdded`. Completes when the modal closes.
QCoro::Task<void> showCustomerGroupMemberModal(QWidget *context, std::function<void(std::optional<qint64>)> onAdded,
                                               CustomerGroupsRepository &repo, QString token);

} // namespace pv::customer_groups
