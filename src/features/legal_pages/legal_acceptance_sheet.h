#pragma once

#include "data/repositories/legal_records.h"
#include "features/legal_pages/legal_acceptance_gate.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QLabel;

namespace pv {
class PvButton;
class PvCheckbox;
} // namespace pv

namespace pv::legal_pages {

// Both terms texts to read to the end, a box to tick and the accept button.
// The box unlocks once the reader came within 24 px of the end.
class LegalAcceptanceSheet : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEndSlack = 24;

    LegalAcceptanceSheet(LegalTermsStatus status, bool blocking, LegalGateDeps deps, QWidget *parent = nullptr);

    bool reachedEnd() const { return _reachedEnd; }
    bool ticked() const { return _ticked; }
    bool submitting() const { return _submitting; }
    bool canSubmit() const { return _reachedEnd && _ticked && !_submitting; }
    qreal progress() const { return _progress; }
    QScrollArea *scrollArea() const { return _scroll; }
    PvCheckbox *checkbox() const { return _box; }
    PvButton *acceptButton() const { return _accept; }

    void setTicked(bool ticked);
    // Records the acceptance; closes the sheet with it on success.
    QCoro::Task<void> submit();
    // The acceptance this sheet records.
    LegalAcceptance buildAcceptance() const;

signals:
    void stateChanged();
    void accepted(const pv::LegalAcceptance &acceptance);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onScroll();
    void refresh();
    QCoro::Task<void> signOut();

    LegalTermsStatus _status;
    bool _blocking;
    LegalGateDeps _deps;
    QScrollArea *_scroll = nullptr;
    QWidget *_progressBar = nullptr;
    PvCheckbox *_box = nullptr;
    QLabel *_hint = nullptr;
    PvButton *_accept = nullptr;
    PvButton *_secondary = nullptr;
    bool _reachedEnd = false;
    bool _ticked = false;
    bool _submitting = false;
    qreal _progress = 0;
};

} // namespace pv::legal_pages
