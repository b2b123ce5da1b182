#pragma once

#include "features/common/party/list/mobile_party_list_state.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace pv::party {

// The customer or supplier list on phones, drawn from its state.
class MobilePartyList : public QWidget
{
    Q_OBJECT
public:
    // `title` is already translated.
    MobilePartyList(const QString &title, MobilePartyListState *state, QWidget *parent = nullptr);
    MobilePartyListState *state() const { return _state; }
    // Rows on screen, in order.
    int rowCount() const { return _rowCount; }

private:
    void redraw();
    QWidget *footer();

    QString _title;
    MobilePartyListState *_state;
    QScrollArea *_scroll = nullptr;
    QVBoxLayout *_rows = nullptr;
    QWidget *_selectionHeader = nullptr;
    QWidget *_actionBar = nullptr;
    QVBoxLayout *_root = nullptr;
    int _rowCount = 0;
};

} // namespace pv::party
