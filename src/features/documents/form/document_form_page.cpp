#include "features/documents/form/document_form_page.h"

#include "core/api/api_exception.h"
#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/documents_style.h"
#include "data/models/documents/document_detail.h"
#include "data/models/tags/tag.h"
#include "data/repositories/tag_selection.h"
#include "data/repositories/tags_repository.h"
#include "features/common/demo/demo_handle_registry.h"
#include "features/common/demo/demo_target_registry.h"
#include "features/common/tags/tag_controls.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/form/document_draft_store.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/document_form_demo_handle.h"
#include "features/documents/form/form_field_blocks.h"
#include "features/documents/form/document_live_preview_pane.h"
#include "features/documents/form/editor_layout.h"
#include "features/documents/form/general_info_card.h"
#include "features/documents/form/lines_card.h"
#include "features/documents/form/mobile_document_form.h"
#include "features/documents/form/party_modal.h"
#include "features/documents/form/summary_card.h"
#include "features/documents/form/template_apply.h"
#include "theme/pv_breakpoint.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/popover.h"
#include "ui/components/toast.h"
#include "ui/navigation/document_form_shell.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>

#include <memory>

namespace pv::documents {

namespace {

constexpr int kCompactHeaderBelow = 640;

// A framed block of the main column.
QWidget *framed(QWidget *child, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("editorCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    const PvTheme &t = style::theme(parent);
    card->setStyleSheet(QStringLiteral("#editorCard{background:%1;border:1px solid %2;border-radius:%3px;}")
                            .arg(t.surface.name(), t.border.name())
                            .arg(style::kCardRadius));
    auto *box = new QVBoxLayout(card);
    box->setContentsMargins(style::kCardPadding, style::kCardPadding, style::kCardPadding, style::kCardPadding);
    box->addWidget(child);
    return card;
}

// The validation toast's text: at most three distinct messages, then how many more.
QString issuesText(const QList<FormIssue> &issues)
{
    QStringList shown;
    for (int i = 0; i < issues.size() && i < 3; ++i)
        if (!shown.contains(issues.at(i).message))
            shown << issues.at(i).message;
    QString text = shown.join(QLatin1Char('\n'));
    if (issues.size() > 3)
        text = pv::tr(QStringLiteral("{shown}\n… et {issues} autre(s)"),
                      {{QStringLiteral("shown"), text}, {QStringLiteral("issues"), QString::number(issues.size() - 3)}});
    return text;
}

} // namespace

// The strip between the form and the preview; dragging it shares the width.
class EditorSplitHandle : public QWidget
{
public:
    explicit EditorSplitHandle(QWidget *parent) : QWidget(parent)
    {
        setFixedWidth(10);
        setCursor(Qt::SplitHCursor);
        setAttribute(Qt::WA_Hover, true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool active = underMouse();
        const PvTheme &t = style::theme(this);
        const int h = active ? 56 : 36;
        p.setPen(Qt::NoPen);
        p.setBrush(active ? t.accent : t.border);
        p.drawRoundedRect(QRectF(3, (height() - h) / 2.0, 4, h), 2, 2);
    }
};

DocumentFormPage::DocumentFormPage(const DocumentTypeMeta &type, Repositories &repos, DocumentFormPageOptions options,
                                   QWidget *parent)
    : QWidget(parent)
    , _type(type)
    , _repos(repos)
    , _options(std::move(options))
    , _c(std::make_unique<DocumentFormController>(type, _options.id, _options.duplicateFromId))
{
    setObjectName(QStringLiteral("documentFormPage"));
    _tags = new TagSelection(this);
    _demoHandle = new DocumentFormDemoHandle(this);
    {
        QPointer<DocumentFormPage> self(this);
        _demoHandle->controller = [self]() -> DocumentFormController * { return self ? self->_c.get() : nullptr; };
        _demoHandle->save = [self]() -> QCoro::Task<std::optional<qint64>> {
            if (!self)
                return []() -> QCoro::Task<std::optional<qint64>> { co_return std::nullopt; }();
            return self->save();
        };
        _demoHandle->lastErrorCode = [self] { return self ? self->_lastErrorCode : QString(); };
        _demoHandle->lastErrorMessage = [self] { return self ? self->_lastErrorMessage : QString(); };
    }
    // A guided tour fills and saves the open editor through this handle.
    demo::DemoHandleRegistry::registerHandle(QString::fromLatin1(DocumentFormDemoHandle::kName), _demoHandle);
    build();
    auto *saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveKey, &QShortcut::activated, this, [this] { detach(save(), QStringLiteral("document save")); });
    auto *previewKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    previewKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(previewKey, &QShortcut::activated, this, &DocumentFormPage::togglePreview);
    connect(_c.get(), &DocumentFormController::changed, this, &DocumentFormPage::refresh);

