#include "features/legal_pages/legal_reader_page.h"
#include "features/legal_pages/legal_pages_style.h"
#include "features/legal_pages/legal_progress_bar.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/links/url_launcher.h"
#include "core/links/web_addresses.h"
#include "core/session/app_session.h"
#include "data/repositories/legal_repository.h"
#include "features/legal_pages/legal_article_model.h"
#include "features/legal_pages/legal_page_info.h"
#include "features/legal_pages/legal_signed_copy.h"
#include "features/legal_pages/legal_theme_sheet.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/hover.h"
#include "ui/components/motion.h"
#include "ui/components/paint_utils.h"
#include "ui/components/label.h"
#include "ui/components/tabs.h"
#include "ui/components/toast.h"
#include "ui/legal_html/legal_html_view.h"
#include "ui/views/page/page_header.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace pv::legal_pages {

namespace {

constexpr int kReaderWideFrom = 1000;
constexpr int kActiveOffset = 120;

// A rounded card in the theme's surface with its border.
class ReaderCard : public QWidget
{
public:
    explicit ReaderCard(std::optional<QColor> tint = std::nullopt, QWidget *parent = nullptr)
        : QWidget(parent)
        , _tint(tint)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p.fillPath(path, _tint.value_or(t.surface));
        p.setPen(QPen(t.border, 1));
        p.drawPath(path);
    }

private:
    std::optional<QColor> _tint;
};

// What "Imprimer / PDF" does, naming the public site's host (a setting).
QString printTooltip()
{
    const QString host = WebAddresses::publicSiteBase().host();
    if (host.isEmpty())
        return QStringLiteral("Ouvre la page publique du document pour l'imprimer ou l'enregistrer en PDF.");
    return pv::tr(QStringLiteral("Ouvre la page publique du document sur {host} pour l'imprimer ou l'enregistrer en PDF."),
                  {{QStringLiteral("host"), host}});
}

// A row of the contents; a click, Enter or Space goes to its heading. A Qt
// button, so the keyboard and screen readers reach every section. Its
// background eases over 150 ms between rest, hovered and active.
class TocRow : public QAbstractButton
{
public:
    TocRow(const LegalTocEntry &entry, std::function<void()> onClick, QWidget *parent)
        : QAbstractButton(parent)
        , _entry(entry)
        , _hover(new PvHover(this))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setMinimumHeight(30);
        setAccessibleName(QStringList{_entry.number, _entry.label}.join(QLatin1Char(' ')).trimmed());
        _hover->setOnHoverChanged([this](bool) { update(); });
        connect(this, &QAbstractButton::clicked, this, std::move(onClick));
    }
    bool active = false;
    // The background this row eases towards in its state.
    QColor restingFill() const
    {
        const PvTheme &t = PvTheme::of(this);
        QColor violet = PvFixed::color(PvFixed::violet500);
        if (active) {
            if (!t.isDark)
                return PvFixed::color(LegalStyle::tocActiveLight);
            violet.setAlphaF(0.22f);
            return violet;
        }
        if (_hover->hovered()) {
            if (!t.isDark)
                return PvFixed::color(PvFixed::violet50);
            violet.setAlphaF(0.12f);
            return violet;
        }
        return Qt::transparent;
    }
    QColor shownFill() { return _look(0, restingFill()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor fill = shownFill();
        if (fill.alpha() > 0) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 8, 8);
            p.fillPath(path, fill);
        }
        const bool section = _entry.level == 2;
        const bool lit = active || _hover->hovered();
        const QColor ink = lit ? t.accent : section ? t.textSecondary : t.textMuted;
        const qreal indent = section ? 6 : 34;
        if (section) {
            // The section's number in a 22 px badge.
            const QRectF badge(indent, (height() - 22) / 2.0, 22, 22);
            QColor tint = lit ? t.accent : t.textMuted;
            tint.setAlphaF(0.14f);
            p.setPen(Qt::NoPen);
            p.setBrush(tint);
            p.drawRoundedRect(badge, 6, 6);
            p.setPen(ink);
            p.setFont(PvText::sans(11, ink, {.weight = 600}).font());
            p.drawText(badge, Qt::AlignCenter, _entry.number);
        } else {
            p.setPen(ink);
            p.setFont(PvText::sans(11, ink).font());
            p.drawText(QRectF(indent, 0, 28, height()), Qt::AlignLeft | Qt::AlignVCenter, _entry.number);
        }
        p.setPen(ink);
        QFont label = PvText::sans(section ? 13 : 12, ink, {.weight = active ? 600 : 400}).font();
        p.setFont(label);
        const qreal left = section ? indent + 30 : indent + 28;
        const QRectF text(left, 0, width() - left - 8, height());
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(label).elidedText(_entry.label, Qt::ElideRight, int(text.width())));
        if (hasFocus())
            pvPaintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8, t.focusRing, t.surface);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusOutEvent(event);
        update();
    }

