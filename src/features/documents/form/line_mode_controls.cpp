#include "features/documents/form/line_mode_controls.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "theme/pv_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pv::documents {

LineModeChip::LineModeChip(LinePriceHost &host, LineDraft &line, bool compact, QWidget *parent)
    : QAbstractButton(parent), _host(host), _line(line), _compact(compact)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { _host.toggleLinePriceMode(_line); });
    connect(host.priceModeNotifier(), SIGNAL(priceModeChanged()), this, SLOT(refresh()));
    connect(&line, &LineDraft::changed, this, [this] { refresh(); });
    refresh();
}

void LineModeChip::refresh()
{
    const bool ttc = _host.modeFor(_line) == LinePriceMode::ttc;
    setText(ttc ? QStringLiteral("TTC") : QStringLiteral("HT"));
    setToolTip(ttc ? pv::tr(QStringLiteral("Cette ligne est saisie TVA comprise. Toucher pour passer en HT."))
                   : pv::tr(QStringLiteral("Cette ligne est saisie hors TVA. Toucher pour passer en TVAC.")));
    update();
}

QSize LineModeChip::sizeHint() const
{
    return _compact ? QSize(30, 18) : QSize(38, 24);
}

void LineModeChip::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    const bool own = _line.priceModeOverride.has_value();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(own ? t.accentBorder : t.border);
    p.setBrush(own ? t.accentSoft : (underMouse() ? t.hover : t.surface));
    p.drawRoundedRect(box, style::kChipRadius, style::kChipRadius);
    QFont f = (_compact ? PvText::xxs(own ? t.accentInk : t.textSecondary, 700)
                        : PvText::xs(own ? t.accentInk : t.textSecondary, 700)).font();
    p.setFont(f);
    p.setPen(own ? t.accentInk : t.textSecondary);
    p.drawText(rect(), Qt::AlignCenter, text());
}

PriceModeSwitch::PriceModeSwitch(LinePriceHost &host, bool large, bool longLabels, QWidget *parent)
    : QWidget(parent), _host(host), _large(large), _longLabels(longLabels)
{
    setCursor(Qt::PointingHandCursor);
    connect(host.priceModeNotifier(), SIGNAL(priceModeChanged()), this, SLOT(refresh()));
    refresh();
}

QString PriceModeSwitch::segmentText(int index) const
{
    if (index == 0)
        return _longLabels ? pv::tr(QStringLiteral("HT / HTVA")) : QStringLiteral("HT");
    return _longLabels ? pv::tr(QStringLiteral("TVAC / TTC")) : QStringLiteral("TTC");
}

void PriceModeSwitch::refresh()
{
    setToolTip(_host.priceMode() == LinePriceMode::ttc
                   ? pv::tr(QStringLiteral("Prix saisis et affichés TVA comprise (le HT est recalculé)"))
                   : pv::tr(QStringLiteral("Prix saisis et affichés hors TVA")));
    update();
}

QSize PriceModeSwitch::sizeHint() const
{
    const int segment = (_longLabels ? 86 : 44) + (_large ? 12 : 0);
    return QSize(2 * segment + 6, _large ? 36 : 28);
}

void PriceModeSwitch::paintEvent(QPaintEvent *)
{
    const PvTheme &t = style::theme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(t.border);
    p.setBrush(t.surfaceAlt);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const int selected = _host.priceMode() == LinePriceMode::ttc ? 1 : 0;
    const qreal half = (width() - 6) / 2.0;
    for (int i = 0; i < 2; ++i) {
        const QRectF seg(3 + i * half, 3, half, height() - 6);
        if (i == selected) {
            p.setPen(t.border);
            p.setBrush(t.surface);
            p.drawRoundedRect(seg, 6, 6);
        }
        p.setFont(PvText::xs(t.text, 600).font());
        p.setPen(i == selected ? t.text : t.textMuted);
        p.drawText(seg, Qt::AlignCenter, segmentText(i));
    }
}

void PriceModeSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    // The selected segment too: in the editor that clears every line's override.
    _host.setPriceMode(event->position().x() < width() / 2.0 ? LinePriceMode::ht : LinePriceMode::ttc);
}

} // namespace pv::documents
