#include "features/documents/form/fx_card.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/documents/documents_style.h"
#include "features/documents/form/form_text_field.h"
#include "theme/pv_text.h"
#include "ui/components/button.h"
#include "ui/components/loaders.h"
#include "ui/components/select.h"
#include "ui/components/toast.h"
#include "ui/views/cards/card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pv::documents {

namespace {

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals); // always a decimal point
}

} // namespace

FxCard::FxCard(qint64 documentId, Repositories *repos, std::function<QCoro::Task<void>()> onApplied, QWidget *parent)
    : QWidget(parent), _documentId(documentId), _repos(repos), _onApplied(std::move(onApplied))
{
    const PvTheme &t = style::theme(this);
    auto *content = new QWidget;
    _stack = new QStackedLayout(content);
    _stack->addWidget(PvSkeleton::lines(12, 2));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    QPointer<FxCard> self(this);
    PvSelectOptions selectOptions;
    selectOptions.label = PV_TR_NOOP(QStringLiteral("Devise"));
    selectOptions.searchable = true;
    selectOptions.width = 200;
    _select = new PvSelect({}, std::nullopt,
                           [self](std::optional<QVariant> value) {
                               if (!self || !value)
                                   return;
                               const QString code = value->toString();
                               if (code != self->_currency)
                                   detach(self->preview(code), QStringLiteral("currency card preview"));
                           },
                           selectOptions);
    _select->setFixedWidth(200);
    row->addWidget(_select, 0, Qt::AlignBottom);
    _rateLabel = plainLabel(QString(), PvText::xs(t.textMuted));
    _rateLabel->setWordWrap(true);
    row->addWidget(_rateLabel, 1, Qt::AlignBottom);
    column->addLayout(row);

    _detect = new PvButton(
        QString(),
        [self] {
            if (self && self->detectedCode())
                detach(self->preview(*self->detectedCode()), QStringLiteral("currency card detection"));
        },
        PvButtonOptions{.variant = PvButtonVariant::ghost, .size = PvButtonSize::sm});
    column->addWidget(_detect, 0, Qt::AlignLeft);
    _total = plainLabel(QString(), PvText::sm(t.text, 600));
    column->addWidget(_total);
    _convert = new PvButton(
        QString(),
        [self] {
            if (self)
                detach(self->convert(), QStringLiteral("currency card conversion"));
        },
        PvButtonOptions{.variant = PvButtonVariant::primary, .size = PvButtonSize::sm});
    column->addWidget(_convert, 0, Qt::AlignLeft);
    _stack->addWidget(body);

    PvCardOptions options;
    options.title = PV_TR_NOOP(QStringLiteral("Devise du document"));
    options.icon = PvIconData{0xF51E, PvIconData::Font::faSolid};
    options.padding = QMargins(style::kCardPadding, style::kCardPadding, style::kCardPadding, style::kCardPadding);
    auto *card = new PvCard(content, options);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    refresh();
}

void FxCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!_started)
        detach(reload(), QStringLiteral("currency card"));
}

QList<std::pair<QString, QString>> FxCard::currencies() const
{
    QList<std::pair<QString, QString>> list;
    const Json &offered = field(_fx, "currencies");
    if (offered.is_object() && !offered.empty()) {
        for (const auto &[code, symbol] : offered.items())
            list.append({QString::fromStdString(code).toUpper(), asText(symbol)});
        return list;
    }
    return {{QStringLiteral("EUR"), QStringLiteral("€")},
            {QStringLiteral("USD"), QStringLiteral("$")},
            {QStringLiteral("GBP"), QStringLiteral("£")},
            {QStringLiteral("CHF"), QStringLiteral("CHF")}};
}

std::optional<QString> FxCard::detectedCode() const
{
    const QString code = asText(field(field(_fx, "detected"), "code")).trimmed().toUpper();
    return code.isEmpty() ? std::nullopt : std::optional(code);
}

QString FxCard::rateText() const
{
    if (_currency == QLatin1String("EUR"))
        return pv::tr(QStringLiteral("Document en euros : aucune conversion."));
    const QString date = _rateDate.value_or(QString());
    if (!_rate)
        return pv::tr(QStringLiteral("Taux indisponible pour {cur} au {date}."),
                      {{QStringLiteral("cur"), _currency}, {QStringLiteral("date"), date}});
    return pv::tr(QStringLiteral("BCE au {date} : 1 EUR = {rate} {cur} · 1 {cur} = {inv} €"),
                  {{QStringLiteral("date"), date},
                   {QStringLiteral("rate"), fixed(*_rate, 4)},
                   {QStringLiteral("cur"), _currency},
                   {QStringLiteral("inv"), *_rate != 0 ? fixed(1 / *_rate, 4) : QStringLiteral("-")}});
}

