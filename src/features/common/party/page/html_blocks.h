#pragma once

// E-mails stored as HTML, reduced to a few plain text blocks (headings,
// paragraphs, list items, rules). Nothing of the HTML is ever rendered.

#include <QList>
#include <QString>
#include <QTextEdit>

namespace pv::party {

struct HtmlBlock
{
    QString kind; // "h", "p", "li" or "hr"
    QString text;
    bool operator==(const HtmlBlock &) const = default;
};

QList<HtmlBlock> htmlToBlocks(const QString &html);

// The blocks as one selectable plain text.
class HtmlBlocksView : public QTextEdit
{
    Q_OBJECT
public:
    explicit HtmlBlocksView(QList<HtmlBlock> blocks, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fill();
    QList<HtmlBlock> _blocks;
};

} // namespace pv::party
