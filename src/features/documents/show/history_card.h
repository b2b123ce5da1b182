#pragma once

#include "data/models/documents/document_history.h"

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

#include "ui/components/icon.h"

class QVBoxLayout;

namespace pv {
class Repositories;
}

namespace pv::documents {

// Icon and colour of a history entry, by its kind (an undo first).
struct HistoryStyle
{
    PvIconData icon;
    QColor colour;
    static HistoryStyle of(const DocumentHistoryItem &item);
};
// The meta line of an entry: time (the server's text, else the local time),
// user and application (with the device when it differs).
QString historyMetaLine(const DocumentHistoryItem &item);
// The amount an entry's undo concerns: the after value of its last
// "Montant" or "Montant lié" change, or none.
std::optional<QString> historyRevertAmount(const DocumentHistoryItem &item);

// The history of one document, loaded when the card is made (the page makes a
// new card when the payments or the status change), again after "Réessayer"
// and after an undo. The first 8 entries show until "Tout afficher" is pressed.
class DocumentHistoryCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFirstRows = 8;

    DocumentHistoryCard(qint64 documentId, Repositories &repos, std::function<void()> onChanged,
                        bool collapsible = true, QWidget *parent = nullptr);

    const QList<DocumentHistoryItem> &items() const { return _items; }
    bool loaded() const { return _loaded; }
    const std::optional<QString> &error() const { return _error; }
    void reload();
    void expand();

signals:
    void itemsLoaded();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> revert(DocumentHistoryItem item);
    void fill();
    QWidget *row(const DocumentHistoryItem &item, bool last);

    qint64 _id;
    Repositories &_repos;
    std::function<void()> _onChanged;
    bool _collapsible;
    QVBoxLayout *_column;
    QWidget *_card = nullptr;
    QList<DocumentHistoryItem> _items;
    std::optional<QString> _error;
    bool _loading = false;
    bool _loaded = false;
    bool _expanded = false;
};

} // namespace pv::documents
