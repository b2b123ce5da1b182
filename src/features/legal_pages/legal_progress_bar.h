#pragma once

#include <QWidget>

namespace pv::legal_pages {

// The reading progress over the top edge of a legal text: a bar as wide as
// the part read, plain violet (the acceptance sheet) or, in the reader, a
// rounded violet-to-cyan gradient. Clicks pass through it.
class LegalProgressBar : public QWidget
{
public:
    enum class Look { violet, gradient };
    explicit LegalProgressBar(QWidget *parent, Look look = Look::violet);
    void setValue(qreal value);
    qreal value() const { return _value; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal _value = 0;
    Look _look;
};

} // namespace pv::legal_pages
