#include "features/documents/review/document_review_drawer.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/links/url_launcher.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/form/bank_payment_card.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/document_form_page.h"
#include "features/documents/review/review_rules.h"
#include "features/documents/review/review_style.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_media.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/full_window_modal.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/modal.h"
#include "ui/components/motion.h"
#include "ui/components/overlay_host.h"
#include "ui/components/tabs.h"
#include "ui/components/toast.h"
#include "ui/navigation/content_navigator.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pv::documents {

using namespace review;
using namespace std::chrono_literals;

namespace {

QCoro::Task<bool> answeredWith(bool value)
{
    co_return value;
}

// The 1-pixel line between the preview and the editor.
class ReviewDivider : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), PvTheme::of(this).border);
    }
};

QWidget *reviewDivider()
{
    auto *line = new ReviewDivider;
    line->setObjectName(QStringLiteral("reviewDivider"));
    return line;
}

} // namespace

DocumentReviewDrawer::DocumentReviewDrawer(Repositories &repos, const DocumentTypeMeta &type, qint64 documentId,
                                           bool quickEdit, bool phoneLayout, QWidget *parent)
    : QWidget(parent), _repos(repos), _type(type), _quickEdit(quickEdit), _phone(phoneLayout)
{
    setObjectName(QStringLiteral("documentReviewDrawer"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    _preview.documentId = documentId;
    _zoom = new PdfZoomState(this);
    _zoom->fit = PdfFitMode::width;
    _miniZoom = new PdfZoomState(this);

    ReviewPreviewActions actions;
    QPointer<DocumentReviewDrawer> self(this);
    actions.saveRotation = [self](bool reread) {
        if (self)
            detach(self->saveRotation(reread), QStringLiteral("review rotation"));
    };
    actions.openFile = [self] {
        if (self && self->_preview.fileUrl)
            detach(UrlLauncher::open(QUrl(*self->_preview.fileUrl)), QStringLiteral("review open file"));
    };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildTitleBar());

    _pane = new ReviewPreviewPane(_preview, _zoom, !_phone, false, actions);
    _pane->setObjectName(QStringLiteral("reviewPreviewPane"));
    _editorColumn = new QWidget;
    _editorBox = new QVBoxLayout(_editorColumn);
    _editorBox->setContentsMargins(0, 0, 0, 0);
    _editorBox->setSpacing(0);

    if (_phone) {
        auto *segments = new QWidget;
        auto *segmentRow = new QHBoxLayout(segments);
        segmentRow->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
        _modeSwitch = new PvTabs({PvTab{PV_TR_NOOP(QStringLiteral("Aperçu")), PvIconData{kIconPdf}},
                                  PvTab{PV_TR_NOOP(QStringLiteral("Mode révision")), PvIconData{kIconEditNote}}},
                                 1, [self](int index) {
                                     if (self)
                                         self->setEditorShown(index == 1);
                                 }, PvTabsOptions{.stretch = true});
        _modeSwitch->setObjectName(QStringLiteral("reviewModeSwitch"));
        segmentRow->addWidget(_modeSwitch);
        outer->addWidget(segments);

        _previewPage = new QWidget;
        auto *previewBox = new QVBoxLayout(_previewPage);
        previewBox->setContentsMargins(0, 0, 0, PvSpace::s3);
        previewBox->addWidget(_pane, 1);
        auto *toEditor = new PvButton(PV_TR_NOOP(QStringLiteral("Passer en mode révision")), [self] {
            if (self)
                self->setEditorShown(true);
        }, PvButtonOptions{.size = PvButtonSize::lg, .icon = PvIconData{kIconEditNote}, .fullWidth = true});
        auto *buttonRow = new QHBoxLayout;
        buttonRow->setContentsMargins(PvSpace::s3, 0, PvSpace::s3, 0);
        buttonRow->addWidget(toEditor);
        previewBox->addLayout(buttonRow);

        // The small preview above the phone editor; a tap shows the full preview.
        auto *mini = new QWidget;
        mini->setFixedHeight(kMiniPreviewHeight);
        auto *miniBox = new QVBoxLayout(mini);
        miniBox->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
        _miniPane = new ReviewPreviewPane(_preview, _miniZoom, false, true, {});
        _miniPane->setAttribute(Qt::WA_TransparentForMouseEvents);
        miniBox->addWidget(_miniPane, 1);
        auto *expand = new PvButton(PV_TR_NOOP(QStringLiteral("Agrandir")), [self] {
            if (self)
                self->setEditorShown(false);
        }, PvButtonOptions{.variant = PvButtonVariant::dark, .size = PvButtonSize::sm, .icon = PvIconData{kIconFitPage}});
        miniBox->addWidget(expand, 0, Qt::AlignRight);
        _editorBox->addWidget(mini);

        auto *stackHost = new QWidget;
        _phoneStack = new QStackedLayout(stackHost);
        _phoneStack->addWidget(_previewPage);
        _phoneStack->addWidget(_editorColumn);
        outer->addWidget(stackHost, 1);
    } else {
        auto *splitHost = new QWidget;
        _split = new QBoxLayout(QBoxLayout::LeftToRight, splitHost);
        _split->setContentsMargins(0, 0, 0, 0);
        _split->setSpacing(0);
        _previewColumn = _pane;
        _divider = reviewDivider();
        _split->addWidget(_previewColumn, 1);
        _split->addWidget(_divider);
        _split->addWidget(_editorColumn);
        outer->addWidget(splitHost, 1);

        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        escape->setContext(Qt::WidgetWithChildrenShortcut);
        connect(escape, &QShortcut::activated, this, [self] {
            if (self)
                detach(self->close(), QStringLiteral("review close"));
        });
        for (const auto &[key, direction] : {std::pair{Qt::Key_Right, 1}, std::pair{Qt::Key_Left, -1}}) {
            for (const auto modifier : {Qt::ControlModifier, Qt::MetaModifier}) {
                auto *move = new QShortcut(QKeySequence(int(modifier) | int(key)), this);
                move->setAutoRepeat(true);
                move->setContext(Qt::WidgetWithChildrenShortcut);
                const int step = direction;
                connect(move, &QShortcut::activated, this, [self, step] {
                    if (self)
                        detach(self->go(step), QStringLiteral("review move"));
                });
            }
        }
    }
    _footer = buildFooter();
    buildEditor();
    _editorBox->addWidget(_footer);
    refresh();
    relayout();
    detach(load(), QStringLiteral("review load"));
}

DocumentReviewDrawer::~DocumentReviewDrawer()
{
    _result.complete(std::nullopt);
}

QWidget *DocumentReviewDrawer::buildTitleBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("reviewTitleBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(PvSpace::s4, PvSpace::s3, PvSpace::s4, PvSpace::s3);
    row->setSpacing(PvSpace::s3);
    QPointer<DocumentReviewDrawer> self(this);
    const auto closer = [self] {
        if (self)
            detach(self->close(), QStringLiteral("review close"));
    };
    if (_phone) {
        row->addWidget(new PvIconButton(PvIconData{kIconClose}, closer,
                                        PvIconButtonOptions{.tooltip = PV_TR_NOOP(QStringLiteral("Fermer"))}));
    } else {
        QLinearGradient gradient(0, 0, kTitleTile, kTitleTile);
        gradient.setColorAt(0, QColor::fromRgba(_quickEdit ? PvFixed::indigo500 : PvFixed::amber500));
        gradient.setColorAt(1, QColor::fromRgba(_quickEdit ? PvFixed::violet500 : PvFixed::amber600));
        row->addWidget(new PvIconBox(PvIconData{_quickEdit ? kIconEdit : kIconWarning}, kTitleTile,
                                     PvIconBoxOptions{.gradient = gradient, .tint = onTeal()}));
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(PvSpace::s0_5);
    _title = new PvLabel(QString(), [](const PvTheme &t) { return PvText::base(t.text, 700); });
    _title->setObjectName(QStringLiteral("reviewTitle"));
    _subtitle = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textMuted); }, _phone ? 4 : 2);
    _subtitle->setWordWrap(true);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    _badgeSlot = new QWidget;
    auto *badgeBox = new QHBoxLayout(_badgeSlot);
    badgeBox->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_badgeSlot);
    if (!_phone && !_quickEdit) {
        _nav = new QWidget;
        _nav->setObjectName(QStringLiteral("reviewNav"));
        _nav->setToolTip(pv::tr(QStringLiteral("Navigation entre les documents à revoir (toute la boutique) · ⌘← / ⌘→")));
        auto *navRow = new QHBoxLayout(_nav);
        navRow->setContentsMargins(0, 0, 0, 0);
        navRow->setSpacing(PvSpace::s1);
        _prev = new PvIconButton(PvIconData{kIconPrev}, [self] {
            if (self)
                detach(self->go(-1), QStringLiteral("review previous"));
        }, PvIconButtonOptions{.size = 32, .tooltip = PV_TR_NOOP(QStringLiteral("Document à revoir précédent")),
                               .outlined = true});
        _prev->setObjectName(QStringLiteral("reviewPrev"));
        _queueLabel = new PvLabel(QString(), [](const PvTheme &t) { return PvText::xs(t.textSecondary, 600); });
        _queueLabel->setObjectName(QStringLiteral("reviewQueueLabel"));
        _next = new PvIconButton(PvIconData{kIconNext}, [self] {
            if (self)
                detach(self->go(1), QStringLiteral("review next"));
        }, PvIconButtonOptions{.size = 32, .tooltip = PV_TR_NOOP(QStringLiteral("Document à revoir suivant")),
                               .outlined = true});
        _next->setObjectName(QStringLiteral("reviewNext"));
        navRow->addWidget(_prev);
        navRow->addWidget(_queueLabel);
        navRow->addWidget(_next);
        row->addWidget(_nav);
    }
    if (!_phone) {
        auto *closeButton = new PvIconButton(PvIconData{kIconClose}, closer,
                                             PvIconButtonOptions{.tooltip = PV_TR_NOOP(QStringLiteral("Fermer (Échap)"))});
        closeButton->setObjectName(QStringLiteral("reviewClose"));
        row->addWidget(closeButton);
    }
    return bar;
}