    // Only a full page folds the sidebar away; an embedded editor leaves it.
    if (!_options.embedded && DocumentFormShell::installed()) {
        DocumentFormShell::instance().begin();
        _shellTold = true;
    }
    _ratio = DocumentDraftStore::previewRatio();
    if (DocumentDraftStore::previewOpen())
        _preview = true; // checked against the width at each layout
    detach(load(), QStringLiteral("document form load"));
}

DocumentFormPage::~DocumentFormPage()
{
    demo::DemoHandleRegistry::unregisterHandle(QString::fromLatin1(DocumentFormDemoHandle::kName), _demoHandle);
    if (_shellTold && DocumentFormShell::installed()) {
        DocumentFormShell::instance().setPreview(false);
        DocumentFormShell::instance().end();
    }
    _c->dispose();
}

QCoro::Task<void> DocumentFormPage::load()
{
    QPointer<DocumentFormPage> self(this);
    DocumentFormController *c = _c.get();
    try {
        co_await c->load(&_repos);
    } catch (const std::exception &) {
        // The controller keeps its load error; the page shows it.
    }
    if (!self)
        co_return;
    if (_options.id && !c->loadError) {
        co_await _tags->loadFrom(this, TaggableType::document, _options.id);
        if (!self)
            co_return;
    }
    refresh();
    relayout();
}

void DocumentFormPage::build()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    _formBox = new QWidget(this);
    auto *formColumn = new QVBoxLayout(_formBox);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(0);

    // Header: title, back, preview toggle, save.
    auto *header = new QWidget(_formBox);
    auto *bar = new QHBoxLayout(header);
    bar->setContentsMargins(24, 16, 24, 12);
    bar->setSpacing(8);
    const QString title = _options.id ? _type.editTitle() : _type.createTitle();
    _title = new PvLabel(title, [](const PvTheme &t) { return PvText::xl(t.text); }, 1, header);
    bar->addWidget(_title, 1);
    QPointer<DocumentFormPage> self(this);
    _modeSwitch = new FormModeSwitch(_c->advancedMode, [self](bool on) {
        if (self)
            self->_c->setAdvancedMode(on);
    }, header);
    bar->addWidget(_modeSwitch);
    // A compact header moves the form mode into "Plus d'actions".
    auto moreAnchor = std::make_shared<QPointer<PvIconButton>>();
    _moreActions = new PvIconButton(PvIconData{0xF141, PvIconData::Font::faSolid}, [self, moreAnchor] {
        if (!self || !*moreAnchor)
            return;
        QPointer<DocumentFormController> owner(self->_c.get());
        PvMenuEntries entries;
        entries.push_back(PvMenuSection{PV_TR_NOOP(QStringLiteral("Formulaire"))});
        for (const bool advanced : {false, true}) {
            PvMenuItem item;
            item.label = advanced ? PV_TR_NOOP(QStringLiteral("Mode avancé")) : PV_TR_NOOP(QStringLiteral("Mode simple"));
            item.selected = self->_c->advancedMode == advanced;
            item.onTap = [owner, advanced] {
                if (owner)
                    owner->setAdvancedMode(advanced);
            };
            entries.push_back(item);
        }
        (void)PvDropdownMenu::show(*moreAnchor, std::move(entries), PvDropdownOptions{.width = 250});
    }, PvIconButtonOptions{.size = 32, .iconSize = 18, .tooltip = PV_TR_NOOP(QStringLiteral("Plus d'actions"))}, header);
    *moreAnchor = _moreActions;
    _moreActions->setObjectName(QStringLiteral("moreActionsButton"));
    bar->addWidget(_moreActions);
    PvButtonOptions back;
    back.variant = PvButtonVariant::secondary;
    back.size = PvButtonSize::sm;
    back.icon = PvIconData{0xF060, PvIconData::Font::faSolid};
    back.tooltip = QStringLiteral("Retour à la liste");
    bar->addWidget(new PvButton(QStringLiteral("Retour"), [self] {
        if (self && self->_options.go)
            self->_options.go(self->_type.listPath());
    }, back, header));
    PvButtonOptions eye;
    eye.variant = PvButtonVariant::secondary;
    eye.size = PvButtonSize::sm;
    eye.icon = PvIconData{0xF06E, PvIconData::Font::faSolid};
    eye.tooltip = QStringLiteral("Aperçu en direct à côté du formulaire (⌘P / Ctrl+P)");
    _previewButton = new PvButton(QStringLiteral("Aperçu"), [self] {
        if (self)
            self->togglePreview();
    }, eye, header);
    bar->addWidget(_previewButton);
    PvButtonOptions floppy;
    floppy.size = PvButtonSize::sm;
    floppy.icon = PvIconData{0xF0C7, PvIconData::Font::faSolid};
    floppy.tooltip = QStringLiteral("⌘S / Ctrl+S");
    _saveButton = new PvButton(QStringLiteral("Enregistrer"), [self] {
        if (self)
            detach(self->save(), QStringLiteral("document save"));
    }, floppy, header);
    _saveButton->setObjectName(QStringLiteral("saveButton"));
    bar->addWidget(_saveButton);
    PvButtonOptions lockLook;
    lockLook.size = PvButtonSize::sm;
    lockLook.icon = PvIconData{0xF023, PvIconData::Font::faSolid};
    _lockedButton = new PvButton(QStringLiteral("Modification verrouillée"), nullptr, lockLook, header);
    _lockedButton->hide();
    bar->addWidget(_lockedButton);
    formColumn->addWidget(header);
    _headerBar = header;

