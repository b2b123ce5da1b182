#pragma once

#include <QWidget>

namespace pv::legal_pages {

// The reading progress over the top edge of a legal text: an accent bar as
// wide as the part read. Clicks pass through it.
class LegalProgressBar : public QWidget
{
public:
    explicit LegalProgressBar(QWidget *parent);
    void setValue(qreal value);
    qreal value() const { return _value; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _value = 0;
};

} // namespace pv::legal_pages
