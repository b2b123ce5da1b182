#include "features/demo/demo_step_index.h"

#include "core/i18n/pv_i18n.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/paint_utils.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::demo {

namespace {

constexpr int kSheetBelow = 640;

// One step of the list: badge, title and chevron; one button to a reader.
class StepRow : public QAbstractButton
{
public:
    StepRow(const DemoTocEntry &entry, bool current, QWidget *parent)
        : QAbstractButton(parent)
        , _entry(entry)
        , _current(current)
    {
        setObjectName(QStringLiteral("demo-toc-row-%1").arg(entry.index));
        setCursor(Qt::PointingHandCursor);
        setCheckable(true);
        setChecked(current);
        setAccessibleName(DemoStepIndex::rowLabel(entry, current));
        setFixedHeight(52);
    }
    QSize sizeHint() const override { return QSize(320, 52); }

protected:
    void nextCheckState() override {} // the mark follows the tour, not the click
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_current) {
            QColor wash = t.accent;
            wash.setAlphaF(t.isDark ? 0.12f : 0.06f);
            p.fillRect(rect(), wash);
        }
        const QRectF badge(14, (height() - 24) / 2.0, 24, 24);
        if (_entry.seen && !_current) {
            p.setPen(Qt::NoPen);
            p.setBrush(PvFixed::color(PvFixed::emerald500));
            p.drawEllipse(badge);
            pvPaintIcon(p, badge, PvIcons::check, 14, Qt::white);
        } else if (_current) {
            p.setPen(Qt::NoPen);
            p.setBrush(PvFixed::color(PvFixed::deepPurple));
            p.drawEllipse(badge);
            pvDrawText(p, badge, PvText::sans(11, Qt::white, {.weight = 700}), QString::number(_entry.index + 1),
                       Qt::AlignCenter);
        } else {
            p.setPen(QPen(t.border, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
            pvDrawText(p, badge, PvText::sans(11, t.textMuted, {.weight = 600}), QString::number(_entry.index + 1),
                       Qt::AlignCenter);
        }
        const QRectF title(badge.right() + 12, 4, width() - badge.right() - 12 - 34, height() - 8);
        pvDrawText(p, title, PvText::sans(13.5, t.text, {.weight = _current ? 700 : 500}), pv::tr(_entry.title),
                   Qt::AlignLeft | Qt::AlignVCenter, 2);
        pvPaintIcon(p, QRectF(width() - 28, (height() - 14) / 2.0, 14, 14), PvIcons::chevronRight, 11, t.textMuted);
    }

private:
    DemoTocEntry _entry;
    bool _current;
};

// The card of the list, drawn from the theme.
class Panel : public QWidget
{
public:
    explicit Panel(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("demo-toc"));
        setAttribute(Qt::WA_StyledBackground, false);
    }
    bool sheet = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, sheet ? 20 : -0.5);
        card.addRoundedRect(box, 20, 20);
        p.setPen(QPen(t.border, 1));
        p.setBrush(t.surface);
        p.drawPath(card);
        if (sheet) {
            QColor handle = t.textMuted;
            handle.setAlphaF(0.4f);
            p.setPen(Qt::NoPen);
            p.setBrush(handle);
            p.drawRoundedRect(QRectF(width() / 2.0 - 20, 8, 40, 4), 2, 2);
        }
    }
};

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QString DemoStepIndex::rowLabel(const DemoTocEntry &entry, bool current)
{
    QString label = QString::number(entry.index + 1) + QStringLiteral(". ") + pv::tr(entry.title);
    if (entry.seen)
        label += QStringLiteral(", ") + pv::tr(QStringLiteral("Vue"));
    if (current)
        label += QStringLiteral(", ") + pv::tr(QStringLiteral("Étape en cours"));
    return label;
}

