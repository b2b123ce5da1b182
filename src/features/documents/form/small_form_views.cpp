#include "features/documents/form/small_form_views.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "theme/pv_text.h"
#include "ui/components/icon.h"
#include "ui/components/text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pv::documents {

InternalNoteField::InternalNoteField(DocumentFormController &form, int minLines, int maxLines, QWidget *parent)
    : QWidget(parent)
{
    const PvTheme &t = style::theme(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(4);
    head->addWidget(plainLabel(pv::tr(QStringLiteral("Note interne")), PvText::label(t.text)));
    head->addStretch();
    head->addWidget(new PvIcon(PvIconData{0xF023, PvIconData::Font::faSolid}, 10, t.textMuted));
    head->addWidget(plainLabel(pv::tr(QStringLiteral("Jamais imprimée")), PvText::xs(t.textMuted)));
    layout->addLayout(head);

    PvTextAreaOptions options;
    options.hint = PV_TR_NOOP(QStringLiteral("Rappel pour votre équipe, référence de dossier..."));
    options.helper = PV_TR_NOOP(
        QStringLiteral("Visible uniquement par votre équipe : n'apparaît ni sur le PDF ni dans les envois."));
    options.minLines = minLines;
    options.maxLines = maxLines;
    options.initialValue = form.internalNote.text();
    QPointer<DocumentFormController> owner(&form);
    options.onChanged = [owner](const QString &text) {
        if (!owner || owner->disposed)
            return;
        owner->internalNote.setText(text);
        owner->touch();
    };
    _area = new PvTextArea(options, this);
    layout->addWidget(_area);
    // A restore or a reload writes the note: the field shows it.
    connect(&form.internalNote, &FormTextField::changed, this, [this, owner] {
        if (owner && _area->text() != owner->internalNote.text())
            _area->setText(owner->internalNote.text());
    });
}

LinesHeaderCell::LinesHeaderCell(const QString &label, std::optional<int> width, bool alignRight, QWidget *parent)
    : QWidget(parent), _label(label), _width(width), _alignRight(alignRight)
{
    const PvTextStyle text = PvText::upper(style::theme(this).textMuted, 10, 0.05, 700);
    setFont(text.font());
    if (_width)
        setFixedWidth(*_width);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(_label);
}

QString LinesHeaderCell::shownText() const
{
    return fontMetrics().elidedText(_label.toUpper(), Qt::ElideRight, width());
}

QSize LinesHeaderCell::sizeHint() const
{
    return QSize(_width.value_or(fontMetrics().horizontalAdvance(_label.toUpper())), fontMetrics().height() + 4);
}

QSize LinesHeaderCell::minimumSizeHint() const
{
    return QSize(_width.value_or(0), fontMetrics().height() + 4);
}

void LinesHeaderCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(style::theme(this).textMuted);
    p.drawText(rect(), Qt::AlignVCenter | (_alignRight ? Qt::AlignRight : Qt::AlignLeft), shownText());
}

DashedRule::DashedRule(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(2);
}

void DashedRule::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = style::theme(this).borderStrong;
    const qreal y = (height() - 1.5) / 2;
    for (int i = 0; i < dashCount(width()); ++i)
        p.fillRect(QRectF(i * 10.0, y, 6.0, 1.5), ink);
}

} // namespace pv::documents
