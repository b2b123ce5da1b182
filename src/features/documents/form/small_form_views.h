#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace pv {
class PvTextArea;
}

namespace pv::documents {

class DocumentFormController;

// The internal note of a document: never printed, never sent to the party.
class InternalNoteField : public QWidget
{
    Q_OBJECT
public:
    InternalNoteField(DocumentFormController &form, int minLines, int maxLines, QWidget *parent = nullptr);
    PvTextArea *area() const { return _area; }

private:
    PvTextArea *_area;
};

// One header cell of the lines table: the label upper case on one line, cut
// with an ellipsis; a fixed width, or the rest of the row without one.
class LinesHeaderCell : public QWidget
{
    Q_OBJECT
public:
    LinesHeaderCell(const QString &label, std::optional<int> width, bool alignRight, QWidget *parent = nullptr);
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    std::optional<int> _width;
    bool _alignRight;
};

// A dashed rule across the available width: 6 px dashes every 10 px.
class DashedRule : public QWidget
{
    Q_OBJECT
public:
    explicit DashedRule(QWidget *parent = nullptr);
    static int dashCount(int width) { return width > 0 ? width / 10 : 0; }
    QSize sizeHint() const override { return QSize(40, 2); }

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace pv::documents
