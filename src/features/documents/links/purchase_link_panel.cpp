#include "features/documents/links/purchase_link_panel.h"

#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "data/models/api_ack.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/documents_style.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/modal.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace pv::documents {

namespace {

constexpr PvIconData kLinkIcon{0xF362, PvIconData::Font::faSolid};
constexpr PvIconData kUnlinkIcon{0xF127, PvIconData::Font::faSolid};
constexpr int kCandidatesMaxHeight = 280;
constexpr int kPanelHeight = 500;

QString textOf(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key))
        return {};
    const Json &v = map[key];
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    return {};
}

qint64 idOf(const Json &map)
{
    if (map.is_object() && map.contains("id") && map["id"].is_number_integer())
        return map["id"].get<qint64>();
    return textOf(map, "id").toLongLong();
}

QString orDash(const QString &text) { return text.isEmpty() ? QStringLiteral("-") : text; }

PvLabel *line(const QString &text, PvLabel::StyleFn style, QWidget *parent)
{
    auto *label = new PvLabel(text, std::move(style), 1, parent);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

double purchaseLinkAmount(const Json &value)
{
    if (value.is_number())
        return std::isfinite(value.get<double>()) ? value.get<double>() : 0.0;
    if (value.is_string()) {
        bool ok = false;
        const double parsed = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        return ok && std::isfinite(parsed) ? parsed : 0.0;
    }
    return 0;
}

PurchaseLinkTiles PurchaseLinkTiles::of(double signedTotal, const Json &summary)
{
    PurchaseLinkTiles t;
    t.total = std::abs(signedTotal);
    t.offset = summary.is_object() && summary.contains("credit_offset") ? purchaseLinkAmount(summary["credit_offset"])
                                                                         : 0.0;
    t.left = std::max(0.0, t.total - t.offset);
    return t;
}

PurchaseLinkPanel::PurchaseLinkPanel(qint64 documentId, bool isCredit, double total, QWidget *parent)
    : QWidget(parent)
    , _id(documentId)
    , _isCredit(isCredit)
    , _total(total)
    , _debounce(Clock::instance().createTimer())
{
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    // The modal takes its height when it opens: the panel keeps room for its
    // lists from the start instead of the spinner's height.
    setMinimumHeight(kPanelHeight);
    _debounce->setSingleShot(true);
    connect(_debounce.get(), &Timer::timeout, this, [this] { detach(search(_typed), QStringLiteral("purchase link search")); });
    render();
}

void PurchaseLinkPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The company's repositories are found through the window: load once shown in it.
    if (_started)
        return;
    _started = true;
    detach(reload(), QStringLiteral("purchase link load"));
}

PurchaseLinkPanel::~PurchaseLinkPanel() = default;

QList<Json> PurchaseLinkPanel::linked() const
{
    const char *key = _isCredit ? "linked_purchases" : "linked_credit_notes";
    QList<Json> out;
    if (_links.is_object() && _links.contains(key) && _links[key].is_array())
        for (const Json &entry : _links[key])
            if (entry.is_object())
                out.append(entry);
    return out;
}

QStringList PurchaseLinkPanel::tileTexts() const { return _tileTexts; }

void PurchaseLinkPanel::setSearchText(const QString &text)
{
    _typed = text;
    _debounce->start(std::chrono::milliseconds(kSearchDelayMs));
}

