#pragma once

#include "ui/components/icon.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace pv {
struct DocumentSummary;
class PvAnimation;
} // namespace pv

namespace pv::documents {

// What one small badge of a document row shows: a glyph (an icon, the
// Peppol mark or a short text such as "NC") in its colour; the label and
// lines form its tooltip. Built fresh with the row, it holds no state.
struct DocBadgeInfo
{
    enum class Glyph { icon, peppol, text };
    Glyph glyph = Glyph::icon;
    PvIconData icon;
    QString glyphText;
    QColor color;
    QString label;
    QStringList lines;
    std::function<void()> onTap;
    bool pulse = false;
    std::optional<int> count;
};

// The look of a document's Peppol state.
struct PeppolStatusStyle
{
    QColor color;
    QString label;

    // None unless the row is on Peppol in some way (enabled block, Peppol
    // invoice or document id, or sent through Peppol).
    static std::optional<PeppolStatusStyle> ofSummary(const DocumentSummary &row);
    static QString labelOf(const QString &state);
    static QColor colorOf(const QString &state);
};

QString docCreditNoteShort();
DocBadgeInfo docCreditNoteBadge();
// Whether a row of the list of type `listTypeId` is in fact a credit note.
bool docIsCreditNote(const DocumentSummary &row, qint64 listTypeId);
std::optional<DocBadgeInfo> docAccountingBadge(const DocumentSummary &row);
// E-mail, reminders and Peppol, in that order.
QList<DocBadgeInfo> docSendingBadges(const DocumentSummary &row);
// A server timestamp as "dd/MM/yyyy HH:mm" in local time; the raw text when
// it does not read as a date-time.
QString docBadgeWhen(const QString &text);
// The tooltip as plain-text-safe rich text: the label in bold, then each
// non-blank line.
QString docBadgeTooltip(const DocBadgeInfo &info);

// One badge: the glyph in a 16 px box, a counter in the corner from 2 on,
// the tooltip, and a tap when given.
class DocBadge : public QWidget
{
    Q_OBJECT
public:
    explicit DocBadge(DocBadgeInfo info, QWidget *parent = nullptr);
    const DocBadgeInfo &info() const { return _info; }
    // The glyph's opacity now (pulsing badges fade in and out).
    qreal glyphOpacity() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *) override;

private:
    DocBadgeInfo _info;
    PvAnimation *_pulse = nullptr;
};

// Badges of a row in a wrapping line, after an optional leading text.
class DocBadgesRow : public QWidget
{
    Q_OBJECT
public:
    DocBadgesRow(QList<QWidget *> badges, const QString &leading = {}, QWidget *parent = nullptr);
    bool isEmptyRow() const { return _empty; }

private:
    bool _empty = false;
};

} // namespace pv::documents
