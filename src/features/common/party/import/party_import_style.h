#pragma once

// The look of the party import wizard: the kind's accent and noun, the
// notices, the action badges and the labels of recognised columns.

#include "features/common/party/duplicate_party_guard.h"
#include "features/common/party/party_io.h"
#include "ui/components/icon.h"

#include <QColor>
#include <QWidget>

class QBoxLayout;

namespace pv {
class PvLabel;
}

namespace pv::party {

// Green for customers, orange for suppliers.
QColor importAccent(PartyKind kind);
// "client" or "fournisseur", translated.
QString importNoun(PartyKind kind);
// The size of a file: "512 o", "1.5 Ko", "2.0 Mo".
QString importFileSize(qint64 bytes);
// The label shown beside a recognised column (not translated).
QString importFieldLabel(const QString &field);
// The translated badge label of an action.
QString importActionLabel(ImportAction action);
QWidget *importActionBadge(ImportAction action);

// The icons of the wizard.
PvIconData importIcon(const char *name);

enum class ImportNoticeTone { danger, warning, info };
QColor importNoticeColor(ImportNoticeTone tone);

// A box with an icon and small text in the notice's tone on its light tint.
class ImportNotice : public QWidget
{
    Q_OBJECT
public:
    ImportNotice(ImportNoticeTone tone, const QString &text, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ImportNoticeTone _tone;
    PvLabel *_label;
};

// Paints `widget`'s rounded box: the fill and a one-pixel border.
void importPaintBox(QWidget *widget, const QColor &fill, const QColor &border, qreal radius);

// A row of buttons standing at the right.
QWidget *importFooter(const QList<QWidget *> &buttons);

} // namespace pv::party
