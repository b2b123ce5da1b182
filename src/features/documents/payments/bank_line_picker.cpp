#include "features/documents/payments/bank_line_picker.h"

#include "core/api/api_client.h"
#include "core/async/detach.h"
#include "core/clock.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/payments/payment_rules.h"
#include "features/documents/payments/payment_widgets.h"
#include "features/documents/payments/payments_style.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/bank/bank_visuals.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace pv::documents {

namespace {

constexpr PvIconData kPickSearch{0xF002, PvIconData::Font::faSolid};
constexpr PvIconData kPickCheck{0xF00C, PvIconData::Font::faSolid};
constexpr PvIconData kPickFilter{0xF0B0, PvIconData::Font::faSolid};
constexpr PvIconData kPickCross{0xF00D, PvIconData::Font::faSolid};
constexpr PvIconData kPickLink{0xF0C1, PvIconData::Font::faSolid};
constexpr PvIconData kPickSparkle{0xF0D0, PvIconData::Font::faSolid};
constexpr int kPickSuggestionsShown = 8;

PvLabel *pickLabel(const QString &text, qreal size, std::function<QColor(const PvTheme &)> color, int weight = 400,
                   int lines = 1)
{
    return new PvLabel(text, [=](const PvTheme &t) { return PvText::sans(size, color(t), {.weight = weight}); }, lines);
}

QWidget *pickBankBadge(const Json &line, bool roomy)
{
    std::optional<QString> icon = asTextOrNull(field(line, "bank_icon"));
    if (!icon)
        icon = asTextOrNull(field(line, "bank_icon_png"));
    return PvBankTile::hex(asTextOrNull(field(line, "bank_bg")), icon, asText(field(line, "bank_name")), roomy ? 40 : 32);
}

} // namespace

PaymentBankLinkPicker::PaymentBankLinkPicker(ApiClient &api, Inputs inputs,
                                             std::function<void(std::optional<Json>)> onSelected, QWidget *parent)
    : QWidget(parent), _api(api), _in(std::move(inputs)), _onSelected(std::move(onSelected))
{
    setObjectName(QStringLiteral("paymentBankLinkPicker"));
    _body = new QVBoxLayout(this);
    _body->setContentsMargins(0, 0, 0, 0);
    _body->setSpacing(PvSpace::s2);
    if (_in.header)
        _body->addWidget(_in.header);

    _searchBlock = new QWidget(this);
    auto *col = new QVBoxLayout(_searchBlock);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(PvSpace::s2);
    _spinner = new PvSpinner(14);
    _spinner->hide();
    PvTextFieldOptions q;
    q.hint = PV_TR_NOOP(QStringLiteral("Montant, nom, communication, date…"));
    q.prefixIcon = kPickSearch;
    q.suffix = _spinner;
    q.dense = !_in.roomy;
    q.onChanged = [this](const QString &text) { onQuery(text); };
    q.onSubmitted = [this](const QString &text) {
        if (_debounce)
            _debounce->stop();
        if (!text.trimmed().isEmpty())
            detach(search(text.trimmed()), QStringLiteral("bank line search"));
    };
    _query = new PvTextField(q);
    _query->setObjectName(QStringLiteral("bankLineQuery"));
    col->addWidget(_query);
    auto *statusRow = new QHBoxLayout;
    _status = pickLabel(QString(), 12, [](const PvTheme &t) { return t.textMuted; });
    statusRow->addWidget(_status, 1);
    _filter = new PayBox(nullptr);
    _filter->setObjectName(QStringLiteral("bankLineUnlinkedFilter"));
    _filter->setAccessibleName(pv::tr(QStringLiteral("Non rapprochées uniquement")));
    auto *chip = new QHBoxLayout(_filter);
    chip->setContentsMargins(PvSpace::s3, 4, PvSpace::s3, 4);
    chip->setSpacing(6);
    _filterIcon = new PvIcon(kPickCheck, 11, std::nullopt);
    chip->addWidget(_filterIcon);
    _filterLabel = pickLabel(pv::tr(QStringLiteral("Non rapprochées uniquement")), 12, [](const PvTheme &t) { return t.text; }, 600);
    chip->addWidget(_filterLabel);
    _filter->setOnTap([this] { toggleUnlinked(); });
    statusRow->addWidget(_filter);
    col->addLayout(statusRow);
    _listHolder = new QWidget(_searchBlock);
    auto *listLayout = new QVBoxLayout(_listHolder);
    listLayout->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_listHolder);
    _body->addWidget(_searchBlock);

    _cardHolder = new QWidget(this);
    auto *cardLayout = new QVBoxLayout(_cardHolder);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    _body->addWidget(_cardHolder);
    _body->addSpacing(_in.footerSpace);

    _debounce = Clock::instance().createTimer();
    _debounce->setSingleShot(true);
    QObject::connect(_debounce.get(), &Timer::timeout, this, [this] {
        const QString text = _query->text();
        if (!text.trimmed().isEmpty())
            detach(search(text.trimmed()), QStringLiteral("bank line search"));
    });
    render();
}

