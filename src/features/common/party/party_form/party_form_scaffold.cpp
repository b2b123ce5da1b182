#include "features/common/party/party_form/party_form_scaffold.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/party/party_form/party_form_style.h"
#include "features/common/party/page/two_column.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/views/layout/layout_primitives.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pv::party {

namespace {

const QColor kScaffoldBrand = QColor::fromRgba(0xFF3A0F65);

class ScaffoldPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.border, 1));
        p.setBrush(t.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rXl, PvRadius::rXl);
    }
};

// Holds its content at most `max` wide, centred.
class ScaffoldCentred : public QWidget
{
public:
    ScaffoldCentred(QWidget *content, int max, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(QMargins());
        row->addStretch(0);
        content->setMaximumWidth(max);
        row->addWidget(content, 1);
        row->addStretch(0);
    }
};

} // namespace

AdvancedModePill::AdvancedModePill(bool on, std::function<void(bool)> onToggle, QWidget *parent)
    : QAbstractButton(parent), _on(on)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(pv::tr(QStringLiteral("Mode avancé : affiche les cartes de conformité, Peppol, banque, sécurité…")));
    setAccessibleName(pv::tr(QStringLiteral("Mode avancé")));
    connect(this, &QAbstractButton::clicked, this, [this, onToggle] {
        if (onToggle)
            onToggle(!_on);
    });
}

void AdvancedModePill::setOn(bool on)
{
    _on = on;
    update();
}

QSize AdvancedModePill::sizeHint() const
{
    const QFontMetrics m(PvText::xs(QColor(), 600).font());
    return QSize(m.horizontalAdvance(pv::tr(QStringLiteral("Mode avancé"))) + 16 + 6 + 24, 30);
}

void AdvancedModePill::paintEvent(QPaintEvent *)
{
    const PvTheme &t = PvTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor indigo = QColor::fromRgba(PvFixed::indigo600);
    QColor fill = _on ? indigo : t.surfaceAlt;
    if (_on)
        fill.setAlpha(28);
    QColor border = _on ? indigo : t.border;
    if (_on)
        border.setAlpha(110);
    const QColor ink = _on ? t.ink(indigo) : t.textMuted;
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    pvPaintIcon(p, QRectF(10, 0, 16, height()), _on ? PartyFormIcons::tune : PartyFormIcons::tuneOutline, 15, ink);
    const PvTextStyle style = PvText::xs(ink, 600);
    p.setFont(style.font());
    p.setPen(ink);
    p.drawText(QRectF(32, 0, width() - 40, height()), Qt::AlignVCenter | Qt::AlignLeft, pv::tr(QStringLiteral("Mode avancé")));
}