QWidget *DocumentReviewDrawer::buildFooter()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("reviewFooter"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(PvSpace::s4, PvSpace::s2, PvSpace::s4, PvSpace::s3);
    row->setSpacing(PvSpace::s2);
    row->addStretch(1);
    QPointer<DocumentReviewDrawer> self(this);
    _validateButton = new PvButton(PV_TR_NOOP(QStringLiteral("Valider")), [self] {
        if (self)
            detach(self->validate(false), QStringLiteral("review validate"));
    }, PvButtonOptions{.variant = PvButtonVariant::secondary, .icon = PvIconData{kIconCheck}});
    _validateButton->setObjectName(QStringLiteral("reviewValidate"));
    row->addWidget(_validateButton);
    if (!_phone) {
        _validateNextButton = new PvButton(PV_TR_NOOP(QStringLiteral("Valider et suivant")), [self] {
            if (self)
                detach(self->validate(true), QStringLiteral("review validate next"));
        }, PvButtonOptions{.icon = PvIconData{kIconNext}});
        _validateNextButton->setObjectName(QStringLiteral("reviewValidateNext"));
        row->addWidget(_validateNextButton);
    }
    bar->setVisible(!_quickEdit);
    return bar;
}

// A fresh editor for the document shown, with the bank card of its payments.
void DocumentReviewDrawer::buildEditor()
{
    if (_form) {
        _form->hide();
        _form->deleteLater();
    }
    if (_bank) {
        _bank->hide();
        _bank->deleteLater();
    }
    QPointer<DocumentReviewDrawer> self(this);
    DocumentFormPageOptions options;
    options.id = _preview.documentId;
    options.embedded = true;
    options.beforeSave = [self]() -> QCoro::Task<bool> {
        if (!self)
            return answeredWith(false);
        return self->saveRotation(false);
    };
    auto *form = new DocumentFormPage(_type, _repos, std::move(options));
    form->setObjectName(QStringLiteral("reviewEditor"));
    _form = form;
    const int at = _editorBox->indexOf(_footer);
    _editorBox->insertWidget(at < 0 ? _editorBox->count() : at, form, 1);
    auto *bank = new BankPaymentCard(_repos, _preview.documentId, _type, [self] {
        if (self)
            self->onSaved(false, false);
    });
    bank->setObjectName(QStringLiteral("reviewBankCard"));
    _bank = bank;
    auto *bankScroll = new QScrollArea;
    bankScroll->setFrameShape(QFrame::NoFrame);
    bankScroll->setWidgetResizable(true);
    bankScroll->setWidget(bank);
    bankScroll->setMaximumHeight(_phone ? kPhoneBankHeight : kBankHeight);
    connect(bank, &QObject::destroyed, bankScroll, &QObject::deleteLater);
    _editorBox->insertWidget(_editorBox->indexOf(form) + 1, bankScroll);
    _editorWasSaving = false;
    watchEditor();
}

