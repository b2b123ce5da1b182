#include "features/documents/form/document_live_preview_pane.h"

#include "core/i18n/pv_i18n.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/document_form_controller.h"
#include "features/documents/form/preview_scheduler.h"
#include "features/documents/viewer/pdf_pages_view.h"
#include "features/documents/viewer/pdf_zoom_state.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/popover.h"

#include <QHBoxLayout>
#include <memory>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

QCoro::Task<QByteArray> bytesOf(QByteArray bytes)
{
    co_return bytes;
}

PvIconButton *toolButton(char32_t icon, const QString &tooltip, std::function<void()> onTap, QWidget *parent)
{
    PvIconButtonOptions o;
    o.size = 30;
    o.iconSize = 13;
    o.tooltip = tooltip;
    return new PvIconButton(PvIconData{icon, PvIconData::Font::faSolid}, std::move(onTap), o, parent);
}

} // namespace

DocumentLivePreviewPane::DocumentLivePreviewPane(DocumentFormController &form, Repositories *repos,
                                                 std::optional<qint64> documentId, std::function<void()> onClose,
                                                 QWidget *parent)
    : QWidget(parent)
    , _scheduler(new PreviewScheduler(&form, repos, documentId, this))
    , _zoom(new PdfZoomState(this))
    , _onClose(std::move(onClose))
    , _form(form)
{
    setObjectName(QStringLiteral("livePreviewPane"));
    _zoom->fit = PdfFitMode::width;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 0, 0, 0);
    column->setSpacing(0);

    _toolbar = new QWidget(this);
    _toolbar->setFixedHeight(48);
    auto *bar = new QHBoxLayout(_toolbar);
    bar->setContentsMargins(12, 0, 12, 0);
    bar->setSpacing(8);
    bar->addWidget(new PvLabel(QString(QChar(0xF06E)), [](const PvTheme &t) {
        PvTextStyle s = PvText::xs(t.textMuted);
        s.family = QStringLiteral("Font Awesome 6 Free");
        s.weight = 900;
        return s;
    }, 1, _toolbar));
    _title = PvLabel::translated(QStringLiteral("Aperçu"), [](const PvTheme &t) { return PvText::sm(t.text, 600); },
                                 1, _toolbar);
    bar->addWidget(_title);
    _busy = new PvDotsLoader(5, 3, _toolbar);
    bar->addWidget(_busy);
    _status = new QLabel(_toolbar);
    _status->setTextFormat(Qt::PlainText);
    _status->setMinimumWidth(40);
    _status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(_status, 1);
    {
        QPointer<DocumentLivePreviewPane> pane(this);
        auto anchor = std::make_shared<QPointer<PvButton>>();
        _appearance = new PvButton(QString(), [pane, anchor] {
            if (pane && *anchor)
                (void)PvDropdownMenu::show(*anchor, pane->appearanceEntries(), PvDropdownOptions{.width = 280});
        }, PvButtonOptions{.variant = PvButtonVariant::secondary, .size = PvButtonSize::sm,
                           .icon = PvIconData{0xF53F, PvIconData::Font::faSolid},
                           .trailingIcon = PvIconData{0xF107, PvIconData::Font::faSolid}},
                                   _toolbar);
        *anchor = _appearance;
        _appearance->setObjectName(QStringLiteral("appearanceButton"));
        bar->addWidget(_appearance);
        connect(&form, &DocumentFormController::changed, this, &DocumentLivePreviewPane::followAppearance);
    }

    QPointer<DocumentLivePreviewPane> self(this);
    _zoomButtons = new QWidget(_toolbar);
    auto *zoomRow = new QHBoxLayout(_zoomButtons);
    zoomRow->setContentsMargins(0, 0, 0, 0);
    zoomRow->setSpacing(2);
    zoomRow->addWidget(toolButton(0xF010, QStringLiteral("Zoom arrière"), [self] {
        if (self)
            self->_zoom->zoomBy(-1);
    }, _zoomButtons));
    zoomRow->addWidget(toolButton(0xF337, QStringLiteral("Ajuster à la largeur"), [self] {
        if (self)
            self->_zoom->setFit(PdfFitMode::width);
    }, _zoomButtons));
    zoomRow->addWidget(toolButton(0xF00E, QStringLiteral("Zoom avant"), [self] {
        if (self)
            self->_zoom->zoomBy(1);
    }, _zoomButtons));
    bar->addWidget(_zoomButtons);
    _refresh = toolButton(0xF2F1, QStringLiteral("Actualiser"), [self] {
        if (self && !self->_scheduler->loading())
            self->_scheduler->refresh();
    }, _toolbar);
    bar->addWidget(_refresh);
    _more = toolButton(0xF141, QStringLiteral("Zoom et actualisation"), [self] {
        if (!self)
            return;
        const bool pdf = self->_scheduler->bytes().has_value();
        const bool idle = !self->_scheduler->loading();
        PvMenuEntries entries{
            PvMenuItem{.label = QStringLiteral("Zoom arrière"), .onTap = [self] { if (self) self->_zoom->zoomBy(-1); },
                       .enabled = pdf},
            PvMenuItem{.label = QStringLiteral("Zoom avant"), .onTap = [self] { if (self) self->_zoom->zoomBy(1); },
                       .enabled = pdf},
            PvMenuItem{.label = QStringLiteral("Ajuster à la largeur"),
                       .onTap = [self] { if (self) self->_zoom->setFit(PdfFitMode::width); }, .enabled = pdf},
            PvMenuDivider{},
            PvMenuItem{.label = QStringLiteral("Actualiser"), .onTap = [self] { if (self) self->_scheduler->refresh(); },
                       .enabled = idle},
        };
        (void)PvDropdownMenu::show(self->_more, std::move(entries), PvDropdownOptions{.alignRight = true, .width = 220});
    }, _toolbar);
    bar->addWidget(_more);
    PvIconButtonOptions close;
    close.size = 30;
    close.iconSize = 14;
    close.tooltip = QStringLiteral("Fermer l'aperçu (⌘P)");
    bar->addWidget(new PvIconButton(PvIconData{0xF00D, PvIconData::Font::faSolid}, [self] {
        if (self && self->_onClose)
            self->_onClose();
    }, close, _toolbar));
    column->addWidget(_toolbar);

    _body = new QWidget(this);
    _stack = new QStackedLayout(_body);
    auto *dotsHost = new QWidget(_body);
    auto *dotsBox = new QVBoxLayout(dotsHost);
    _dots = new PvDotsLoader(12, 7, dotsHost);
    dotsBox->addWidget(_dots, 0, Qt::AlignCenter);
    _stack->addWidget(dotsHost);
    _error = new QLabel(_body);
    _error->setTextFormat(Qt::PlainText);
    _error->setWordWrap(true);
    _error->setAlignment(Qt::AlignCenter);
    _error->setContentsMargins(24, 24, 24, 24);
    _stack->addWidget(_error);
    column->addWidget(_body, 1);

    connect(_scheduler, &PreviewScheduler::changed, this, &DocumentLivePreviewPane::render);
    arrangeToolbar();
    render();
}

