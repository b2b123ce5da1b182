#pragma once

#include "features/documents/lists/document_list_filters.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace QCoro {
template <typename T>
class Task;
}

namespace pv {
class PvTextField;
}

namespace pv::documents {

class DocumentsListState;

// The body of the filter panel: statuses, VAT quarters, amounts and the
// validated-only switch, edited on a copy of the list's filters.
class DocumentsFilterPanel : public QWidget
{
    Q_OBJECT
public:
    // `compact`: phone widths (two toggles a row, fields and buttons stacked).
    DocumentsFilterPanel(const DocumentListFilters &filters, bool trash, bool compact = false,
                         QWidget *parent = nullptr);
    // The edited record; none while an amount does not read as a number
    // (the field then shows why).
    std::optional<DocumentListFilters> result();
    const DocumentListFilters &draft() const { return _draft; }
    void toggleStatus(const QString &key);
    void toggleQuarter(const QString &key);
    PvTextField *minField() const { return _min; }
    PvTextField *maxField() const { return _max; }
    // Where the applied record lands; it outlives the panel.
    std::shared_ptr<std::optional<DocumentListFilters>> applied() const { return _applied; }

    // What the panel closes with.
    static constexpr int kApply = 1;
    static constexpr int kTrash = 2;

private:
    void rebuildToggles();
    DocumentListFilters _draft;
    bool _compact = false;
    QWidget *_statuses = nullptr;
    QWidget *_quarters = nullptr;
    PvTextField *_min = nullptr;
    PvTextField *_max = nullptr;
    std::shared_ptr<std::optional<DocumentListFilters>> _applied =
        std::make_shared<std::optional<DocumentListFilters>>();
};

// Opens the panel over the page and applies what it answers.
QCoro::Task<void> openDocumentsFilterPanel(QWidget *page, DocumentsListState &state);

} // namespace pv::documents