// A save the editor ran by itself (its button, Ctrl+S) reaches the drawer as a
// plain save once the server took it.
void DocumentReviewDrawer::watchEditor()
{
    QPointer<DocumentReviewDrawer> self(this);
    QPointer<DocumentFormPage> form = _form;
    connect(&form->controller(), &DocumentFormController::changed, this, [self, form] {
        if (!self || !form || self->_form != form)
            return;
        const bool saving = form->controller().saving;
        if (self->_editorWasSaving && !saving && !form->statusError() && !self->_validating)
            self->onSaved(false, false);
        self->_editorWasSaving = saving;
    });
}
void DocumentReviewDrawer::setEditorShown(bool shown)
{
    _editorShown = shown;
    refresh();
}

QString DocumentReviewDrawer::title() const { return reviewDrawerTitle(_quickEdit, _docNumber); }

QString DocumentReviewDrawer::subtitle() const
{
    return reviewDrawerSubtitle(_quickEdit, _customerParty, _sourceLabel);
}

QString DocumentReviewDrawer::badgeText() const
{
    return reviewBadgeText(_awaitingReview, asInt(field(_queue, "remaining")));
}

void DocumentReviewDrawer::refresh()
{
    _title->setText(title());
    _subtitle->setText(subtitle());
    const QString badge = badgeText();
    if (badge != _badgeShown) {
        _badgeShown = badge;
        for (QWidget *old : _badgeSlot->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            old->deleteLater();
        auto *chip = new PvBadge(badge, PvBadgeOptions{
                                            .variant = _awaitingReview ? PvBadgeVariant::warning : PvBadgeVariant::success,
                                            .icon = PvIconData{_awaitingReview ? kIconWarning : kIconCheck}});
        chip->setObjectName(QStringLiteral("reviewBadge"));
        _badgeSlot->layout()->addWidget(chip);
    }
    if (_nav) {
        const qint64 remaining = asInt(field(_queue, "remaining"));
        const QString label = reviewQueueLabel(asIntOrNull(field(_queue, "position")), remaining);
        _queueLabel->setText(label);
        _queueLabel->setVisible(!label.isEmpty());
        _prev->setEnabled(reviewNeighbor(_queue, -1, _preview.documentId).has_value());
        _next->setEnabled(reviewNeighbor(_queue, 1, _preview.documentId).has_value());
    }
    for (PvButton *b : {_validateButton, _validateNextButton})
        if (b)
            b->setEnabled(!_validating && !_preview.loading);
    if (_phoneStack) {
        _phoneStack->setCurrentWidget(_editorShown ? _editorColumn : _previewPage);
        _modeSwitch->setSelected(_editorShown ? 1 : 0);
    }
    _pane->refresh();
    if (_miniPane)
        _miniPane->refresh();
}

void DocumentReviewDrawer::relayout()
{
    if (!_split)
        return;
    const int w = width();
    const bool side = w >= kReviewSideBySideMin;
    _split->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (side) {
        _editorColumn->setFixedWidth(reviewEditorWidth(w));
        _editorColumn->setMaximumHeight(QWIDGETSIZE_MAX);
        _editorColumn->setMinimumHeight(0);
        _previewColumn->setMinimumHeight(0);
        _previewColumn->setMaximumHeight(QWIDGETSIZE_MAX);
        _divider->setFixedSize(1, QWIDGETSIZE_MAX);
        _divider->setMinimumHeight(0);
    } else {
        _editorColumn->setMinimumWidth(0);
        _editorColumn->setMaximumWidth(QWIDGETSIZE_MAX);
        _previewColumn->setFixedHeight(std::max(0, int(height() * 0.4)));
        _divider->setFixedHeight(1);
        _divider->setMinimumWidth(0);
        _divider->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void DocumentReviewDrawer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void DocumentReviewDrawer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

} // namespace pv::documents
