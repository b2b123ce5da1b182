#include "features/documents/print/print_progress_card.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

constexpr int kCardWidth = 340;
constexpr PvIconData kPrinter{0xF02F, PvIconData::Font::faSolid};

// A thin bar: the done share, or a moving stripe while the server merges.
class ProgressStripe : public QWidget
{
public:
    explicit ProgressStripe(PrintProgressCard *card) : QWidget(card), _card(card) { setFixedHeight(4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PvTheme &theme = style::theme(this);
        p.setPen(Qt::NoPen);
        p.setBrush(theme.divider);
        p.drawRoundedRect(rect(), 2, 2);
        p.setBrush(theme.accent);
        const auto fraction = _card->fraction();
        const qreal share = fraction ? *fraction : 0.35;
        p.drawRoundedRect(QRectF(0, 0, width() * share, height()), 2, 2);
    }

private:
    PrintProgressCard *_card;
};

} // namespace

PrintProgressCard::PrintProgressCard(QWidget *window, std::function<void()> onCancel)
    : QWidget(window)
{
    setObjectName(QStringLiteral("print-progress-card"));
    setFixedWidth(kCardWidth);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s2, PvSpace::s3);
    row->setSpacing(PvSpace::s3);
    row->addWidget(new PvIcon(kPrinter, 18, style::theme(window).accent, this));
    auto *column = new QVBoxLayout();
    column->setSpacing(PvSpace::s1_5);
    _label = new QLabel(this);
    _label->setTextFormat(Qt::PlainText);
    _bar = new ProgressStripe(this);
    column->addWidget(_label);
    column->addWidget(_bar);
    row->addLayout(column, 1);
    row->addWidget(new PvIconButton(PvIcons::close, std::move(onCancel), {.size = 28, .tooltip = PV_TR_NOOP("Annuler")},
                                    this));
    window->installEventFilter(this);
    show();
    place();
    raise();
}

QString PrintProgressCard::text() const
{
    if (_progress.phase == PrintBatchPhase::preparing)
        return pv::tr(QStringLiteral("Préparation de {done} / {total}"),
                      {{QStringLiteral("done"), _progress.done}, {QStringLiteral("total"), _progress.total}});
    return pv::tr(QString::fromUtf8("Fusion des documents…"));
}

std::optional<qreal> PrintProgressCard::fraction() const
{
    if (_progress.phase != PrintBatchPhase::preparing)
        return std::nullopt;
    return _progress.total > 0 ? qreal(_progress.done) / _progress.total : 0.0;
}

void PrintProgressCard::setProgress(PrintBatchProgress progress)
{
    _progress = progress;
    _label->setText(text());
    _bar->update();
}

void PrintProgressCard::place()
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    const int inset = PvBreakpoint::of(window) == PvBreakpoint::mobile ? 140 : 24;
    const int height = sizeHint().height();
    setGeometry((window->width() - kCardWidth) / 2, window->height() - inset - height, kCardWidth, height);
    raise();
}

bool PrintProgressCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void PrintProgressCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PvTheme &theme = style::theme(this);
    p.setPen(QPen(theme.border, 1));
    p.setBrush(theme.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rLg, PvRadius::rLg);
}

} // namespace pv::documents
