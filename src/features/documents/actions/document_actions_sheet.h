#pragma once

#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_menu_rules.h"

#include <QWidget>

#include <functional>
#include <qcoro/qcorotask.h>

namespace pv::documents {

// One entry of the phone's actions sheet: an icon tile, the label and its
// hint, a chevron while it can be tapped.
class DocumentActionRow : public QWidget
{
    Q_OBJECT
public:
    DocumentActionRow(DocumentMenuRow row, std::function<void(const DocumentMenuRow &)> onTap,
                      QWidget *parent = nullptr);
    const DocumentMenuRow &row() const { return _row; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DocumentMenuRow _row;
    std::function<void(const DocumentMenuRow &)> _onTap;
};

// The sheet's content: the header naming the document, then one titled card
// per group.
class DocumentActionsSheet : public QWidget
{
    Q_OBJECT
public:
    DocumentActionsSheet(const DocumentActionTarget &target, std::vector<DocumentActionGroupRows> groups,
                         std::function<void(const DocumentMenuRow &)> onChosen, QWidget *parent = nullptr);
    QList<DocumentActionRow *> rows() const;
};

// Opens the phone's actions sheet; true when an entry was chosen (its action
// then runs, and `onChanged` after it when it changed the document).
QCoro::Task<bool> showDocumentActionsSheet(QWidget *context, DocumentActionTarget target,
                                           std::function<void()> onChanged, bool includeView = true);

} // namespace pv::documents
