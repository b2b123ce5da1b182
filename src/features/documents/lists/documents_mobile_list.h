#pragma once

#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace pv::documents {

class DocumentsListState;

// The phone list: one card per shown document (more are revealed as the
// page scrolls), or the trash banner and one card per trashed document.
class DocumentsMobileList : public QWidget
{
    Q_OBJECT
public:
    DocumentsMobileList(DocumentsListState &state, std::function<void(QString)> go, QWidget *parent = nullptr);
    void sync();
    int cardCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *documentCard(qint64 id);
    QWidget *trashCard(qint64 id);
    DocumentsListState &_state;
    std::function<void(QString)> _go;
    QVBoxLayout *_column;
    QString _built;
};

} // namespace pv::documents