QCoro::Task<void> PurchaseLinkPanel::reload()
{
    QPointer<PurchaseLinkPanel> self(this);
    Repositories *repos = reposOf(this);
    if (!repos) {
        _loading = false;
        render();
        co_return;
    }
    std::exception_ptr failure;
    try {
        auto summary = repos->documents->purchaseCreditLinks(_id);
        auto found = repos->documents->purchaseCreditCandidates(
            _id, _query.isEmpty() ? std::nullopt : std::optional<QString>(_query));
        Json links = co_await std::move(summary);
        QList<Json> candidates = co_await std::move(found);
        if (!self)
            co_return;
        _links = std::move(links);
        _candidates = std::move(candidates);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    _loading = false;
    render();
    if (failure)
        reportError(this, failure);
}

QCoro::Task<void> PurchaseLinkPanel::search(QString text)
{
    QPointer<PurchaseLinkPanel> self(this);
    _query = text;
    Repositories *repos = reposOf(this);
    if (!repos)
        co_return;
    try {
        auto found = repos->documents->purchaseCreditCandidates(
            _id, text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        QList<Json> candidates = co_await std::move(found);
        // A slow answer to an older text never replaces a newer one.
        if (!self || _query != text)
            co_return;
        _candidates = std::move(candidates);
        render();
    } catch (...) {
    }
}

QCoro::Task<void> PurchaseLinkPanel::link(qint64 otherId) { return run(otherId, true); }
QCoro::Task<void> PurchaseLinkPanel::unlink(qint64 otherId) { return run(otherId, false); }

QCoro::Task<void> PurchaseLinkPanel::run(qint64 otherId, bool linking)
{
    if (_busy)
        co_return;
    QPointer<PurchaseLinkPanel> self(this);
    Repositories *repos = reposOf(this);
    if (!repos)
        co_return;
    _busy = true;
    render();
    std::exception_ptr failure;
    bool answered = false;
    try {
        auto sending = linking ? repos->documents->linkPurchase(_id, otherId)
                               : repos->documents->unlinkPurchaseCredit(_id, otherId);
        const ApiAck ack = co_await std::move(sending);
        if (!self)
            co_return;
        answered = true;
        if (!ack.message.isEmpty())
            PvToast::show(this, ack.message, {.type = ack.success ? PvToastType::success : PvToastType::error});
        if (ack.success)
            *_changed = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        reportError(this, failure);
    if (answered) {
        auto reloading = reload();
        co_await std::move(reloading);
        if (!self)
            co_return;
    }
    _busy = false;
    render();
}

void PurchaseLinkPanel::render()
{
    QString typed = _typed;
    if (_content) {
        _content->hide();
        _content->deleteLater();
    }
    _content = new QWidget(this);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PvSpace::s3);
    _tileTexts.clear();
    if (_loading) {
        column->addWidget(new PvSpinner(28, {}, _content), 0, Qt::AlignCenter);
        _column->addWidget(_content);
        _content->show();
        return;
    }
    const PurchaseLinkTiles tiles = PurchaseLinkTiles::of(_total, _links);
    auto *tileRow = new QHBoxLayout();
    tileRow->setSpacing(PvSpace::s2);
    const std::pair<const char *, double> figures[] = {
        {"Montant total", tiles.total}, {"Compensé", tiles.offset}, {"Reste dû", tiles.left}};
    for (const auto &[caption, amount] : figures) {
        auto *tile = new QWidget(_content);
        tile->setAutoFillBackground(true);
        QPalette palette = tile->palette();
        palette.setColor(QPalette::Window, style::theme(this).surfaceAlt);
        tile->setPalette(palette);
        auto *inner = new QVBoxLayout(tile);
        inner->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
        inner->addWidget(line(pv::tr(QString::fromUtf8(caption)).toUpper(),
                              [](const PvTheme &t) { return PvText::xxs(t.textMuted, 600); }, tile));
        inner->addWidget(line(fmtMoney(amount), [](const PvTheme &t) { return PvText::base(t.text, 700); }, tile));
        _tileTexts << fmtMoney(amount);
        tileRow->addWidget(tile, 1);
    }
    column->addLayout(tileRow);

    column->addWidget(PvLabel::translated(_isCredit ? QString::fromUtf8("Factures d'achat liées")
                                                    : QString::fromUtf8("Notes de crédit liées"),
                                          [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    const QList<Json> links = linked();
    if (links.isEmpty()) {
        auto *none = PvLabel::translated(QStringLiteral("Aucun lien pour le moment"),
                                         [](const PvTheme &t) { return PvText::sm(t.textMuted); });
        QFont italic = none->font();
        italic.setItalic(true);
        none->setFont(italic);
        column->addWidget(none);
    }
    for (const Json &doc : links) {
        auto *row = new QHBoxLayout();
        auto *texts = new QVBoxLayout();
        texts->addWidget(line(textOf(doc, "document_number"), [](const PvTheme &t) { return PvText::sm(t.text, 600); },
                              _content));
        texts->addWidget(line(QStringList{orDash(textOf(doc, "supplier")), textOf(doc, "date"),
                                          fmtMoney(std::abs(purchaseLinkAmount(doc.value("total", Json()))))}
                                  .join(QString::fromUtf8(" · ")),
                              [](const PvTheme &t) { return PvText::xs(t.textMuted); }, _content));
        row->addLayout(texts, 1);
        auto *offset = new QVBoxLayout();
        offset->addWidget(new PvLabel(fmtMoney(purchaseLinkAmount(doc.value("offset_amount", Json()))),
                                      [](const PvTheme &t) { return PvText::sm(t.text, 600); }, 1, _content),
                          0, Qt::AlignRight);
        offset->addWidget(new PvLabel(pv::tr(QString::fromUtf8("compensé")),
                                      [](const PvTheme &t) { return PvText::xxs(t.textMuted); }, 1, _content),
                          0, Qt::AlignRight);
        row->addLayout(offset);
        const qint64 other = idOf(doc);
        row->addWidget(new PvIconButton(kUnlinkIcon,
                                        _busy ? std::function<void()>()
                                              : std::function<void()>([this, other] {
                                                    detach(unlink(other), QStringLiteral("purchase unlink"));
                                                }),
                                        {.size = 30, .tooltip = PV_TR_NOOP("Retirer le lien")}, _content));
        column->addLayout(row);
    }

    column->addWidget(PvLabel::translated(_isCredit ? QString::fromUtf8("Ajouter une facture d'achat")
                                                    : QString::fromUtf8("Ajouter une note de crédit"),
                                          [](const PvTheme &t) { return PvText::sm(t.text, 600); }));
    auto *field = new PvTextField({.hint = QString::fromUtf8("N° de document ou fournisseur"),
                                   .initialValue = typed,
                                   .onChanged = [this](const QString &text) { setSearchText(text); }},
                                  _content);
    column->addWidget(field);
    auto *scroll = new QScrollArea(_content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(kCandidatesMaxHeight);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget();
    list->setAutoFillBackground(true);
    QPalette listPalette = list->palette();
    listPalette.setColor(QPalette::Window, style::theme(this).surface);
    list->setPalette(listPalette);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    if (_candidates.isEmpty())
        rows->addWidget(PvLabel::translated(QString::fromUtf8("Aucun document trouvé"),
                                            [](const PvTheme &t) { return PvText::sm(t.textMuted); }));
    for (const Json &doc : _candidates) {
        auto *row = new QHBoxLayout();
        auto *texts = new QVBoxLayout();
        texts->addWidget(line(textOf(doc, "document_number"), [](const PvTheme &t) { return PvText::sm(t.text, 600); },
                              list));
        texts->addWidget(line(QStringList{orDash(textOf(doc, "supplier")), textOf(doc, "date"),
                                          fmtMoney(std::abs(purchaseLinkAmount(doc.value("total", Json())))),
                                          pv::tr(QString::fromUtf8("reste dû")) + QLatin1Char(' ') +
                                              fmtMoney(purchaseLinkAmount(doc.value("remaining", Json())))}
                                  .join(QString::fromUtf8(" · ")),
                              [](const PvTheme &t) { return PvText::xs(t.textMuted); }, list));
        row->addLayout(texts, 1);
        if (doc.value("linked", false)) {
            row->addWidget(new PvLabel(pv::tr(QString::fromUtf8("Liée")),
                                       [](const PvTheme &t) { return PvText::sm(t.accent, 700); }, 1, list));
        } else {
            const qint64 other = idOf(doc);
            auto *button = new PvButton(QStringLiteral("Lier"),
                                        _busy ? std::function<void()>()
                                              : std::function<void()>([this, other] {
                                                    detach(link(other), QStringLiteral("purchase link"));
                                                }),
                                        {.size = PvButtonSize::sm, .icon = kLinkIcon}, list);
            button->setObjectName(QStringLiteral("purchase-link-") + QString::number(other));
            row->addWidget(button);
        }
        rows->addLayout(row);
    }
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll);
    column->addStretch(1);
    _column->addWidget(_content);
    _content->show();
}

QCoro::Task<bool> linkPurchaseDocuments(QWidget *context, DocumentActionTarget target)
{
    const bool isCredit = target.total < 0;
    auto *panel = new PurchaseLinkPanel(target.id, isCredit, target.total);
    // Read after the modal has closed and deleted the panel.
    const std::shared_ptr<bool> changed = panel->changedFlag();
    PvModalOptions options;
    options.title = isCredit ? QString::fromUtf8("Lier à des factures d'achat") : QString::fromUtf8("Lier des notes de crédit");
    options.subtitle = pv::tr(QString::fromUtf8(
        "La note de crédit vient en déduction du reste dû des achats liés. Aucun mouvement d'argent n'est créé."));
    options.icon = PvIconData{0xF362, PvIconData::Font::faSolid};
    options.size = PvModalSize::lg;
    auto showing = showPvModal(context, panel, options);
    co_await std::move(showing);
    co_return *changed;
}

} // namespace pv::documents
