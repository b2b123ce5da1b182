#pragma once

#include "features/common/party/form/duplicate_check_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace pv::party {

// The panel under a party form's identity fields: what matched, and the ways
// out (open the existing record, take it instead, create anyway).
class DuplicateNotice : public QWidget
{
    Q_OBJECT
public:
    // `onUseExisting` (none: no such button) receives the primary match;
    // `confirmLabel` is shown as given.
    DuplicateNotice(DuplicateCheckController *controller, std::function<void(const DuplicateMatch &)> onUseExisting,
                    QString confirmLabel, std::function<void(const QString &path)> onOpen = {}, QWidget *parent = nullptr);

    // The texts on show, top to bottom (empty while nothing matched).
    QStringList lines() const;
    // The buttons on show, by label.
    QStringList buttons() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void rebuild();

    QPointer<DuplicateCheckController> _controller;
    std::function<void(const DuplicateMatch &)> _onUseExisting;
    QString _confirmLabel;
    std::function<void(const QString &)> _onOpen;
    QVBoxLayout *_col;
    QStringList _lines;
    QStringList _buttons;
    bool _info = false;
};

} // namespace pv::party