private:
    LegalTocEntry _entry;
    PvHover *_hover;
    PvLookTween _look{this};
};


PvLabel *text(const QString &value, qreal size, int weight, bool muted, QWidget *parent, int lines = 0)
{
    return new PvLabel(value, [size, weight, muted](const PvTheme &t) {
        return PvText::sans(size, muted ? t.textMuted : t.text, {.weight = weight});
    }, lines, parent);
}

} // namespace

LegalReaderPage::LegalReaderPage(QString slug, LegalGateDeps deps, Go go, QWidget *parent)
    : QWidget(parent)
    , _slug(std::move(slug))
    , _deps(std::move(deps))
    , _go(std::move(go))
{
    _root = new QVBoxLayout(this);
    _root->setContentsMargins(24, 16, 24, 0);
    _root->setSpacing(16);
    const LegalPageInfo &info = legalPageInfo(_slug);
    std::vector<PvTab> tabs;
    int selected = 0;
    for (int i = 0; i < legalPages().size(); ++i) {
        tabs.push_back({legalPages()[i].title, PvIconData{legalPages()[i].icon, PvIconData::Font::faSolid}, std::nullopt});
        if (legalPages()[i].slug == info.slug)
            selected = i;
    }
    auto *tabBar = new PvTabs(std::move(tabs), selected, [this](int index) {
        if (_go && index >= 0 && index < legalPages().size())
            _go(legalPages()[index].path());
    }, {.compact = true, .size = PvTabsSize::sm});
    auto *print = PvButton::secondary(QStringLiteral("Imprimer / PDF"), [this] {
        const QUrl url = legalPageInfo(_slug).publicUrl(_language.isEmpty() ? PvI18n::instance().language() : _language);
        detach(UrlLauncher::open(url), QStringLiteral("legal print"));
    }, {.size = PvButtonSize::sm, .tooltip = printTooltip()});
    PvPageHeaderOptions header;
    header.subtitle = QStringLiteral("Document juridique · Droit belge");
    header.icon = PvIconData{info.icon, PvIconData::Font::faSolid};
    header.actions = {print};
    // The tabs scroll sideways rather than widen a narrow window.
    auto *tabScroll = new QScrollArea;
    tabScroll->setFrameShape(QFrame::NoFrame);
    tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll->setWidgetResizable(false);
    tabScroll->setWidget(tabBar);
    tabScroll->setFixedHeight(tabBar->sizeHint().height());
    tabScroll->setMinimumWidth(0);
    tabScroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    tabScroll->viewport()->setAutoFillBackground(false);
    header.toolbar = tabScroll;
    _root->addWidget(new PvPageHeader(info.title, header, this));
    _content = new QWidget(this);
    _root->addWidget(_content, 1);
    connect(&LegalAcceptanceGate::instance(), &LegalAcceptanceGate::changed, this,
            [this] { detach(loadTerms(), QStringLiteral("legal terms status")); });
    rebuild();
    detach(load(), QStringLiteral("legal load"));
}