PaymentBankLinkPicker::~PaymentBankLinkPicker() { *_alive = false; }

void PaymentBankLinkPicker::start() { detach(loadSuggestions(), QStringLiteral("bank line suggestions")); }

void PaymentBankLinkPicker::setSelected(std::optional<Json> line)
{
    _selected = std::move(line);
    render();
}

void PaymentBankLinkPicker::setPickEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    render();
}

void PaymentBankLinkPicker::typeQuery(const QString &text) { _query->setText(text); }

void PaymentBankLinkPicker::onQuery(const QString &text)
{
    _debounce->stop();
    if (text.trimmed().isEmpty()) {
        detach(loadSuggestions(), QStringLiteral("bank line suggestions"));
        return;
    }
    // One request once typing pauses.
    _debounce->start(std::chrono::milliseconds(300));
}

void PaymentBankLinkPicker::toggleUnlinked()
{
    if (!_enabled)
        return;
    _unlinkedOnly = !_unlinkedOnly;
    const QString text = _query->text().trimmed();
    if (text.isEmpty())
        detach(loadSuggestions(), QStringLiteral("bank line suggestions"));
    else
        detach(search(text), QStringLiteral("bank line search"));
}

QCoro::Task<Json> PaymentBankLinkPicker::fetch(Json query)
{
    auto getting = _api.get(QStringLiteral("/bank-sync/transactions"), ApiGetOptions().withQuery(std::move(query)));
    co_return co_await std::move(getting);
}

QCoro::Task<void> PaymentBankLinkPicker::loadSuggestions()
{
    const std::shared_ptr<bool> alive = _alive;
    const quint64 generation = ++_generation;
    _loading = true;
    render();
    Json engine = Json::array();
    if (_in.documentId > 0) {
        try {
            auto asking = _api.get(QStringLiteral("/bank-sync/document-suggestions"),
                                   ApiGetOptions().withQuery(Json{{"document_id", std::to_string(_in.documentId)}}));
            const Json answer = co_await std::move(asking);
            engine = asMapList(field(answer, "transactions"));
        } catch (...) {
            engine = Json::array();
        }
        if (!*alive)
            co_return;
    }
    try {
        Json sameAmount = Json::array();
        if (_in.amount > kPaymentCent) {
            Json query = Json::object();
            query["q"] = twoDecimals(_in.amount).toStdString();
            query["per_page"] = "5";
            query["unlinked"] = _unlinkedOnly ? "true" : "false";
            query["direction"] = _in.direction.toStdString();
            auto fetching = fetch(std::move(query));
            const Json answer = co_await std::move(fetching);
            if (!*alive)
                co_return;
            sameAmount = asMapList(field(answer, "transactions"));
        }
        std::vector<Json> candidates;
        std::map<qint64, QStringList> reasons;
        QSet<qint64> seen;
        for (const Json &line : engine) {
            const qint64 id = bank_line::id(line);
            if (seen.contains(id))
                continue;
            seen.insert(id);
            candidates.push_back(line);
            const QStringList why = asStringList(field(line, "match_reasons"));
            if (!why.isEmpty())
                reasons[id] = why;
        }
        for (const Json &line : sameAmount) {
            const qint64 id = bank_line::id(line);
            if (seen.contains(id))
                continue;
            seen.insert(id);
            candidates.push_back(line);
            if (!reasons.count(id))
                reasons[id] = QStringList{PV_TR_NOOP(QStringLiteral("Même montant"))};
        }
        bool available = true;
        if (candidates.empty()) {
            Json probe = Json::object();
            probe["unlinked"] = "false";
            probe["direction"] = _in.direction.toStdString();
            probe["per_page"] = "1";
            auto probing = fetch(std::move(probe));
            const Json answer = co_await std::move(probing);
            if (!*alive)
                co_return;
            available = asInt(field(answer, "total")) > 0;
        }
        if (generation != _generation)
            co_return;
        if (candidates.size() > size_t(kPickSuggestionsShown))
            candidates.resize(kPickSuggestionsShown);
        _rows = std::move(candidates);
        _total = qint64(_rows.size());
        _reasons = std::move(reasons);
        _suggestionMode = true;
        _loading = false;
        _error.clear();
        _available = available;
    } catch (...) {
        if (!*alive || generation != _generation)
            co_return;
        _available = false;
        _loading = false;
    }
    render();
}