    _loadState = new QLabel(_formBox);
    _loadState->setTextFormat(Qt::PlainText);
    _loadState->setAlignment(Qt::AlignCenter);
    _loadState->setWordWrap(true);
    formColumn->addWidget(_loadState);

    _scroll = new QScrollArea(_formBox);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _columns = new QWidget;
    _columnsBox = new QBoxLayout(QBoxLayout::TopToBottom, _columns);
    _columnsBox->setContentsMargins(24, 8, 24, 96);
    _columnsBox->setSpacing(24);
    _mainColumn = new QWidget(_columns);
    auto *main = new QVBoxLayout(_mainColumn);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(24);
    _lockHost = new QWidget(_mainColumn);
    new QVBoxLayout(_lockHost);
    _lockHost->layout()->setContentsMargins(0, 0, 0, 0);
    _lockHost->hide();
    main->addWidget(_lockHost);
    _banners = new FormLambdaBlock(
        *_c,
        [self]() -> QString {
            if (!self)
                return {};
            QStringList key{QString::number(self->_c->draftRestored),
                            self->_c->partyId ? QString::number(*self->_c->partyId) : QString()};
            for (const PartySuggestion &s : self->_c->partySuggestions)
                key << QString::number(s.id);
            return key.join(QLatin1Char('|'));
        },
        [self](QWidget *host) -> QWidget * { return self ? self->buildBanners(host) : nullptr; }, _mainColumn);
    main->addWidget(_banners);
    _general = new GeneralInfoCard(*_c, _mainColumn);
    connectPartyActions(_general);
    main->addWidget(framed(_general, _mainColumn));
    _lines = new LinesCard(*_c, [self] {
        if (self)
            detach(self->save(), QStringLiteral("document save"));
    }, _mainColumn);
    main->addWidget(framed(_lines, _mainColumn));
    _notes = new NotesCard(*_c, _mainColumn);
    main->addWidget(framed(_notes, _mainColumn));
    auto *tagsBox = new QWidget(_mainColumn);
    auto *tagsColumn = new QVBoxLayout(tagsBox);
    tagsColumn->setContentsMargins(0, 0, 0, 0);
    tagsColumn->setSpacing(12);
    tagsColumn->addWidget(PvLabel::translated(PV_TR_NOOP(QStringLiteral("Tags")),
                                              [](const PvTheme &t) { return PvText::base(t.text, 600); }, 1, tagsBox));
    tagsColumn->addWidget(new tags::TagPicker(*_repos.tags, _tags, PV_TR_NOOP(QStringLiteral("Tags du document")),
                                              PV_TR_NOOP(QStringLiteral("Retrouvez ce document par ses tags dans la "
                                                                        "liste et la recherche globale.")),
                                              false, tagsBox));
    tagsBox->setObjectName(QStringLiteral("tagsCard"));
    main->addWidget(framed(tagsBox, _mainColumn));
    main->addStretch(1);
    _columnsBox->addWidget(_mainColumn, 1);
    _summaryColumn = new QWidget(_columns);
    auto *side = new QVBoxLayout(_summaryColumn);
    side->setContentsMargins(0, 0, 0, 0);
    _summary = new SummaryCard(*_c, summaryActions(), _summaryColumn);
    side->addWidget(_summary);
    side->addStretch(1);
    _columnsBox->addWidget(_summaryColumn);
    _scroll->setWidget(_columns);
    formColumn->addWidget(_scroll, 1);
    row->addWidget(_formBox, 1);

