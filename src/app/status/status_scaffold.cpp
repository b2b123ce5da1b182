#include "app/status/status_scaffold.h"

#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace pv {

namespace {

// The status screens are dark whatever the theme.
const PvTheme &ink()
{
    return PvTheme::dark();
}

// A gear of `teeth` teeth filling a square of side `side`, with a hole.
QPainterPath gearPath(qreal side, int teeth)
{
    const qreal outer = side / 2;
    const qreal inner = outer * 0.78;
    const qreal pitch = 2 * M_PI / teeth;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    QPolygonF outline;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = i * pitch;
        for (auto [angle, radius] : {std::pair{a - 0.5 * pitch, inner}, {a - 0.22 * pitch, inner},
                                     {a - 0.16 * pitch, outer}, {a + 0.16 * pitch, outer},
                                     {a + 0.22 * pitch, inner}})
            outline << QPointF(outer + radius * qCos(angle), outer + radius * qSin(angle));
    }
    path.addPolygon(outline);
    path.closeSubpath();
    path.addEllipse(QPointF(outer, outer), side * 0.16, side * 0.16);
    return path;
}

// The screen's mark: two gears for a maintenance, an upward arrow for an update.
class StatusArt : public QWidget
{
public:
    StatusArt(StatusScaffold::Art art, QWidget *parent)
        : QWidget(parent)
        , _art(art)
    {
        setFixedSize(art == StatusScaffold::Art::tools ? QSize(200, 180) : QSize(170, 170));
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PvTheme &t = ink();
        if (_art == StatusScaffold::Art::tools) {
            QColor big = t.accent;
            big.setAlphaF(0.85);
            QColor small = t.accentSoft;
            small.setAlphaF(0.85);
            p.save();
            p.translate(8, 6);
            p.fillPath(gearPath(92, 10), big);
            p.restore();
            p.save();
            p.translate(width() - 14 - 62, height() - 8 - 62);
            p.fillPath(gearPath(62, 8), small);
            p.restore();
            QPainterPath tile;
            tile.addRoundedRect(QRectF(width() / 2.0 - 38, height() / 2.0 - 38, 76, 76), 20, 20);
            p.fillPath(tile, t.surface);
            p.setPen(QPen(t.accent, 6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(width() / 2.0 - 14, height() / 2.0 + 14), QPointF(width() / 2.0 + 14, height() / 2.0 - 14));
            return;
        }
        const QPointF c(width() / 2.0, height() / 2.0);
        QRadialGradient halo(c, 78);
        QColor glow = t.accent;
        glow.setAlphaF(0.45);
        halo.setColorAt(0, glow);
        glow.setAlphaF(0);
        halo.setColorAt(1, glow);
        p.setBrush(halo);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 78, 78);
        QLinearGradient fill(c - QPointF(52, 52), c + QPointF(52, 52));
        fill.setColorAt(0, t.accent);
        fill.setColorAt(1, t.accentSoft);
        p.setBrush(fill);
        p.drawEllipse(c, 52, 52);
        p.setPen(QPen(t.text, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(c + QPointF(0, 20), c + QPointF(0, -18));
        p.drawPolyline(QPolygonF({c + QPointF(-16, -2), c + QPointF(0, -20), c + QPointF(16, -2)}));
    }

private:
    StatusScaffold::Art _art;
};

// A rounded pill of white text on a faint card.
class InfoPill : public QWidget
{
public:
    InfoPill(const QString &text, QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6, 12, 6);
        auto *label = new PvLabel(text, [](const PvTheme &) { return PvText::s13(ink().text); }, 1, this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("pv-status-pill"));
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor card = ink().text;
        card.setAlphaF(0.07);
        QColor edge = ink().text;
        edge.setAlphaF(0.12);
        p.setPen(edge);
        p.setBrush(card);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
    }
};

} // namespace