QCoro::Task<void> PaymentBankLinkPicker::search(QString text)
{
    const std::shared_ptr<bool> alive = _alive;
    const quint64 generation = ++_generation;
    _loading = true;
    render();
    try {
        Json query = Json::object();
        query["q"] = text.toStdString();
        query["per_page"] = "8";
        query["unlinked"] = _unlinkedOnly ? "true" : "false";
        query["direction"] = _in.direction.toStdString();
        auto fetching = fetch(std::move(query));
        const Json answer = co_await std::move(fetching);
        if (!*alive || generation != _generation)
            co_return;
        _rows.clear();
        for (const Json &line : asMapList(field(answer, "transactions")))
            _rows.push_back(line);
        _total = asInt(field(answer, "total"));
        _suggestionMode = false;
        _loading = false;
        _error.clear();
    } catch (...) {
        if (!*alive || generation != _generation)
            co_return;
        _loading = false;
        _error = pv::tr(QStringLiteral("Recherche impossible pour le moment."));
    }
    render();
}

QString PaymentBankLinkPicker::statusText() const
{
    if (_suggestionMode)
        return _rows.empty() ? pv::tr(QStringLiteral("Aucune suggestion : recherchez une transaction."))
                             : pv::tr(QStringLiteral("Suggestions pour ce document"));
    if (qint64(_rows.size()) < _total)
        return pv::tr(QStringLiteral("{n} résultats, affinez la recherche"), {{"n", QString::number(_total)}});
    return pv::tr(QStringLiteral("{n} résultat(s)"), {{"n", QString::number(_total)}});
}

QWidget *PaymentBankLinkPicker::amountColumn(const Json &line)
{
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const double amount = asDouble(field(line, "amount"));
    auto *value = pickLabel(fmtMoney(amount), 13.5, [amount](const PvTheme &t) {
        return amount >= 0 ? payments_style::amountIn(t) : payments_style::amountOut(t);
    }, 700);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    col->addWidget(value);
    if (const auto rest = bank_line::partlyLinkedRest(line)) {
        auto *hint = pickLabel(pv::tr(QStringLiteral("reste {amount}"), {{"amount", fmtMoney(*rest)}}), 11,
                               [](const PvTheme &t) { return t.textMuted; });
        hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        col->addWidget(hint);
    }
    return box;
}

QWidget *PaymentBankLinkPicker::rowWidget(const Json &line)
{
    const bool linked = bank_line::fullyLinked(line);
    auto *row = new PayBox([linked](const PvTheme &t, bool) {
        return PayBox::Look{.fill = t.surface, .border = QColor(), .borderWidth = 0, .radius = 0,
                            .hoverFill = linked ? QColor() : t.hover};
    });
    row->setObjectName(QStringLiteral("bankLineRow"));
    auto *h = new QHBoxLayout(row);
    const int pad = _in.roomy ? PvSpace::s3 : PvSpace::s2;
    h->setContentsMargins(PvSpace::s3, pad, PvSpace::s3, pad);
    h->setSpacing(PvSpace::s3);
    h->addWidget(pickBankBadge(line, _in.roomy));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(pickLabel(bank_line::title(line), 13.5, [](const PvTheme &t) { return t.text; }, 700));
    texts->addWidget(pickLabel(bank_line::subtitle(line), 12, [](const PvTheme &t) { return t.textMuted; }));
    const qint64 id = bank_line::id(line);
    if (linked) {
        texts->addWidget(pickLabel(pv::tr(QStringLiteral("Déjà rapprochée")), 11, [](const PvTheme &t) { return t.textMuted; }, 700));
    } else if (_suggestionMode && _reasons.count(id)) {
        QStringList shown;
        for (const QString &r : _reasons.at(id))
            shown << pv::tr(r);
        auto *why = new QHBoxLayout;
        why->setSpacing(4);
        why->addWidget(new PvIcon(kPickSparkle, 10, std::nullopt));
        why->addWidget(pickLabel(shown.join(QStringLiteral(" · ")), 11.5, [](const PvTheme &t) { return t.accent; }, 500), 1);
        texts->addLayout(why);
    }
    h->addLayout(texts, 1);
    h->addWidget(amountColumn(line));
    if (linked) {
        setLockedLook(row, true);
    } else if (_enabled) {
        row->setOnTap([this, line] {
            if (QWidget *f = focusWidget())
                f->clearFocus();
            if (_onSelected)
                _onSelected(line);
        });
    }
    return row;
}