DocumentLivePreviewPane::~DocumentLivePreviewPane() = default;

QString DocumentLivePreviewPane::statusText() const
{
    return _status->text();
}

bool DocumentLivePreviewPane::showsTitle() const
{
    return !_title->isHidden();
}

QWidget *DocumentLivePreviewPane::refreshButton() const
{
    return _refresh;
}

void DocumentLivePreviewPane::render()
{
    const PvTheme &t = style::theme(this);
    const QString text = _scheduler->statusText();
    _status->setText(fontMetrics().elidedText(text, Qt::ElideRight, std::max(_status->width(), 40)));
    _status->setToolTip(text);
    QPalette pal = _status->palette();
    pal.setColor(QPalette::WindowText, _scheduler->statusIsError() ? style::negative(this) : t.textMuted);
    _status->setPalette(pal);
    _busy->setVisible(_scheduler->loading());
    _refresh->setEnabled(!_scheduler->loading());

    const auto &bytes = _scheduler->bytes();
    if (!bytes) {
        const bool showError = !_scheduler->loading() && _scheduler->error().has_value();
        _error->setText(_scheduler->error().value_or(QString()));
        _stack->setCurrentWidget(showError ? static_cast<QWidget *>(_error) : _dots->parentWidget());
        return;
    }
    if (_shownVersion != _scheduler->version()) {
        // Each new preview gets a fresh view; the reader keeps his place.
        const bool had = _pages != nullptr;
        if (had)
            _zoom->restoreOffset = _zoom->scrollOffset;
        _zoom->pageCount = 0;
        _zoom->loaded = false;
        _zoom->isFailed = false;
        auto *next = new PdfPagesView(_zoom, [b = *bytes] { return bytesOf(b); }, _body);
        _stack->addWidget(next);
        _stack->setCurrentWidget(next);
        if (_pages)
            _pages->deleteLater();
        _pages = next;
        _shownVersion = _scheduler->version();
    }
}

