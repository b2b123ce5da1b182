#include "ui/error_screen/pv_error_screen.h"
#include "core/process/process_state.h"

#include "core/log.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/icon.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv {

std::function<void()> PvErrorScreen::goHome;
static const ProcessReset goHomeReset("PvErrorScreen::goHome", [] { PvErrorScreen::goHome = nullptr; });

namespace {

// A sad face of the bundled Material icons.
constexpr PvIconData kSadFace{0xE811};

QLabel *plainLabel(const QString &text, const PvTextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    return label;
}

QString buttonSheet()
{
    const qreal radius = PvRadius::rBase;
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                          " padding: 10px 20px; }"
                          "QPushButton:hover { background: %4; }"
                          "QPushButton:pressed { background: %5; }"
                          "QPushButton:disabled { background: %6; color: %7; }")
        .arg(PvFixed::color(PvFixed::indigo600).name(), PvFixed::color(PvFixed::white).name())
        .arg(radius)
        .arg(PvFixed::color(PvFixed::indigo700).name(), PvFixed::color(PvFixed::indigo800).name(),
             PvFixed::color(PvFixed::gray200).name(), PvFixed::color(PvFixed::gray500).name());
}

} // namespace

PvErrorScreen::PvErrorScreen(QWidget *parent)
    : QWidget(parent)
{
    // Its own direction and surface: the failing part may have provided neither.
    setLayoutDirection(Qt::LeftToRight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette surface = palette();
    surface.setColor(QPalette::Window, PvFixed::color(PvFixed::gray50));
    surface.setColor(QPalette::WindowText, PvFixed::color(PvFixed::gray900));
    setPalette(surface);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(QMargins());
    outer->addWidget(scroll);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *centre = new QVBoxLayout(content);
    centre->setContentsMargins(PvSpace::s6, PvSpace::s6, PvSpace::s6, PvSpace::s6);
    centre->addStretch(1);

    _column = new QWidget(content);
    _column->setMaximumWidth(kMaxWidth);
    auto *column = new QVBoxLayout(_column);
    column->setContentsMargins(QMargins());
    column->setSpacing(PvSpace::s3);

    auto *icon = new PvIcon(kSadFace, 56, PvFixed::color(PvFixed::slate400), _column);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(PvSpace::s1);
    // Shown as they stand, without translation: the translation service may
    // be what failed.
    _title = plainLabel(QStringLiteral("Oups, cet écran n'a pas pu s'afficher"),
                        PvText::lg(PvFixed::color(PvFixed::gray900), 700), _column);
    column->addWidget(_title);
    _text = plainLabel(QStringLiteral("Rien n'est perdu. Revenez à l'accueil et réessayez. Si cela se reproduit, "
                                      "écrivez-nous depuis l'assistance."),
                       PvText::sm(PvFixed::color(PvFixed::gray700)), _column);
    column->addWidget(_text);
    column->addSpacing(PvSpace::s2);
    _button = new QPushButton(QStringLiteral("Revenir à l'accueil"), _column);
    _button->setFont(PvText::button(PvFixed::color(PvFixed::white), 14).font());
    _button->setStyleSheet(buttonSheet());
    _button->setCursor(Qt::PointingHandCursor);
    connect(_button, &QPushButton::clicked, this, &PvErrorScreen::_onPressed);
    column->addWidget(_button, 0, Qt::AlignHCenter);

    centre->addWidget(_column, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    scroll->setWidget(content);
    // QScrollArea turns the content's own fill on; the surface is painted
    // here once, whatever palette or style sheet the failing tree carries.
    content->setAutoFillBackground(false);
    _syncButton();
}

void PvErrorScreen::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), PvFixed::color(PvFixed::gray50));
}

void PvErrorScreen::_syncButton()
{
    _button->setEnabled(bool(goHome));
}

void PvErrorScreen::showEvent(QShowEvent *event)
{
    // The action may have been installed since the screen was made.
    _syncButton();
    QWidget::showEvent(event);
}

void PvErrorScreen::_onPressed()
{
    const std::function<void()> action = goHome;
    if (!action)
        return;
    try {
        action();
    } catch (const std::exception &e) {
        log::error(QStringLiteral("error screen home: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        log::error(QStringLiteral("error screen home: unknown error"));
    }
}

QWidget *PvErrorScreen::guard(const std::function<QWidget *(QWidget *)> &builder, QWidget *parent)
{
    try {
        if (QWidget *built = builder ? builder(parent) : nullptr)
            return built;
        log::error(QStringLiteral("screen build: nothing was built"));
    } catch (const std::exception &e) {
        log::error(QStringLiteral("screen build: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        log::error(QStringLiteral("screen build: unknown error"));
    }
    return build(parent);
}

} // namespace pv
