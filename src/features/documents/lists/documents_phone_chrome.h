#pragma once

#include "ui/views/selection/selection_bars.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace pv::documents {

class DocumentTypeMeta;
class DocumentsListState;

// The bar of bulk actions phones show while documents are selected: print,
// export, e-mail (not for purchases), paid (where the type has payments to
// mark), download and delete. Offline, only export and download stay usable;
// the others answer with "Indisponible hors ligne".
QList<PvSelectionAction> documentsSelectionActions(DocumentsListState &state, bool offline);

// "Tout sélectionner" of the selection header is live only while fewer rows
// than the page shows, and fewer than 50, are selected.
bool documentsCanSelectMore(const DocumentsListState &state);

// The phones' title row: the type's title with the filter button (active
// filter count, or a bin in the trash) and "Créer" where the type allows it.
QWidget *documentsPhoneHeader(DocumentsListState &state, std::function<void(QString)> go, std::function<void()> openFilters);

// The row of pills that switches between the seven document types.
class DocumentsTypeBar : public QWidget
{
    Q_OBJECT
public:
    DocumentsTypeBar(const DocumentTypeMeta &current, std::function<void(QString)> go, QWidget *parent = nullptr);
    QStringList slugs() const;
};

} // namespace pv::documents
