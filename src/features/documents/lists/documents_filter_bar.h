#pragma once

#include <QWidget>

namespace pv::documents {

class DocumentsListState;

// The column under the search row: chips of the active filters with their
// reset, the source tabs, the not-yet-sent switch and the way into (or the
// banner of) the trash. Rebuilt when what it shows changes.
class DocumentsFilterBar : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentsFilterBar(DocumentsListState &state, bool compact = false, QWidget *parent = nullptr);
    // Rebuilds when the shown values changed since the last build.
    void sync();
    // What the bar shows, as one text: a change means a rebuild.
    QString signature() const;
    int unsubmittedCount() const;
    bool showSourceTabs() const;

private:
    void build();
    QWidget *chips();
    QWidget *sourceTabs();
    QWidget *unsubmittedToggle();
    QWidget *trashLink();
    QWidget *trashHeader();

    DocumentsListState &_state;
    bool _compact;
    QString _built;
};

} // namespace pv::documents
