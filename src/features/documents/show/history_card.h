#pragma once

#include "data/models/documents/document_history.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace pv {
class Repositories;
}

namespace pv::documents {

// The history of one document, loaded once when the card is made (the page
// makes a new card when the payments or the status change). Revertible steps
// offer their undo, which asks for a reason and reloads the page.
class DocumentHistoryCard : public QWidget
{
    Q_OBJECT
public:
    DocumentHistoryCard(qint64 documentId, Repositories &repos, std::function<void()> onChanged,
                        bool collapsible = true, QWidget *parent = nullptr);

    const QList<DocumentHistoryItem> &items() const { return _items; }
    bool loaded() const { return _loaded; }

signals:
    void itemsLoaded();

private:
    QCoro::Task<void> load(Repositories &repos);
    void fill();
    QWidget *row(const DocumentHistoryItem &item);

    qint64 _id;
    std::function<void()> _onChanged;
    QVBoxLayout *_rows;
    QList<DocumentHistoryItem> _items;
    bool _loaded = false;
    bool _failed = false;
};

} // namespace pv::documents
