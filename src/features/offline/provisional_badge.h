#pragma once

#include <QWidget>

namespace pv::offline {

// Marks a record created offline whose number the server has not given yet.
class ProvisionalBadge : public QWidget
{
    Q_OBJECT
public:
    explicit ProvisionalBadge(bool compact, QWidget *parent = nullptr);
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool _compact;
};

} // namespace pv::offline