PartyFormScaffold::PartyFormScaffold(QWidget *header, QList<QWidget *> mainCards, QList<QWidget *> sideCards,
                                     PartyFormScaffoldActions actions, QWidget *parent)
    : QWidget(parent), _actions(std::move(actions))
{
    setAutoFillBackground(true);
    _stack = new QStackedLayout(this);

    // Error state.
    auto *errorPage = new QWidget;
    auto *errorCol = new QVBoxLayout(errorPage);
    errorCol->addStretch(1);
    _errorText = new PvLabel(QString(), [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 0);
    _errorText->setTextFormat(Qt::PlainText);
    _errorText->setWordWrap(true);
    _errorText->setAlignment(Qt::AlignCenter);
    errorCol->addWidget(_errorText);
    auto *errorButtons = new QHBoxLayout;
    errorButtons->addStretch(1);
    errorButtons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Retour")), _actions.onBack,
                                         {.variant = PvButtonVariant::secondary, .icon = PartyFormIcons::back}));
    errorButtons->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Réessayer")), _actions.onRetry,
                                         {.icon = PartyFormIcons::refresh, .color = kScaffoldBrand}));
    errorButtons->addStretch(1);
    errorCol->addLayout(errorButtons);
    errorCol->addStretch(1);
    _stack->addWidget(errorPage);

    // The form.
    auto *content = new QWidget;
    auto *contentCol = new QVBoxLayout(content);
    contentCol->setContentsMargins(QMargins());
    contentCol->setSpacing(0);
    _topBar = new QWidget;
    auto *bar = new QHBoxLayout(_topBar);
    bar->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
    bar->addWidget(new PvIconButton(PartyFormIcons::chevronBack, _actions.onBack,
                                    {.size = 44, .tooltip = PV_TR_NOOP(QStringLiteral("Retour")), .outlined = true, .round = true}));
    _topTitle = new PvLabel(QString(), [](const PvTheme &t) { return PvText::lg(t.text, 700); });
    _topTitle->setTextFormat(Qt::PlainText);
    bar->addWidget(_topTitle, 1);
    _phoneSave = new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")), _actions.onSave,
                              {.size = PvButtonSize::sm, .color = kScaffoldBrand});
    bar->addWidget(_actions.wrapSave ? _actions.wrapSave(_phoneSave) : _phoneSave);
    contentCol->addWidget(_topBar);

    _scroll = new QScrollArea;
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _inner = new QWidget;
    auto *innerCol = new QVBoxLayout(_inner);
    innerCol->setSpacing(PvSpace::s6);

    auto *panel = new ScaffoldPanel;
    auto *panelCol = new QVBoxLayout(panel);
    panelCol->setContentsMargins(PvSpace::s5, PvSpace::s5, PvSpace::s5, PvSpace::s5);
    panelCol->setSpacing(PvSpace::s3);
    auto *headRow = new QHBoxLayout;
    headRow->setSpacing(PvSpace::s2);
    headRow->addWidget(header, 1);
    _desktopActions = new QWidget;
    auto *actionsRow = new QHBoxLayout(_desktopActions);
    actionsRow->setContentsMargins(QMargins());
    actionsRow->setSpacing(PvSpace::s2);
    _desktopPill = new AdvancedModePill(false, _actions.onToggleAdvanced);
    actionsRow->addWidget(_desktopPill);
    if (_actions.onView)
        actionsRow->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Voir la fiche")), _actions.onView,
                                           {.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm,
                                            .icon = PartyFormIcons::openInNew}));
    actionsRow->addWidget(new PvButton(PV_TR_NOOP(QStringLiteral("Retour")), _actions.onBack,
                                       {.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm,
                                        .icon = PartyFormIcons::back}));
    _desktopSave = new PvButton(PV_TR_NOOP(QStringLiteral("Enregistrer")), _actions.onSave,
                                {.size = PvButtonSize::sm, .icon = PartyFormIcons::save, .color = kScaffoldBrand});
    actionsRow->addWidget(_actions.wrapSave ? _actions.wrapSave(_desktopSave) : _desktopSave);
    headRow->addWidget(_desktopActions, 0, Qt::AlignTop);
    panelCol->addLayout(headRow);
    _phoneActions = new QWidget;
    auto *phoneRow = new QHBoxLayout(_phoneActions);
    phoneRow->setContentsMargins(QMargins());
    _phonePill = new AdvancedModePill(false, _actions.onToggleAdvanced);
    phoneRow->addWidget(_phonePill);
    phoneRow->addStretch(1);
    if (_actions.onView) {
        PvLinkOptions link;
        link.icon = PartyFormIcons::openInNew;
        link.onTap = _actions.onView;
        phoneRow->addWidget(new PvLink(pv::tr(QStringLiteral("Voir la fiche")), link));
    }
    panelCol->addWidget(_phoneActions);
    innerCol->addWidget(_actions.wrapHeader ? _actions.wrapHeader(panel) : panel);

    auto *skeletonPanel = new ScaffoldPanel;
    auto *skeletonCol = new QVBoxLayout(skeletonPanel);
    skeletonCol->setContentsMargins(PvSpace::s5, PvSpace::s5, PvSpace::s5, PvSpace::s5);
    skeletonCol->addWidget(PvSkeleton::lines(12, 8));
    _skeleton = skeletonPanel;
    innerCol->addWidget(_skeleton);
    _columns = new TwoColumn(mainCards, sideCards, 1024, 1.0 / 3, 24);
    innerCol->addWidget(_columns);
    innerCol->addStretch(1);
    _scroll->setWidget(new ScaffoldCentred(_inner, kMaxContentWidth));
    contentCol->addWidget(_scroll, 1);
    _stack->addWidget(content);
    applyLayout();
}

bool PartyFormScaffold::errorShown() const { return _stack->currentIndex() == 0; }

PvButton *PartyFormScaffold::saveButton() const { return _phone ? _phoneSave : _desktopSave; }

void PartyFormScaffold::setState(const PartyFormScaffoldState &state)
{
    _state = state;
    _stack->setCurrentIndex(state.error ? 0 : 1);
    _errorText->setText(state.error.value_or(QString()));
    _topTitle->setText(state.title);
    const bool saveOn = !state.loading && state.canSave;
    for (PvButton *save : {_phoneSave, _desktopSave}) {
        save->setOnPressed(saveOn ? _actions.onSave : std::function<void()>());
        save->setLoading(state.saving);
    }
    _desktopPill->setOn(state.advanced);
    _phonePill->setOn(state.advanced);
    _skeleton->setVisible(state.loading);
    _columns->setVisible(!state.loading);
}

void PartyFormScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void PartyFormScaffold::applyLayout()
{
    _phone = width() < kPhoneBelow;
    _topBar->setVisible(_phone);
    _desktopActions->setVisible(!_phone);
    _phoneActions->setVisible(_phone);
    const int top = _phone ? PvSpace::s3 : int(PvShellFrame::top(this, PvSpace::s6));
    const int side = _phone ? PvSpace::s3 : PvSpace::s6;
    _inner->layout()->setContentsMargins(side, top, side, _phone ? PvSpace::s10 : PvSpace::s12);
}

} // namespace pv::party