LegalReaderPage::~LegalReaderPage() = default;

QCoro::Task<void> LegalReaderPage::load()
{
    const int generation = ++_generation;
    QPointer<LegalReaderPage> self(this);
    _language = PvI18n::instance().language();
    _active = 0;
    _loading = !(_document && _document->type == _slug && _document->locale == _language);
    LegalRepository *legal = _deps.legal;
    if (!legal) {
        _loading = false;
        rebuild();
        co_return;
    }
    const QString slug = _slug;
    const QString language = _language;
    std::optional<LegalDocument> doc = legal->cached(slug, language);
    if (!doc)
        doc = co_await legal->snapshot(slug, language);
    if (!self || generation != _generation)
        co_return;
    if (doc)
        showDocument(*doc);
    if (!doc || !doc->fromServer) {
        try {
            LegalDocument fetched = co_await legal->fetch(slug, language);
            if (self && generation == _generation)
                showDocument(fetched);
        } catch (...) {
            // The copy on screen, if any, stays.
        }
    }
    if (!self || generation != _generation)
        co_return;
    _loading = false;
    rebuild();
    if (legalPageInfo(_slug).isTerms())
        co_await loadTerms();
}

void LegalReaderPage::showDocument(const LegalDocument &doc)
{
    const bool same = _document && _document->type == doc.type && _document->locale == doc.locale && _document->content == doc.content;
    if (!same)
        _model = LegalArticleModel::parse(doc.content);
    _document = doc;
    _loading = false;
    rebuild();
}

QCoro::Task<void> LegalReaderPage::loadTerms()
{
    if (!legalPageInfo(_slug).isTerms() || !_deps.legal)
        co_return;
    QPointer<LegalReaderPage> self(this);
    const qint64 userId = _deps.session ? asInt(field(_deps.session->user(), "id")) : 0;
    try {
        LegalTermsStatus status = co_await LegalTermsStatus::load(_deps.legal, PvI18n::instance().language(), userId);
        if (self) {
            _terms = std::move(status);
            rebuild();
        }
    } catch (...) {
    }
}

void LegalReaderPage::onLink(const QString &href)
{
    const QString target = href.trimmed();
    if (target.isEmpty() || target.startsWith(QLatin1Char('#')))
        return;
    if (target.startsWith(QLatin1String("/app/legal/"))) {
        if (_go)
            _go(target);
        return;
    }
    QUrl url = target.startsWith(QLatin1Char('/')) ? WebAddresses::join(WebAddresses::publicSiteBase(), target) : QUrl(target);
    // Only web and mail addresses go to the system.
    if (url.isValid())
        detach(UrlLauncher::open(url), QStringLiteral("legal link"));
}

void LegalReaderPage::goTo(int entry)
{
    if (!_model || entry < 0 || entry >= _model->toc.size())
        return;
    _active = entry;
    const auto scrollToHeading = [this, entry] {
        auto *view = qobject_cast<LegalHtmlView *>(_view.data());
        if (!view || !_scroll || !_model || entry >= _model->toc.size())
            return;
        if (const auto top = view->anchorTop(_model->toc[entry].key)) {
            const QPoint inContent = view->mapTo(_scroll->widget(), QPoint(0, *top));
            _scroll->verticalScrollBar()->setValue(inContent.y());
        }
    };
    if (_tocOpen) {
        // The folded list changes the column: scroll once it is laid out again.
        _tocOpen = false;
        rebuild();
        QTimer::singleShot(0, this, scrollToHeading);
    }
    scrollToHeading();
    for (int i = 0; i < _tocRows.size(); ++i) {
        static_cast<TocRow *>(_tocRows[i])->active = i == _active;
        _tocRows[i]->update();
    }
    emit changed();
}

