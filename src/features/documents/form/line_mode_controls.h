#pragma once

#include <QAbstractButton>

namespace pv::documents {

class LinePriceHost;
class LineDraft;

// The per-line "HT"/"TTC" chip that overrides the form's price mode.
class LineModeChip : public QAbstractButton
{
    Q_OBJECT
public:
    LineModeChip(LinePriceHost &host, LineDraft &line, bool compact = true, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private slots:
    void refresh();

private:
    LinePriceHost &_host;
    LineDraft &_line;
    bool _compact;
};

// The two-segment switch of the form's price mode.
class PriceModeSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit PriceModeSwitch(LinePriceHost &host, bool large = false, bool longLabels = false,
                             QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QString segmentText(int index) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void refresh();

private:
    LinePriceHost &_host;
    bool _large;
    bool _longLabels;
};

} // namespace pv::documents