bool DocumentLivePreviewPane::hasAppearanceChoice() const
{
    return _form.type.id() != 7 && _form.advancedMode && (!_form.refs.templates.isEmpty() || !_form.designs.isEmpty());
}

QString DocumentLivePreviewPane::appearanceName() const
{
    if (const auto design = _form.activeDesign())
        return design->name.isEmpty() ? pv::tr(QStringLiteral("Design personnalisé")) : design->name;
    for (const DocumentTemplate &t : _form.refs.templates)
        if (_form.templateId == t.id)
            return t.name;
    return pv::tr(QStringLiteral("Modèle"));
}

PvMenuEntries DocumentLivePreviewPane::appearanceEntries()
{
    QPointer<DocumentFormController> owner(&_form);
    PvMenuEntries entries;
    const std::optional<BuilderDesignOption> active = _form.activeDesign();
    if (!_form.refs.templates.isEmpty()) {
        entries.push_back(PvMenuSection{PV_TR_NOOP(QStringLiteral("Modèles"))});
        for (const DocumentTemplate &t : _form.refs.templates) {
            PvMenuItem item;
            item.label = t.name.isEmpty() ? QStringLiteral("#%1").arg(t.id) : t.name;
            item.selected = !active && _form.templateId == t.id;
            if (_form.refs.selectedTemplateId == t.id)
                item.hint = PV_TR_NOOP(QStringLiteral("Modèle actuel de l’entreprise"));
            const qint64 id = t.id;
            item.onTap = [owner, id] {
                if (owner)
                    owner->selectTemplate(id);
            };
            entries.push_back(item);
        }
    }
    if (!_form.designs.isEmpty()) {
        if (!entries.empty())
            entries.push_back(PvMenuDivider{});
        entries.push_back(PvMenuSection{PV_TR_NOOP(QStringLiteral("Designs personnalisés"))});
        for (const BuilderDesignOption &d : _form.designs) {
            PvMenuItem item;
            item.label = d.name.isEmpty() ? QStringLiteral("#%1").arg(d.id) : d.name;
            item.selected = active && active->id == d.id;
            if (d.isTypeDefault)
                item.hint = PV_TR_NOOP(QStringLiteral("Design par défaut de ce type"));
            const qint64 id = d.id;
            item.onTap = [owner, id] {
                if (owner)
                    owner->selectDesign(id);
            };
            entries.push_back(item);
        }
    }
    return entries;
}

void DocumentLivePreviewPane::followAppearance()
{
    const bool shown = hasAppearanceChoice();
    _appearance->setVisible(shown);
    if (!shown)
        return;
    const QString name = appearanceName();
    // Icon only on a narrow pane; the name otherwise.
    _appearance->setLabel(width() < 520 ? QString() : name);
    _appearance->setToolTip(pv::tr(QStringLiteral("Modèle : {name}. Changez-le pour voir l’aperçu immédiatement "
                                                  "(rien n’est enregistré)."),
                                   {{QStringLiteral("name"), name}}));
    _appearance->setMaximumWidth(width() < 520 ? 40 : std::clamp(int(width() * 0.38), 120, 220));
}

void DocumentLivePreviewPane::arrangeToolbar()
{
    followAppearance();
    const int w = width();
    _title->setVisible(w >= 600);
    const bool folded = w < 440;
    _zoomButtons->setVisible(!folded);
    _refresh->setVisible(!folded);
    _more->setVisible(folded);
}

void DocumentLivePreviewPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeToolbar();
    render();
}

void DocumentLivePreviewPane::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const PvTheme &t = style::theme(this);
    p.fillRect(rect(), t.isDark ? t.background : t.surfaceAlt);
    p.setPen(t.border);
    p.drawLine(0, 0, 0, height());
    p.drawLine(0, 48, width(), 48);
}

} // namespace pv::documents