void LegalReaderPage::onScroll()
{
    if (!_scroll)
        return;
    const QScrollBar *bar = _scroll->verticalScrollBar();
    const qreal progress = bar->maximum() <= 0 ? 0 : std::clamp<qreal>(qreal(bar->value()) / bar->maximum(), 0, 1);
    int active = 0;
    auto *view = qobject_cast<LegalHtmlView *>(_view.data());
    if (_model && view) {
        for (int i = 0; i < _model->toc.size(); ++i) {
            const auto top = view->anchorTop(_model->toc[i].key);
            if (!top)
                continue;
            const int offset = view->mapTo(_scroll->widget(), QPoint(0, *top)).y() - bar->value();
            if (offset > kActiveOffset)
                break;
            active = i;
        }
    }
    _progressBar->setGeometry(_scroll->geometry().left(), _scroll->geometry().top(), _scroll->width(), 3);
    _progressBar->raise();
    if (active == _active && std::abs(progress - _progress) <= 0.005)
        return;
    _active = active;
    _progress = progress;
    static_cast<LegalProgressBar *>(_progressBar)->setValue(progress);
    _progressBar->update();
    for (int i = 0; i < _tocRows.size(); ++i) {
        static_cast<TocRow *>(_tocRows[i])->active = i == _active;
        _tocRows[i]->update();
    }
    emit changed();
}

void LegalReaderPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() >= kReaderWideFrom;
    if (wide != _wide) {
        _wide = wide;
        rebuild();
    }
    if (_progressBar && _scroll)
        _progressBar->setGeometry(_scroll->geometry().left(), _scroll->geometry().top(), _scroll->width(), 3);
}

QWidget *LegalReaderPage::tocList()
{
    auto *card = new ReaderCard;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 14, 12, 14);
    column->setSpacing(2);
    _tocRows.clear();
    if (!_wide) {
        // Narrow: a folding list under one header row.
        auto *toggle = new PvButton(_tocOpen ? QStringLiteral("Masquer le sommaire") : QStringLiteral("Voir le sommaire"),
                                    [this] {
                                        _tocOpen = !_tocOpen;
                                        rebuild();
                                    },
                                    {.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm,
                                     .icon = PvIconData{0xF03A, PvIconData::Font::faSolid},
                                     .trailingIcon = PvIconData{_tocOpen ? 0xF077u : 0xF078u, PvIconData::Font::faSolid}});
        column->addWidget(toggle, 0, Qt::AlignLeft);
        if (!_tocOpen)
            return card;
        column->addSpacing(6);
    } else {
        auto *title = new PvLabel(pv::tr(QStringLiteral("Sommaire")).toUpper(), [](const PvTheme &t) {
            return PvText::sans(11, t.accent, {.weight = 800, .letterSpacing = 0.9});
        }, 1, card);
        column->addWidget(title);
        column->addSpacing(6);
    }
    for (int i = 0; i < _model->toc.size(); ++i) {
        auto *row = new TocRow(_model->toc[i], [this, i] { goTo(i); }, card);
        row->active = i == _active;
        _tocRows << row;
        column->addWidget(row);
    }
    column->addStretch();
    return card;
}