    _handle = new EditorSplitHandle(this);
    _handle->installEventFilter(this);
    row->addWidget(_handle);
    _row = row;
    // Where the guided tours point.
    demo::DemoTargetRegistry::registerTarget(QStringLiteral("documents.form.header"), _headerBar);
    demo::DemoTargetRegistry::registerTarget(QStringLiteral("documents.form.general"), _general->parentWidget());
    demo::DemoTargetRegistry::registerTarget(QStringLiteral("documents.form.lines"), _lines->parentWidget());
    demo::DemoTargetRegistry::registerTarget(QStringLiteral("documents.form.summary"), _summary);
    demo::DemoTargetRegistry::registerTarget(QStringLiteral("documents.form.save"), _saveButton);
    refresh();
    relayout();
}

QWidget *DocumentFormPage::bannersArea() const
{
    return _banners ? _banners->body() : nullptr;
}

QWidget *DocumentFormPage::buildBanners(QWidget *host)
{
    if (!_c->draftRestored && _c->partySuggestions.isEmpty())
        return nullptr;
    QPointer<DocumentFormPage> self(this);
    auto *box = new QWidget(host);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    if (_c->draftRestored) {
        PvButtonOptions look;
        look.variant = PvButtonVariant::ghost;
        look.size = PvButtonSize::sm;
        look.icon = PvIconData{0xF12D, PvIconData::Font::faSolid};
        auto *restart = new PvButton(PV_TR_NOOP(QStringLiteral("Repartir de zéro")), [self] {
            if (!self)
                return;
            // The draft goes, then the form starts again from the server's values.
            self->_c->discardDraft();
            detach(self->load(), QStringLiteral("document form reload"));
        }, look);
        restart->setObjectName(QStringLiteral("draftRestartButton"));
        PvBannerOptions o;
        o.message = PV_TR_NOOP(QStringLiteral("Vos saisies non enregistrées ont été récupérées. Le brouillon est "
                                              "sauvegardé automatiquement toutes les 10 secondes."));
        o.icon = PvIconData{0xF1DA, PvIconData::Font::faSolid};
        o.action = restart;
        o.onClose = [self] {
            if (self)
                self->_c->dismissDraftBanner();
        };
        auto *banner = new PvBanner(PV_TR_NOOP(QStringLiteral("Brouillon restauré")), PvBannerVariant::info, o, box);
        banner->setObjectName(QStringLiteral("draftBanner"));
        v->addWidget(banner);
    }
    if (!_c->partySuggestions.isEmpty()) {
        const PartySuggestion &first = _c->partySuggestions.first();
        auto *choices = new QWidget;
        auto *row = new QHBoxLayout(choices);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (int i = 0; i < _c->partySuggestions.size() && i < 3; ++i) {
            const PartySuggestion suggestion = _c->partySuggestions.at(i);
            QString label = suggestion.name;
            if (suggestion.score > 0)
                label += QStringLiteral(" · %1 %").arg(qint64(std::llround(suggestion.score)));
            PvButtonOptions look;
            look.variant = PvButtonVariant::outline;
            look.size = PvButtonSize::sm;
            look.icon = _c->partyId == suggestion.id ? PvIconData{0xF00C, PvIconData::Font::faSolid}
                                                     : PvIconData{0xF1AD, PvIconData::Font::faSolid};
            row->addWidget(new PvButton(label, [self, suggestion] {
                if (self)
                    self->_c->applyPartySuggestion(suggestion);
            }, look));
        }
        row->addStretch(1);
        PvBannerOptions o;
        o.message = first.reason.isEmpty() ? PV_TR_NOOP(QStringLiteral("Touchez une proposition pour l'appliquer."))
                                           : first.reason;
        o.icon = PvIconData{0xF0D0, PvIconData::Font::faSolid};
        o.action = choices;
        o.onClose = [self] {
            if (self)
                self->_c->dismissPartySuggestions();
        };
        auto *banner = new PvBanner(_type.id() == 7 ? PV_TR_NOOP(QStringLiteral("Fournisseur reconnu dans le document"))
                                                    : PV_TR_NOOP(QStringLiteral("Client reconnu dans le document")),
                                    PvBannerVariant::warning, o, box);
        banner->setObjectName(QStringLiteral("suggestionBanner"));
        v->addWidget(banner);
    }
    return box;
}

QList<QWidget *> DocumentFormPage::summaryActions()
{
    QPointer<DocumentFormPage> self(this);
    QList<QWidget *> actions;
    const auto button = [&](const QString &label, PvButtonVariant variant, PvIconData icon, std::function<void()> run) {
        PvButtonOptions look;
        look.variant = variant;
        look.fullWidth = true;
        look.icon = icon;
        auto *b = new PvButton(label, std::move(run), look);
        _summaryButtons << b;
        actions << b;
        return b;
    };
    if (_type.id() != 7) {
        _saveAndSend = button(PV_TR_NOOP(QStringLiteral("Enregistrer et envoyer")), PvButtonVariant::primary,
                              PvIconData{0xF1D8, PvIconData::Font::faSolid}, [self] {
                                  if (self)
                                      detach(self->save(EditorSaveOptions{.andSend = true}), QStringLiteral("document save"));
                              });
        _saveAndSend->setObjectName(QStringLiteral("saveAndSendButton"));
    }
    button(_options.id ? PV_TR_NOOP(QStringLiteral("Enregistrer les modifications")) : QStringLiteral("Enregistrer"),
           PvButtonVariant::outline, PvIconData{0xF0C7, PvIconData::Font::faSolid}, [self] {
               if (self)
                   detach(self->save(), QStringLiteral("document save"));
           });
    button(PV_TR_NOOP(QStringLiteral("Annuler")), PvButtonVariant::ghost, PvIconData{0xF00D, PvIconData::Font::faSolid}, [self] {
        if (self && self->_options.go)
            self->_options.go(self->_type.listPath());
    });
    return actions;
}

QCoro::Task<void> DocumentFormPage::sendAfterSave(qint64 savedId, bool mail, bool peppol)
{
    QPointer<DocumentFormPage> self(this);
    Repositories *repos = &_repos;
    const DocumentTypeMeta *type = &_type;
    const std::optional<PartyOption> party = _c->party();
    try {
        const DocumentDetail detail = co_await repos->documents->show(savedId);
        if (!self)
            co_return;
        const DocumentActionTarget target =
            DocumentActionTarget::fromDetail(detail, *type, party ? party->shopId : std::nullopt);
        if (mail) {
            co_await DocumentActions::sendEmail(this, target);
            if (!self)
                co_return;
        }
        if (peppol)
            co_await DocumentActions::sendPeppol(this, target);
    } catch (const std::exception &e) {
        // The document is saved; only the sending failed.
        if (self)
            PvToast::show(this, QString::fromUtf8(e.what()), PvToastOptions{.type = PvToastType::error});
    }
}

// The party buttons and the create entry open the party modal; its party
// joins the form (created) or replaces its entry (edited).
void DocumentFormPage::connectPartyActions(GeneralInfoCard *card)
{
    connect(card, &GeneralInfoCard::createPartyRequested, this, [this] {
        detach(createParty(), QStringLiteral("party create"));
    });
    connect(card, &GeneralInfoCard::editPartyRequested, this, [this](qint64 id) {
        detach(editParty(id), QStringLiteral("party edit"));
    });
}

QCoro::Task<void> DocumentFormPage::createParty()
{
    QPointer<DocumentFormPage> self(this);
    const std::optional<PartyOption> created = co_await showPartyCreateModal(this, _c->refs, _type.id() == 7);
    if (self && created)
        self->_c->addParty(*created);
}

QCoro::Task<void> DocumentFormPage::editParty(qint64 id)
{
    if (id <= 0)
        co_return;
    QPointer<DocumentFormPage> self(this);
    const std::optional<PartyOption> edited = co_await showPartyEditModal(this, id, _c->refs, _type.id() == 7);
    if (self && edited)
        self->_c->updateParty(*edited);
}

bool DocumentFormPage::previewAllowed() const
{
    return !_options.embedded && PvBreakpoint::of(this) != PvBreakpoint::mobile;
}

bool DocumentFormPage::splitShown() const
{
    return _pane && !_pane->isHidden();
}

bool DocumentFormPage::twoColumns() const
{
    return _columnsBox && _columnsBox->direction() == QBoxLayout::LeftToRight;
}

void DocumentFormPage::setPreview(bool open, bool persist)
{
    _preview = open;
    if (persist)
        DocumentDraftStore::setPreviewOpen(open);
    if (_shellTold && DocumentFormShell::installed())
        DocumentFormShell::instance().setPreview(open && previewAllowed());
    relayout();
}

void DocumentFormPage::togglePreview()
{
    if (previewAllowed())
        setPreview(!_preview);
}

void DocumentFormPage::setPreviewRatio(double ratio, bool persist)
{
    _ratio = std::clamp(ratio, 0.2, 0.8);
    if (persist)
        DocumentDraftStore::setPreviewRatio(_ratio);
    relayout();
}

bool DocumentFormPage::phoneLayout() const
{
    return PvBreakpoint::of(this) == PvBreakpoint::mobile;
}

void DocumentFormPage::relayout()
{
    const int w = width();
    // A phone-wide window edits the same form through the phone layout.
    const bool phone = phoneLayout() && !_c->loading && !_c->loadError;
    if (phone && !_mobile) {
        QPointer<DocumentFormPage> self(this);
        MobileDocumentFormOptions o;
        o.onSave = [self] {
            if (self)
                detach(self->save(), QStringLiteral("document save"));
        };
        o.onBack = [self] {
            if (self && self->_options.go)
                self->_options.go(self->_type.listPath());
        };
        o.banners = [self](QWidget *host) -> QWidget * { return self ? self->buildBanners(host) : nullptr; };
        o.embedded = _options.embedded;
        _mobile = new MobileDocumentForm(*_c, std::move(o), _formBox);
        for (GeneralInfoCard *card : _mobile->findChildren<GeneralInfoCard *>())
            connectPartyActions(card);
        static_cast<QBoxLayout *>(_formBox->layout())->addWidget(_mobile, 1);
    }
    if (_mobile)
        _mobile->setVisible(phone);
    _headerBar->setVisible(!phone);
    if (phone)
        _scroll->hide();
    const EditorLayout layout = EditorLayout::of(w, _preview && previewAllowed() && !_c->loading, _ratio);
    _handle->setVisible(layout.split);
    // The pane lives only while shown: a closed preview asks the server nothing.
    if (layout.split && !_pane) {
        QPointer<DocumentFormPage> self(this);
        _pane = new DocumentLivePreviewPane(*_c, &_repos, _options.id, [self] {
            if (self)
                self->setPreview(false);
        }, this);
        _row->addWidget(_pane, 1);
    } else if (!layout.split && _pane) {
        _pane->hide();
        _pane->deleteLater();
        _pane = nullptr;
    }
    if (layout.split)
        _formBox->setFixedWidth(layout.formWidth);
    else {
        _formBox->setMinimumWidth(0);
        _formBox->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    const int inner = layout.formWidth - 48;
    const bool two = inner >= EditorLayout::kTwoColumnsFrom;
    _columnsBox->setDirection(two ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _summaryColumn->setFixedWidth(two ? EditorLayout::kSummaryWidth : QWIDGETSIZE_MAX);
    if (!two)
        _summaryColumn->setMinimumWidth(0);
}

void DocumentFormPage::refresh()
{
    const bool ready = !_c->loading && !_c->loadError;
    _scroll->setVisible(ready && !(_mobile && _mobile->isVisibleTo(this)));
    _loadState->setVisible(!ready);
    if (_c->loading)
        _loadState->setText(pv::tr(QStringLiteral("Chargement…")));
    else if (_c->loadError)
        _loadState->setText(pv::tr(QStringLiteral("Formulaire indisponible")) + QStringLiteral("\n") + *_c->loadError);
    _saveButton->setLoading(_saveRunning);
    _saveButton->setEnabled(!_saveRunning && !_c->readOnly);
    _saveButton->setVisible(!_c->readOnly);
    _lockedButton->setVisible(_c->readOnly);
    if (_c->readOnly && _lockHost->layout()->count() == 0) {
        // A locked document is shown, not edited: a banner says why, the
        // cards fade and take no input.
        PvBannerOptions o;
        o.message = _c->readOnlyReason;
        o.icon = PvIconData{0xF023, PvIconData::Font::faSolid};
        _lockHost->layout()->addWidget(
            new PvBanner(QStringLiteral("Modification verrouillée"), PvBannerVariant::warning, o, _lockHost));
        _lockHost->show();
        for (QWidget *card : _mainColumn->findChildren<QWidget *>(QStringLiteral("editorCard"), Qt::FindDirectChildrenOnly)) {
            auto *fade = new QGraphicsOpacityEffect(card);
            fade->setOpacity(0.6);
            card->setGraphicsEffect(fade);
            card->setAttribute(Qt::WA_TransparentForMouseEvents, true);
            card->setFocusPolicy(Qt::NoFocus);
            for (QWidget *inner : card->findChildren<QWidget *>())
                inner->setFocusPolicy(Qt::NoFocus);
            // Rows fill their own background for speed; inside the fade that
            // fill is drawn wrongly, and a still row does not need it.
            for (LineRow *row : card->findChildren<LineRow *>())
                row->setAutoFillBackground(false);
        }
    }
    _previewButton->setVisible(previewAllowed());
    _modeSwitch->setAdvanced(_c->advancedMode);
    // A narrow header keeps its room for the title and the save button.
    const bool compact = _formBox->width() < kCompactHeaderBelow;
    _modeSwitch->setVisible(!_c->readOnly && !compact);
    _moreActions->setVisible(!_c->readOnly && compact);
    for (PvButton *b : std::as_const(_summaryButtons)) {
        b->setEnabled(!_saveRunning && !_c->readOnly);
        b->setVisible(!_c->readOnly);
    }
    if (_options.id && !_c->number.text().isEmpty())
        _title->setText(_c->number.text());
}

void DocumentFormPage::setStatus(const QString &text, bool error)
{
    _status = text;
    _statusError = error;
}

void DocumentFormPage::leave(std::optional<qint64> savedId, bool offline)
{
    Q_UNUSED(offline);
    if (!_options.go)
        return;
    if (!savedId || *savedId <= 0)
        _options.go(_type.listPath());
    else
        _options.go(_type.showPath(*savedId));
}

QCoro::Task<std::optional<qint64>> DocumentFormPage::save(EditorSaveOptions options)
{
    // The guard goes up before anything is awaited: a second press, Ctrl+S or
    // the tour's save while the hook or the template runs sends nothing.
    if (_saveRunning || _c->saving || _c->readOnly)
        co_return std::nullopt;
    _saveRunning = true;
    QPointer<DocumentFormPage> self(this);
    const auto release = [&self] {
        if (self) {
            self->_saveRunning = false;
            self->_c->setSaving(false);
            self->refresh();
        }
    };

    const QList<FormIssue> issues = _c->validate();
    if (!issues.isEmpty()) {
        PvToastOptions look;
        look.type = PvToastType::warning;
        look.title = pv::tr(QStringLiteral("Champs à compléter"));
        PvToast::show(this, issuesText(issues), look);
        setStatus(issues.first().message, true);
        release();
        co_return std::nullopt;
    }
    refresh();
    if (_options.beforeSave) {
        bool go = false;
        try {
            go = co_await _options.beforeSave();
        } catch (const std::exception &) {
            go = false;
        }
        if (!self)
            co_return std::nullopt;
        if (!go) {
            release();
            co_return std::nullopt;
        }
    }
    _c->setSaving(true);
    setStatus(pv::tr(QStringLiteral("Enregistrement…")));
    Repositories *repos = &_repos;
    DocumentFormController *c = _c.get();
    try {
        co_await applyDocumentTemplateIfChanged(repos, c);
        if (!self)
            co_return std::nullopt;
        Json body = c->payload();
        const std::optional<qint64> id = _options.id;
        // Two plain awaits: g++ 12 miscompiles a co_await inside a conditional expression.
        ApiAck ack;
        if (id)
            ack = co_await repos->documents->update(*id, std::move(body));
        else
            ack = co_await repos->documents->create(std::move(body));
        if (!self)
            co_return std::nullopt;
        if (!ack.success) {
            _lastErrorCode = QString::fromStdString(ack.raw.value("code", std::string()));
            _lastErrorMessage = ack.message;
            const QString message =
                ack.message.isEmpty() ? pv::tr(QStringLiteral("Erreur lors de l'enregistrement")) : ack.message;
            PvToast::show(this, message, PvToastOptions{.type = PvToastType::error});
            setStatus(pv::tr(QStringLiteral("Erreur : ")) + message, true);
            release();
            co_return std::nullopt;
        }
        _lastErrorCode.clear();
        _lastErrorMessage.clear();
        const std::optional<qint64> savedId = ack.id() ? ack.id() : id;
        const bool offline = ack.isOffline();
        if (!offline && savedId) {
            co_await _tags->save(repos->tags.get(), TaggableType::document, savedId);
            if (!self)
                co_return savedId;
        }
        co_await c->afterSaved();
        if (!self)
            co_return savedId;
        c->snapshotNow();
        if (offline) {
            const QString message = ack.message.isEmpty()
                                        ? pv::tr(QStringLiteral("Enregistré hors ligne : sera envoyé à la reconnexion."))
                                        : ack.message;
            PvToast::show(this, message, PvToastOptions{.type = PvToastType::info, .durationMs = 5000});
        } else {
            PvToast::show(this, pv::tr(QStringLiteral("Enregistré")));
        }
        const bool mailDue = (options.andSend || c->sendEmail) && !offline;
        const bool peppolDue = c->sendPeppol && c->partyHasPeppol() && !offline;
        if ((mailDue || peppolDue) && savedId && *savedId > 0) {
            // The saving flag stays on while the sending dialogs run.
            co_await sendAfterSave(*savedId, mailDue, peppolDue);
            if (!self)
                co_return savedId;
        }
        release();
        setStatus(QString());
        leave(offline && !id ? std::nullopt : savedId, offline);
        co_return savedId;
    } catch (const ApiException &e) {
        if (!self)
            co_return std::nullopt;
        _lastErrorCode = e.code().value_or(QString::number(e.statusCode()));
        _lastErrorMessage = e.message();
        PvToast::show(this, e.message(), PvToastOptions{.type = PvToastType::error});
        setStatus(pv::tr(QStringLiteral("Erreur : ")) + e.message(), true);
    } catch (const std::exception &e) {
        if (!self)
            co_return std::nullopt;
        _lastErrorCode = QStringLiteral("network");
        _lastErrorMessage = QString::fromUtf8(e.what());
        PvToast::show(this, pv::tr(QStringLiteral("Erreur lors de l'enregistrement")),
                      PvToastOptions{.type = PvToastType::error});
        setStatus(pv::tr(QStringLiteral("Erreur : ")) + _lastErrorMessage, true);
    }
    release();
    co_return std::nullopt;
}

void DocumentFormPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
    refresh();
}

bool DocumentFormPage::event(QEvent *event)
{
    return QWidget::event(event);
}

bool DocumentFormPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _handle)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        _dragging = true;
        return true;
    case QEvent::MouseMove:
        if (_dragging) {
            const int x = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()).x();
            const int form = EditorLayout::clampFormWidth(x, width());
            _ratio = double(form) / std::max(1, width());
            relayout();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (_dragging) {
            _dragging = false;
            // Written once the drag ends, never during it.
            DocumentDraftStore::setPreviewRatio(_ratio);
        }
        return true;
    case QEvent::MouseButtonDblClick:
        setPreviewRatio(EditorLayout::kDefaultRatio);
        return true;
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        _handle->update();
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace pv::documents