DemoStepIndex::DemoStepIndex(const QList<DemoTocGroup> &groups, int current, int total, std::function<void()> onClose,
                             std::function<void(int)> onJump, QWidget *parent)
    : QWidget(parent)
    , _onClose(std::move(onClose))
    , _panel(new Panel(this))
{
    setObjectName(QStringLiteral("demo-toc-barrier"));
    const PvTheme &t = PvTheme::of(this);
    auto *column = new QVBoxLayout(_panel);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel *title = plainLabel(pv::tr(QStringLiteral("Sommaire de la visite")), _panel);
    title->setStyleSheet(QStringLiteral("color:%1;font-size:16px;font-weight:700;").arg(t.text.name()));
    QLabel *count = plainLabel(pv::tr(QStringLiteral("{n} étapes"), {{QStringLiteral("n"), total}}), _panel);
    count->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(t.textMuted.name()));
    titles->addWidget(title);
    titles->addWidget(count);
    header->addLayout(titles, 1);
    std::function<void()> close = _onClose;
    auto *closeButton = new PvIconButton(PvIcons::close, [close] { if (close) close(); },
                                         {.size = 32, .tooltip = QStringLiteral("Fermer")}, _panel);
    closeButton->setObjectName(QStringLiteral("demo-toc-close"));
    header->addWidget(closeButton, 0, Qt::AlignTop);
    column->addLayout(header);

    auto *scroll = new QScrollArea(_panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget;
    _list = list;
    list->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    for (const DemoTocGroup &group : groups) {
        QLabel *label = plainLabel(pv::tr(group.label), list);
        label->setStyleSheet(QStringLiteral("color:%1;font-size:11px;font-weight:700;").arg(t.textMuted.name()));
        rows->addWidget(label);
        auto *box = new QFrame(list);
        box->setObjectName(QStringLiteral("demo-toc-group"));
        box->setStyleSheet(QStringLiteral("#demo-toc-group{border:1px solid %1;border-radius:12px;}").arg(t.border.name()));
        auto *entries = new QVBoxLayout(box);
        entries->setContentsMargins(1, 1, 1, 1);
        entries->setSpacing(0);
        for (int i = 0; i < group.entries.size(); ++i) {
            if (i > 0) {
                auto *divider = new QFrame(box);
                divider->setFixedHeight(1);
                divider->setStyleSheet(QStringLiteral("background:%1;").arg(t.divider.name(QColor::HexArgb)));
                entries->addWidget(divider);
            }
            const DemoTocEntry &entry = group.entries.at(i);
            auto *row = new StepRow(entry, entry.index == current, box);
            const int index = entry.index;
            connect(row, &QAbstractButton::clicked, this, [onJump, index] {
                if (onJump)
                    onJump(index);
            });
            entries->addWidget(row);
        }
        rows->addWidget(box);
        rows->addSpacing(6);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    if (parent)
        setGeometry(parent->rect());
    _placePanel();
}

void DemoStepIndex::_placePanel()
{
    auto *panel = static_cast<Panel *>(_panel);
    panel->sheet = width() < kSheetBelow;
    // Header, margins and the whole list, within the screen's share.
    const int wanted = _list->sizeHint().height() + 110;
    if (panel->sheet) {
        const int h = std::min(wanted, int(height() * 0.78));
        _panel->setGeometry(0, height() - h, width(), h);
        _panel->layout()->setContentsMargins(20, 24, 20, 16);
    } else {
        const int w = std::min(520, width() - 32);
        const int h = std::min(wanted, int(height() * 0.82));
        _panel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }
}

void DemoStepIndex::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placePanel();
}

void DemoStepIndex::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor shade(Qt::black);
    shade.setAlphaF(0.25f);
    p.fillRect(rect(), shade);
}

void DemoStepIndex::mousePressEvent(QMouseEvent *event)
{
    if (!_panel->geometry().contains(event->position().toPoint()) && _onClose)
        _onClose();
    event->accept();
}

} // namespace pv::demo