StatusScaffold::StatusScaffold(Art art, QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch(1);
    auto *column = new QWidget(this);
    column->setMaximumWidth(440);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *artWidget = new StatusArt(art, column);
    layout->addWidget(artWidget, 0, Qt::AlignHCenter);
    layout->addSpacing(28);
    _title = new PvLabel(QString(), [](const PvTheme &) { return PvText::sans(26, ink().text).withWeight(700); }, 3, column);
    _title->setTextFormat(Qt::PlainText);
    _title->setAlignment(Qt::AlignHCenter);
    _title->setWordWrap(true);
    _title->setAccessibleDescription(QStringLiteral("heading"));
    layout->addWidget(_title);
    layout->addSpacing(12);
    _message = new PvLabel(QString(), [](const PvTheme &) {
        QColor muted = ink().text;
        muted.setAlphaF(0.62);
        return PvText::sans(15, muted);
    }, 6, column);
    _message->setTextFormat(Qt::PlainText);
    _message->setAlignment(Qt::AlignHCenter);
    _message->setWordWrap(true);
    layout->addWidget(_message);
    _pillRow = new QWidget(column);
    auto *pills = new QHBoxLayout(_pillRow);
    pills->setContentsMargins(0, 18, 0, 0);
    pills->setSpacing(8);
    layout->addWidget(_pillRow, 0, Qt::AlignHCenter);
    _pillRow->hide();
    layout->addSpacing(30);
    _primary = new PvButton(QString(), {}, PvButtonOptions{.variant = PvButtonVariant::secondary,
                                                          .size = PvButtonSize::lg,
                                                          .fullWidth = true},
                            column);
    _primary->setObjectName(QStringLiteral("pv-status-primary"));
    layout->addWidget(_primary);
    auto *extras = new QWidget(column);
    _extras = new QVBoxLayout(extras);
    _extras->setContentsMargins(0, 16, 0, 0);
    _extras->setSpacing(14);
    layout->addWidget(extras);
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    artWidget->setAccessibleName(_title->text());
}

void StatusScaffold::setTitle(const QString &text)
{
    _title->setText(text);
    if (auto *art = findChild<StatusArt *>())
        art->setAccessibleName(text);
}

void StatusScaffold::setMessage(const QString &text)
{
    _message->setText(text);
}

void StatusScaffold::setPills(const QStringList &texts)
{
    if (pills() == texts)
        return;
    for (QWidget *old : _pillRow->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete old;
    for (const QString &text : texts)
        _pillRow->layout()->addWidget(new InfoPill(text, _pillRow));
    _pillRow->setVisible(!texts.isEmpty());
}

QStringList StatusScaffold::pills() const
{
    QStringList out;
    for (QLabel *label : _pillRow->findChildren<QLabel *>(QStringLiteral("pv-status-pill")))
        out << label->text();
    return out;
}

void StatusScaffold::setPrimary(const QString &frenchLabel, std::function<void()> action, bool busy)
{
    _primary->setLabel(frenchLabel);
    _primary->setLoading(busy);
    _primary->setOnPressed(std::move(action));
}

void StatusScaffold::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const PvTheme &t = ink();
    QLinearGradient backdrop(rect().topLeft(), rect().bottomRight());
    backdrop.setColorAt(0, t.background);
    backdrop.setColorAt(1, t.surfaceAlt);
    p.fillRect(rect(), backdrop);
}

void StatusScaffold::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (_enter)
            _enter();
        return;
    }
    // Nothing typed here reaches the pages beneath.
    event->accept();
}

void StatusScaffold::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

bool StatusScaffold::focusNextPrevChild(bool next)
{
    // Tab cycles inside the screen, never out to the pages beneath.
    QList<QWidget *> chain;
    chain << this;
    for (QWidget *child : findChildren<QWidget *>())
        if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
            chain << child;
    const int at = chain.indexOf(QApplication::focusWidget());
    const int to = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace pv