QWidget *LegalReaderPage::acceptanceCard()
{
    const LegalTermsStatus &status = *_terms;
    const std::optional<LegalAcceptance> &a = status.acceptance;
    const bool acceptedState = status.awaitingSync || (status.accepted ? *status.accepted : a.has_value());
    const bool newVersion = status.accepted == std::optional<bool>(false) && a && !status.awaitingSync;
    const PvTheme &t = PvTheme::of(this);
    QColor tone = acceptedState ? t.positive : newVersion ? t.statusPartial : t.accent;
    QColor tint = tone;
    tint.setAlphaF(0.12f);
    auto *card = new ReaderCard(tint);
    auto *row = new QBoxLayout(_wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, card);
    row->setContentsMargins(20, 16, 20, 16);
    auto *texts = new QVBoxLayout;
    QString first;
    QString second;
    if (acceptedState) {
        first = pv::tr(QStringLiteral("Accepté le {date} (version du {version})"),
                       {{"date", a ? legalDateText(a->acceptedAt, true) : QStringLiteral("-")},
                        {"version", a ? legalDateText(a->versionDate) : QStringLiteral("-")}});
        QStringList parts;
        if (a && !a->fullName.trimmed().isEmpty())
            parts << pv::tr(QStringLiteral("Accepté par {name}"), {{"name", a->fullName.trimmed()}});
        if (a && a->pendingSync)
            parts << pv::tr(QStringLiteral("Acceptation enregistrée sur cet appareil"));
        second = parts.join(QStringLiteral(" · "));
    } else if (newVersion) {
        first = pv::tr(QStringLiteral("Une nouvelle version des conditions générales est disponible (version du {version})"),
                       {{"version", legalDateText(status.version.date)}});
        second = pv::tr(QStringLiteral("Dernière acceptation le {date} (version du {version})"),
                        {{"date", legalDateText(a->acceptedAt)}, {"version", legalDateText(a->versionDate)}});
    } else {
        first = pv::tr(QStringLiteral("Vous n'avez pas encore accepté les conditions générales."));
        second = pv::tr(QStringLiteral("Les conditions générales d'utilisation et de vente doivent être signées pour utiliser Pelvaro."));
    }
    texts->addWidget(text(first, 14, 600, false, card));
    if (!second.isEmpty())
        texts->addWidget(text(second, 13, 400, true, card));
    row->addLayout(texts, 1);
    const auto sign = [this] {
        if (_terms && !_terms->documents.isEmpty())
            detach([](QPointer<LegalReaderPage> self, LegalTermsStatus status, LegalGateDeps deps) -> QCoro::Task<void> {
                co_await showLegalAcceptanceModal(self, std::move(status), std::move(deps), false);
            }(this, *_terms, _deps), QStringLiteral("legal sign"));
    };
    if (a)
        row->addWidget(PvButton::secondary(QStringLiteral("Voir la copie signée"),
                                           [this] { detach(openSignedCopy(), QStringLiteral("legal copy")); }, {.size = PvButtonSize::sm}));
    if (acceptedState)
        row->addWidget(PvButton::secondary(QStringLiteral("Signer à nouveau"), sign, {.size = PvButtonSize::sm}));
    else
        row->addWidget(new PvButton(newVersion ? QStringLiteral("Accepter la nouvelle version") : QStringLiteral("J'accepte les conditions générales"),
                                    sign, {.size = PvButtonSize::sm, .icon = PvIconData{0xE5CA}}));
    return card;
}

QCoro::Task<void> LegalReaderPage::openSignedCopy()
{
    if (!_terms || !_terms->acceptance)
        co_return;
    QPointer<LegalReaderPage> self(this);
    const QString email = _deps.session ? asText(field(_deps.session->user(), "email")) : QString();
    try {
        co_await LegalSignedCopy::open(*_terms->acceptance, _terms->documents, email);
    } catch (...) {
        if (self)
            PvToast::show(self, pv::tr(QStringLiteral("Impossible d'ouvrir la copie signée.")), {.type = PvToastType::error});
    }
}

