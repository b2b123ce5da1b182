#include "features/legal_pages/legal_acceptance_sheet.h"
#include "features/legal_pages/legal_progress_bar.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/session/app_session.h"
#include "data/repositories/legal_repository.h"
#include "features/legal_pages/legal_article_model.h"
#include "features/legal_pages/legal_signed_copy.h"
#include "features/legal_pages/legal_theme_sheet.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/overlay_host.h"
#include "ui/components/toast.h"
#include "ui/components/toggles.h"
#include "ui/legal_html/legal_html_view.h"

#include <QBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace pv::legal_pages {

namespace {

constexpr int kSheetWideFrom = 760;


PvLabel *divider(QWidget *parent)
{
    auto *line = new PvLabel(QString(), [](const PvTheme &) { return PvText::xs(); }, 1, parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, PvTheme::of(parent).border);
    line->setPalette(pal);
    return line;
}

} // namespace

LegalAcceptanceSheet::LegalAcceptanceSheet(LegalTermsStatus status, bool blocking, LegalGateDeps deps, QWidget *parent)
    : QWidget(parent)
    , _status(std::move(status))
    , _blocking(blocking)
    , _deps(std::move(deps))
{
    const PvTheme &theme = PvTheme::of(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(28, 20, 28, 28);
    column->setSpacing(0);
    for (int i = 0; i < _status.documents.size(); ++i) {
        const LegalDocument &doc = _status.documents[i];
        if (i > 0) {
            column->addSpacing(24);
            column->addWidget(divider(content));
            column->addSpacing(23);
        }
        auto *title = new PvLabel(doc.title, [](const PvTheme &t) { return PvText::sans(20, t.text, {.weight = 700, .height = 1.4}); }, 0,
                                  content);
        column->addWidget(title);
        column->addSpacing(2);
        auto *date = new PvLabel(pv::tr(QStringLiteral("Date de dernière mise à jour")) + QStringLiteral(" : ") + legalDateText(doc.updatedAt),
                                 [](const PvTheme &t) { return PvText::sans(12, t.textMuted, {.height = 1.33}); }, 1, content);
        column->addWidget(date);
        column->addSpacing(16);
        const auto model = LegalArticleModel::parse(doc.content);
        auto *view = new LegalHtmlView(content);
        view->setTree(*model->root, legalArticleTextStyle(theme), legalArticleOptions(theme, model, {}));
        column->addWidget(view);
    }
    column->addStretch(1);
    _scroll->setWidget(content);
    outer->addWidget(_scroll, 1);
    _progressBar = new LegalProgressBar(this);
    _progressBar->setFixedHeight(3);

    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("legalSheetFooter"));
    auto *footerLayout = new QBoxLayout(QBoxLayout::LeftToRight, footer);
    footerLayout->setContentsMargins(28, 14, 28, 14);
    auto *boxColumn = new QVBoxLayout;
    _box = new PvCheckbox(false, [this](std::optional<bool> v) { setTicked(v.value_or(false)); },
                          {.label = QStringLiteral("J'ai lu et j'accepte les conditions générales")}, footer);
    boxColumn->addWidget(_box);
    _hint = PvLabel::translated(QStringLiteral("Faites défiler les conditions jusqu'à la fin pour pouvoir les accepter."),
                                [](const PvTheme &t) { return PvText::xs(t.textMuted); }, 0, footer);
    boxColumn->addWidget(_hint);
    footerLayout->addLayout(boxColumn, 1);
    if (_blocking) {
        _secondary = PvButton::secondary(QStringLiteral("Se déconnecter"), [this] { detach(signOut(), QStringLiteral("legal sign-out")); });
    } else {
        _secondary = PvButton::secondary(QStringLiteral("Annuler"), [this] { PvOverlayEntry::popFrom(this, std::nullopt); });
    }
    _accept = new PvButton(QStringLiteral("J'accepte les conditions générales"), {},
                           {.size = PvButtonSize::md, .icon = PvIconData{0xE5CA}});
    footerLayout->addWidget(_secondary);
    footerLayout->addWidget(_accept);
    outer->addWidget(footer);

    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LegalAcceptanceSheet::onScroll);
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &LegalAcceptanceSheet::onScroll);
    refresh();
}

void LegalAcceptanceSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A text that fits without scrolling counts as read to the end.
    QTimer::singleShot(0, this, &LegalAcceptanceSheet::onScroll);
}

void LegalAcceptanceSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _progressBar->setGeometry(0, 0, width(), 3);
    _progressBar->raise();
    if (auto *footer = findChild<QWidget *>(QStringLiteral("legalSheetFooter"))) {
        auto *layout = static_cast<QBoxLayout *>(footer->layout());
        const bool wide = width() >= kSheetWideFrom;
        // Wide: box, cancel or sign out, accept in one row. Narrow: box, then
        // accept over the other button, both at full width.
        layout->removeWidget(_secondary);
        layout->removeWidget(_accept);
        while (layout->count() > 1)
            delete layout->takeAt(1);
        layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        layout->setContentsMargins(wide ? 28 : 16, 14, wide ? 28 : 16, 14);
        if (QLayout *column = _scroll->widget() ? _scroll->widget()->layout() : nullptr)
            column->setContentsMargins(wide ? 28 : 16, 20, wide ? 28 : 16, 28);
        const QSizePolicy::Policy h = wide ? QSizePolicy::Preferred : QSizePolicy::Expanding;
        _accept->setSizePolicy(h, QSizePolicy::Fixed);
        _secondary->setSizePolicy(h, QSizePolicy::Fixed);
        layout->addSpacing(wide ? 20 : 12);
        layout->addWidget(wide ? _secondary : _accept);
        layout->addSpacing(wide ? 10 : 8);
        layout->addWidget(wide ? _accept : _secondary);
    }
}

void LegalAcceptanceSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const PvTheme &theme = PvTheme::of(this);
    p.fillRect(rect(), theme.surface);
    if (auto *footer = findChild<QWidget *>(QStringLiteral("legalSheetFooter"))) {
        p.fillRect(footer->geometry(), theme.surfaceAlt);
        p.fillRect(QRect(footer->x(), footer->y(), footer->width(), 1), theme.border);
    }
}

void LegalAcceptanceSheet::onScroll()
{
    const QScrollBar *bar = _scroll->verticalScrollBar();
    const int max = bar->maximum();
    const int pixels = bar->value();
    const qreal progress = max <= 0 ? 1.0 : std::clamp<qreal>(qreal(pixels) / max, 0, 1);
    const bool atEnd = pixels >= max - kEndSlack;
    if ((atEnd && !_reachedEnd) || std::abs(progress - _progress) > 0.01) {
        _progress = progress;
        if (atEnd)
            _reachedEnd = true;
        refresh();
    }
}

void LegalAcceptanceSheet::setTicked(bool ticked)
{
    if (!_reachedEnd || _submitting)
        return;
    _ticked = ticked;
    refresh();
}

void LegalAcceptanceSheet::refresh()
{
    static_cast<LegalProgressBar *>(_progressBar)->setValue(_progress);
    _progressBar->update();
    _box->setValue(_ticked);
    _box->setEnabled(_reachedEnd && !_submitting);
    _hint->setVisible(!_reachedEnd);
    _accept->setLoading(_submitting);
    _accept->setOnPressed(canSubmit() ? std::function<void()>([this] { detach(submit(), QStringLiteral("legal accept")); })
                                      : std::function<void()>());
    _secondary->setEnabled(!_submitting);
    emit stateChanged();
}

LegalAcceptance LegalAcceptanceSheet::buildAcceptance() const
{
    LegalAcceptance a;
    const Json user = _deps.session ? _deps.session->user() : Json::object();
    a.userId = asInt(field(user, "id"));
    const qint64 shop = asInt(field(user, "default_shop_id"));
    if (shop > 0)
        a.shopId = shop;
    a.version = _status.version.value;
    a.versionDate = _status.version.date;
    a.acceptedAt = QDateTime::currentDateTime();
    QString name = _deps.session ? _deps.session->displayName().trimmed() : QString();
    if (name.contains(QLatin1Char('@')))
        name.clear();
    a.fullName = name;
    a.locale = PvI18n::instance().language();
    a.userAgent = QStringLiteral("Pelvaro macOS");
    a.pendingSync = true;
    return a;
}

QCoro::Task<void> LegalAcceptanceSheet::submit()
{
    if (!canSubmit() || !_deps.legal)
        co_return;
    _submitting = true;
    refresh();
    QPointer<LegalAcceptanceSheet> self(this);
    QPointer<QWidget> window(this->window());
    const LegalGateDeps deps = _deps;
    LegalAcceptance result;
    try {
        result = co_await deps.legal->accept(buildAcceptance());
    } catch (...) {
        if (self) {
            _submitting = false;
            refresh();
            PvToast::show(self, pv::tr(QStringLiteral("Impossible d'enregistrer votre acceptation. Réessayez.")),
                          {.type = PvToastType::error});
        }
        co_return;
    }
    LegalAcceptanceGate::instance().bumpChanges();
    if (!self)
        co_return;
    if (result.pendingSync) {
        detach(LegalAcceptanceGate::instance().resumeSync(window, deps, result.userId, true), QStringLiteral("legal resume"));
        PvToast::show(window, pv::tr(QStringLiteral("Acceptation enregistrée sur cet appareil. Envoi au serveur en cours.")),
                      {.type = PvToastType::info, .durationMs = 4000});
    } else {
        PvToast::show(window, pv::tr(QStringLiteral("Merci, votre acceptation est enregistrée.")),
                      {.type = PvToastType::success, .title = pv::tr(QStringLiteral("Conditions acceptées")), .durationMs = 4000});
    }
    emit accepted(result);
    PvOverlayEntry::popFrom(this, QVariant(true));
}

QCoro::Task<void> LegalAcceptanceSheet::signOut()
{
    QPointer<LegalAcceptanceSheet> self(this);
    if (_deps.session) {
        try {
            co_await _deps.session->logout();
        } catch (...) {
        }
    }
    if (self)
        PvOverlayEntry::popFrom(self, std::nullopt);
}

} // namespace pv::legal_pages