QWidget *PaymentBankLinkPicker::selectedCard(const Json &line)
{
    auto *card = new PayBox([](const PvTheme &t, bool) {
        return PayBox::Look{.fill = t.accentSoft, .border = t.accent, .borderWidth = 1.5, .radius = 12};
    });
    card->setObjectName(QStringLiteral("bankLineSelected"));
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
    col->setSpacing(PvSpace::s2);
    auto *h = new QHBoxLayout;
    h->setSpacing(PvSpace::s3);
    h->addWidget(pickBankBadge(line, _in.roomy));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(pickLabel(bank_line::title(line), 13.5, [](const PvTheme &t) { return t.text; }, 700));
    texts->addWidget(pickLabel(bank_line::subtitle(line), 12, [](const PvTheme &t) { return t.textMuted; }, 400, 2));
    h->addLayout(texts, 1);
    h->addWidget(amountColumn(line));
    std::function<void()> remove;
    if (_enabled)
        remove = [this] {
            if (_onSelected)
                _onSelected(std::nullopt);
        };
    auto *cross = new PvIconButton(kPickCross, remove, {.size = 26, .tooltip = PV_TR_NOOP(QStringLiteral("Retirer la liaison"))});
    cross->setObjectName(QStringLiteral("bankLineUnselect"));
    h->addWidget(cross);
    col->addLayout(h);
    auto *note = new QHBoxLayout;
    note->setSpacing(6);
    note->addWidget(new PvIcon(kPickLink, 11, std::nullopt));
    note->addWidget(pickLabel(pv::tr(QStringLiteral("Le paiement sera lié à cette transaction (date de la banque, mode "
                                                    "Virement).")),
                              12, [](const PvTheme &t) { return t.accent; }, 500, 2),
                    1);
    col->addLayout(note);
    return card;
}

void PaymentBankLinkPicker::render()
{
    setVisible(_selected || _available);
    _cardHolder->setVisible(bool(_selected));
    _searchBlock->setVisible(!_selected);
    auto clear = [](QWidget *holder) {
        const auto children = holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *c : children) {
            c->hide();
            c->deleteLater();
        }
    };
    clear(_cardHolder);
    if (_selected) {
        _cardHolder->layout()->addWidget(selectedCard(*_selected));
        return;
    }
    _spinner->setVisible(_loading);
    _query->input()->setEnabled(_enabled);
    _filter->setEnabled(_enabled);
    const bool on = _unlinkedOnly;
    _filterIcon->setIcon(on ? kPickCheck : kPickFilter);
    _filter->setLook([on](const PvTheme &t, bool) {
        return PayBox::Look{.fill = on ? t.accentSoft : t.surfaceAlt, .border = on ? t.accentBorder : t.border,
                            .borderWidth = 1, .radius = 999, .hoverFill = on ? t.accentSoft : t.hover};
    });
    _filterIcon->setColor(on ? std::optional<QColor>(PvTheme::of(this).accent) : std::optional<QColor>(PvTheme::of(this).textMuted));
    _filterLabel->setStyleFn([on](const PvTheme &t) { return PvText::sans(12, on ? t.accent : t.textSecondary, {.weight = 600}); });
    _filter->setAccessibleDescription(on ? pv::tr(QStringLiteral("activé")) : pv::tr(QStringLiteral("désactivé")));
    _status->setText(statusText());
    clear(_listHolder);
    QWidget *shown = nullptr;
    if (!_error.isEmpty()) {
        shown = pickLabel(_error, 12.5, [](const PvTheme &t) { return payments_style::danger(t); }, 500, 2);
    } else if (!_rows.empty()) {
        auto *list = new QWidget;
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(1); // the frame's colour shows through as the divider
        for (const Json &line : _rows)
            rows->addWidget(rowWidget(line));
        auto *frame = new PayBox([](const PvTheme &t, bool) {
            return PayBox::Look{.fill = t.border, .border = t.border, .borderWidth = 1, .radius = 10};
        });
        auto *frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(1, 1, 1, 1);
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(list);
        list->adjustSize();
        scroll->setMaximumHeight(_in.roomy ? 320 : 280);
        scroll->setMinimumHeight(std::min(list->sizeHint().height(), _in.roomy ? 320 : 280));
        frameLayout->addWidget(scroll);
        shown = frame;
    } else if (!_loading && !_suggestionMode && !_query->text().trimmed().isEmpty()) {
        shown = pickLabel(_unlinkedOnly ? pv::tr(QStringLiteral("Aucune transaction bancaire libre ne correspond."))
                                        : pv::tr(QStringLiteral("Aucune transaction bancaire ne correspond.")),
                          12.5, [](const PvTheme &t) { return t.textMuted; });
    }
    if (shown)
        _listHolder->layout()->addWidget(shown);
}

} // namespace pv::documents