QWidget *LegalReaderPage::articleCard()
{
    auto *card = new ReaderCard;
    auto *column = new QVBoxLayout(card);
    const bool phone = width() < 600;
    column->setContentsMargins(phone ? 18 : 40, phone ? 20 : 32, phone ? 18 : 40, phone ? 20 : 32);
    column->setSpacing(0);
    QStringList meta;
    meta << pv::tr(QStringLiteral("Date de dernière mise à jour")) + QStringLiteral(" : ") + legalDateText(_document->updatedAt);
    meta << pv::tr(QStringLiteral("Droit belge applicable"));
    meta << pv::tr(QStringLiteral("Lecture :")) + QLatin1Char(' ') + QString::number(_model->readingMinutes()) + QStringLiteral(" min");
    if (!_document->fromServer)
        meta << pv::tr(QStringLiteral("Copie locale"));
    column->addWidget(new PvLabel(meta.join(QStringLiteral("   ·   ")), [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0, card));
    column->addSpacing(18);
    auto *rule = new QWidget(card);
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    QPalette pal = rule->palette();
    pal.setColor(QPalette::Window, PvTheme::of(this).border);
    rule->setPalette(pal);
    column->addWidget(rule);
    column->addSpacing(18);
    const PvTheme &theme = PvTheme::of(this);
    auto *view = new LegalHtmlView(card);
    QPointer<LegalReaderPage> self(this);
    view->setTree(*_model->root, legalArticleTextStyle(theme), legalArticleOptions(theme, _model, [self](const QString &href) {
        if (self)
            self->onLink(href);
    }));
    _view = view;
    column->addWidget(view);
    return card;
}

QWidget *LegalReaderPage::contactCard()
{
    auto *card = new ReaderCard;
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(20, 16, 20, 16);
    auto *texts = new QVBoxLayout;
    texts->addWidget(text(pv::tr(QStringLiteral("Une question sur ce document ?")), 13, 600, false, card));
    texts->addWidget(text(pv::tr(QStringLiteral("Notre équipe support est disponible pour vous répondre.")), 13, 400, true, card));
    row->addLayout(texts, 1);
    row->addWidget(new PvButton(QStringLiteral("Nous contacter"), [this] {
        if (_go)
            _go(QStringLiteral("/tickets"));
    }, {.size = PvButtonSize::sm}));
    return card;
}

void LegalReaderPage::rebuild()
{
    const int keep = _scroll ? _scroll->verticalScrollBar()->value() : 0;
    delete _content->layout();
    for (QWidget *child : _content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->deleteLater();
    _scroll = nullptr;
    _progressBar = nullptr;
    _tocRows.clear();
    auto *layout = new QHBoxLayout(_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    if (!_model) {
        auto *state = new QWidget(_content);
        auto *column = new QVBoxLayout(state);
        column->addSpacing(32);
        if (_loading) {
            column->addWidget(text(pv::tr(QStringLiteral("Chargement...")), 14, 400, true, state));
        } else {
            column->addWidget(text(pv::tr(QStringLiteral("Document indisponible")), 16, 700, false, state));
            column->addWidget(text(pv::tr(QStringLiteral("Impossible de charger ce document. Vérifiez votre connexion et réessayez.")), 14, 400,
                                   true, state));
            column->addWidget(PvButton::secondary(QStringLiteral("Réessayer"), [this] { detach(load(), QStringLiteral("legal load")); }),
                              0, Qt::AlignLeft);
        }
        column->addStretch();
        layout->addWidget(state);
        return;
    }
    if (_wide && !_model->toc.isEmpty()) {
        auto *toc = tocList();
        toc->setFixedWidth(270);
        layout->addWidget(toc, 0, Qt::AlignTop);
    }
    _scroll = new QScrollArea(_content);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(16);
    const bool demo = _deps.session && _deps.isDemo && _deps.isDemo(_deps.session->user());
    if (legalPageInfo(_slug).isTerms() && _terms && !demo)
        column->addWidget(acceptanceCard());
    if (!_wide && !_model->toc.isEmpty())
        column->addWidget(tocList());
    column->addWidget(articleCard());
    column->addWidget(contactCard());
    column->addStretch();
    _scroll->setWidget(body);
    layout->addWidget(_scroll, 1);
    _progressBar = new LegalProgressBar(_content, LegalProgressBar::Look::gradient);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LegalReaderPage::onScroll);
    _scroll->verticalScrollBar()->setValue(keep);
    emit changed();
}

} // namespace pv::legal_pages