void FxCard::refresh()
{
    _stack->setCurrentIndex(_loading ? 0 : 1);
    std::vector<PvSelectItem> items;
    bool known = false;
    for (const auto &[code, symbol] : currencies()) {
        PvSelectItem item;
        item.id = code;
        item.name = code + QStringLiteral(" · ") + symbol;
        items.push_back(item);
        known = known || code == _currency;
    }
    _select->setItems(std::move(items));
    _select->setValue(known ? std::optional<QVariant>(_currency) : std::nullopt);
    _rateLabel->setText(rateText());

    const std::optional<QString> detected = detectedCode();
    const bool showDetect = detected && *detected != _currency;
    _detect->setVisible(showDetect);
    if (showDetect) {
        const qint64 hits = asInt(field(field(_fx, "detected"), "hits"));
        _detect->setLabel(pv::tr(QStringLiteral("Détecté dans le document : {cur} ({n} occurrences)"),
                                 {{QStringLiteral("cur"), *detected}, {QStringLiteral("n"), QString::number(hits)}}));
    }
    _detect->setEnabled(!_busy);

    const double original = asDouble(field(_fx, "original_total"));
    const bool showTotal = _currency != QLatin1String("EUR") && original > 0;
    _total->setVisible(showTotal);
    if (showTotal)
        _total->setText(pv::tr(QStringLiteral("Total d'origine : {amount} {cur}"),
                               {{QStringLiteral("amount"), fixed(original, 2)}, {QStringLiteral("cur"), _currency}}));

    const bool euro = _currency == QLatin1String("EUR");
    _convert->setLabel(euro ? PV_TR_NOOP(QStringLiteral("Ramener les montants en euros"))
                            : PV_TR_NOOP(QStringLiteral("Convertir les montants au taux du jour")));
    _convert->setLoading(_busy);
    _convert->setEnabled(!_busy && (euro || _rate.has_value()));
}

QCoro::Task<void> FxCard::reload()
{
    _started = true;
    QPointer<FxCard> self(this);
    if (!_repos) {
        _loading = false;
        refresh();
        co_return;
    }
    try {
        const Json answer = co_await _repos->documents->reviewData(_documentId);
        if (!self)
            co_return;
        _fx = asMap(field(answer, "fx"));
        _currency = asText(field(_fx, "currency")).trimmed().toUpper();
        if (_currency.isEmpty())
            _currency = QStringLiteral("EUR");
        const Json &rate = field(_fx, "rate");
        _rate = rate.is_number() ? std::optional<double>(rate.get<double>()) : std::nullopt;
        _rateDate = asTextOrNull(field(_fx, "rate_date"));
    } catch (...) {
        if (!self)
            co_return;
        reportError(this, std::current_exception());
    }
    _loading = false;
    refresh();
}

QCoro::Task<void> FxCard::preview(QString currency)
{
    if (!_repos)
        co_return;
    QPointer<FxCard> self(this);
    _currency = currency;
    _busy = true;
    refresh();
    try {
        const Json answer = co_await _repos->documents->reviewFx(_documentId, currency, false);
        if (!self)
            co_return;
        // Only the answer for the currency chosen last is shown.
        if (currency == _currency) {
            _rate = currency == QLatin1String("EUR") ? std::nullopt : asDoubleOrNull(field(answer, "rate"));
            if (const auto date = asTextOrNull(field(answer, "rate_date")))
                _rateDate = date;
        }
    } catch (...) {
        if (!self)
            co_return;
        reportError(this, std::current_exception());
    }
    _busy = false;
    refresh();
}

QCoro::Task<void> FxCard::convert()
{
    if (_busy || !_repos)
        co_return;
    QPointer<FxCard> self(this);
    _busy = true;
    refresh();
    try {
        const QString currency = _currency;
        const Json answer = co_await _repos->documents->reviewFx(_documentId, currency, true);
        if (!self)
            co_return;
        if (!asBool(field(answer, "success"))) {
            const QString message = asText(field(answer, "message"));
            PvToast::show(this, message.isEmpty() ? pv::tr(QStringLiteral("Conversion impossible")) : message,
                          PvToastOptions{.type = PvToastType::error});
        } else {
            PvToast::show(this, currency == QLatin1String("EUR")
                                    ? pv::tr(QStringLiteral("Montants ramenés en euros"))
                                    : pv::tr(QStringLiteral("Montants convertis au taux du jour du document")));
            if (_onApplied) {
                co_await _onApplied();
                if (!self)
                    co_return;
            }
            _busy = false;
            co_await reload();
            if (!self)
                co_return;
        }
    } catch (...) {
        if (!self)
            co_return;
        reportError(this, std::current_exception());
    }
    _busy = false;
    refresh();
}

} // namespace pv::documents
