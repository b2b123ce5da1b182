#include "features/documents/form/bank_payment_card.h"

#include "core/async/detach.h"
#include "core/i18n/pv_i18n.h"
#include "core/json/json_helpers.h"
#include "core/session/app_session.h"
#include "data/models/api_ack.h"
#include "data/repositories/bank_repository.h"
#include "data/repositories/documents_repository.h"
#include "data/repositories/repositories.h"
#include "features/common/documents/doc_context.h"
#include "features/common/documents/doc_formats.h"
#include "features/documents/actions/document_action_target.h"
#include "features/documents/actions/document_actions.h"
#include "features/documents/document_type_meta.h"
#include "features/documents/payments/payment_widgets.h"
#include "features/documents/payments/payments_style.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "ui/components/badge.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/loaders.h"
#include "ui/components/toast.h"
#include "ui/views/cards/card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <set>

namespace pv::documents {

namespace {

constexpr PvIconData kCardBank{0xF19C, PvIconData::Font::faSolid};
constexpr PvIconData kCardLink{0xF0C1, PvIconData::Font::faSolid};
constexpr PvIconData kCardUnlink{0xF127, PvIconData::Font::faSolid};
constexpr PvIconData kCardCredit{0xF09D, PvIconData::Font::faSolid};
constexpr PvIconData kCardRefresh{0xF021, PvIconData::Font::faSolid};
constexpr PvIconData kCardCheck{0xF058, PvIconData::Font::faSolid};
constexpr PvIconData kCardHand{0xF4C0, PvIconData::Font::faSolid};
constexpr PvIconData kCardPlus{0xF067, PvIconData::Font::faSolid};
constexpr PvIconData kCardVisa{0xF1F0, PvIconData::Font::faBrands};
constexpr PvIconData kCardMastercard{0xF1F1, PvIconData::Font::faBrands};
constexpr PvIconData kCardAmex{0xF1F3, PvIconData::Font::faBrands};
constexpr qint64 kCardLineMarker = 1'000'000;

enum AckKind { linkBank, linkCardLine, unlinkLink };

QString cardText(const Json &map, const char *key) { return asText(field(map, key)); }

PvLabel *cardLabel(const QString &text, qreal size, std::function<QColor(const PvTheme &)> color, int weight = 400)
{
    return new PvLabel(text, [=](const PvTheme &t) { return PvText::sans(size, color(t), {.weight = weight}); });
}

QString joined(const QStringList &parts)
{
    QStringList shown;
    for (const QString &p : parts)
        if (!p.isEmpty())
            shown << p;
    return shown.join(QStringLiteral(" · "));
}

PvIconData brandIcon(const QString &icon)
{
    if (icon.contains(u"cc-visa"))
        return kCardVisa;
    if (icon.contains(u"cc-mastercard"))
        return kCardMastercard;
    if (icon.contains(u"cc-amex"))
        return kCardAmex;
    return kCardCredit;
}

} // namespace

BankPaymentCard::BankPaymentCard(Repositories &repos, qint64 documentId, const DocumentTypeMeta &type,
                                 std::function<void()> onChanged, std::function<void(const Json &)> onLoaded,
                                 QWidget *parent)
    : QWidget(parent), _repos(repos), _documentId(documentId), _type(type), _onChanged(std::move(onChanged)),
      _onLoaded(std::move(onLoaded))
{
    setObjectName(QStringLiteral("bankPaymentCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    _rows = new QVBoxLayout(body);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(8);
    PvCardOptions o;
    o.title = PV_TR_NOOP(QStringLiteral("Paiement bancaire"));
    o.icon = kCardBank;
    o.shadow = false;
    outer->addWidget(new PvCard(body, o));
    render();
    // After the first frame, as the card is shown.
    const std::shared_ptr<bool> alive = _alive;
    QMetaObject::invokeMethod(this, [this, alive] {
        if (*alive)
            reload();
    }, Qt::QueuedConnection);
}

BankPaymentCard::~BankPaymentCard() { *_alive = false; }

QColor BankPaymentCard::hexColor(const QString &text, const QColor &fallback)
{
    QString plain = text;
    plain.remove(QLatin1Char('#'));
    plain = plain.trimmed();
    bool ok = false;
    const uint value = plain.toUInt(&ok, 16);
    if (plain.size() != 6 || !ok)
        return fallback;
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

QString BankPaymentCard::statusText() const
{
    if (!_data)
        return {};
    const bool links = !asList(field(*_data, "links")).empty();
    const bool detected = field(*_data, "payment_detected").is_boolean() && field(*_data, "payment_detected").get<bool>();
    if (!links && !detected)
        return {};
    if (!links)
        return pv::tr(QStringLiteral("Paiement détecté"));
    return asDouble(field(*_data, "remaining_raw")) > 0.009 ? pv::tr(QStringLiteral("Partiellement payé"))
                                                             : pv::tr(QStringLiteral("Payé"));
}

void BankPaymentCard::reload() { detach(load(), QStringLiteral("bank payment card load")); }

QCoro::Task<void> BankPaymentCard::load()
{
    const std::shared_ptr<bool> alive = _alive;
    _loading = true;
    _error.reset();
    render();
    try {
        auto fetching = _repos.bank->documentBankSuggestions(_documentId);
        const Json answer = co_await std::move(fetching);
        if (!*alive)
            co_return;
        _data = answer;
        _loading = false;
        render();
        if (_onLoaded)
            _onLoaded(answer);
    } catch (const std::exception &e) {
        if (!*alive)
            co_return;
        _error = QString::fromUtf8(e.what());
        _loading = false;
        render();
    }
}

void BankPaymentCard::link(qint64 transactionId, std::optional<double> amount)
{
    if (!_busy)
        detach(runAck(linkBank, transactionId, amount), QStringLiteral("bank payment link"));
}

void BankPaymentCard::linkCard(qint64 cardLineId, std::optional<double> amount)
{
    if (!_busy)
        detach(runAck(linkCardLine, cardLineId, amount), QStringLiteral("card payment link"));
}

void BankPaymentCard::unlink(qint64 linkId)
{
    if (!_busy)
        detach(runAck(unlinkLink, linkId, std::nullopt), QStringLiteral("bank payment unlink"));
}

void BankPaymentCard::manual()
{
    if (!_busy)
        detach(runManual(), QStringLiteral("bank card manual payment"));
}

QCoro::Task<void> BankPaymentCard::runAck(int kind, qint64 id, std::optional<double> amount)
{
    const std::shared_ptr<bool> alive = _alive;
    _busy = kind == linkBank ? id : kind == linkCardLine ? id + kCardLineMarker : -id;
    render();
    try {
        ApiAck ack;
        if (kind == linkBank) {
            auto linking = _repos.bank->linkDocumentTransaction(_documentId, id, amount);
            ack = co_await std::move(linking);
        } else if (kind == linkCardLine) {
            auto linking = _repos.bank->linkDocumentCardLine(_documentId, id, amount);
            ack = co_await std::move(linking);
        } else {
            auto unlinking = _repos.bank->unlinkBankLink(id);
            ack = co_await std::move(unlinking);
        }
        if (!*alive)
            co_return;
        if (ack.success) {
            if (kind != unlinkLink)
                PvToast::show(this, kind == linkBank ? pv::tr(QStringLiteral("Paiement lié")) : pv::tr(QStringLiteral("Paiement carte lié")),
                              {.type = PvToastType::success});
        } else {
            const QString fallback = kind == unlinkLink ? pv::tr(QStringLiteral("Déliaison impossible"))
                                                        : pv::tr(QStringLiteral("Liaison impossible"));
            PvToast::show(this, ack.message.isEmpty() ? fallback : ack.message, {.type = PvToastType::error});
        }
        // An unlink reports a change whatever the answer: the server may have changed part of it.
        if ((ack.success || kind == unlinkLink) && _onChanged)
            _onChanged();
        auto reloading = load();
        co_await std::move(reloading);
    } catch (...) {
        if (*alive)
            reportError(this, std::current_exception());
    }
    if (!*alive)
        co_return;
    _busy.reset();
    render();
}

QCoro::Task<void> BankPaymentCard::runManual()
{
    const std::shared_ptr<bool> alive = _alive;
    _busy = 0;
    render();
    try {
        auto showing = _repos.documents->show(_documentId);
        const DocumentDetail detail = co_await std::move(showing);
        if (!*alive)
            co_return;
        std::optional<qint64> shopId;
        if (AppSession *session = sessionOf(this)) {
            shopId = asIntOrNull(field(session->user(), "shop_id"));
            if (!shopId)
                shopId = asIntOrNull(field(session->user(), "default_shop_id"));
        }
        const DocumentActionTarget target = DocumentActionTarget::fromDetail(detail, _type, shopId);
        auto adding = DocumentActions::addPayment(this, target);
        const bool added = co_await std::move(adding);
        if (!*alive)
            co_return;
        if (added) {
            if (_onChanged)
                _onChanged();
            auto reloading = load();
            co_await std::move(reloading);
        }
    } catch (...) {
        if (*alive)
            reportError(this, std::current_exception());
    }
    if (!*alive)
        co_return;
    _busy.reset();
    render();
}

void BankPaymentCard::render()
{
    while (QLayoutItem *item = _rows->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const bool busy = _busy.has_value();
    // Header: status, amount left, refresh.
    auto *header = new QWidget;
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(PvSpace::s2);
    if (const QString status = statusText(); !status.isEmpty()) {
        auto *badge = new PvBadge(status, {.variant = PvBadgeVariant::success, .size = PvBadgeSize::sm, .icon = kCardCheck});
        badge->setObjectName(QStringLiteral("bankCardStatus"));
        h->addWidget(badge);
    }
    h->addStretch();
    if (_data) {
        auto *rest = cardLabel(pv::tr(QStringLiteral("Reste {amount}"), {{"amount", fmtMoney(asDouble(field(*_data, "remaining_raw")))}}),
                               12.5, [](const PvTheme &t) { return t.textSecondary; });
        rest->setObjectName(QStringLiteral("bankCardRest"));
        h->addWidget(rest);
    }
    auto *refresh = new PvIconButton(kCardRefresh, _loading ? std::function<void()>() : [this] { reload(); },
                                     {.size = 28, .iconSize = 12, .tooltip = PV_TR_NOOP(QStringLiteral("Actualiser"))});
    h->addWidget(refresh);
    _rows->addWidget(header);

    if (_loading) {
        for (int i = 0; i < 2; ++i)
            _rows->addWidget(new PvSkeleton({.height = 14}));
        return;
    }
    if (_error) {
        _rows->addWidget(cardLabel(pv::tr(QStringLiteral("Rapprochement indisponible")), 13,
                                   [](const PvTheme &t) { return t.textSecondary; }));
        return;
    }
    const Json data = _data.value_or(Json::object());
    auto row = [this](QWidget *leading, const QString &title, const QString &subtitle, const QString &amount,
                      QWidget *action, bool linked) {
        auto *box = new PayBox([linked](const PvTheme &t, bool) {
            if (linked)
                return PayBox::Look{.fill = t.isDark ? PvFixed::color(PvFixed::greenNight) : PvFixed::color(PvFixed::green50),
                                    .border = PvFixed::color(PvFixed::green300), .borderWidth = 1, .radius = 12};
            return PayBox::Look{.fill = t.background, .border = t.border, .borderWidth = 1, .radius = 12};
        });
        box->setObjectName(linked ? QStringLiteral("bankCardLink") : QStringLiteral("bankCardSuggestion"));
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s2, PvSpace::s2);
        l->setSpacing(PvSpace::s3);
        l->addWidget(leading);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(cardLabel(title, 13, [](const PvTheme &t) { return t.text; }, 600));
        if (!subtitle.isEmpty())
            texts->addWidget(cardLabel(subtitle, 11.5, [](const PvTheme &t) { return t.textSecondary; }));
        l->addLayout(texts, 1);
        l->addWidget(cardLabel(amount, 13, [](const PvTheme &t) { return t.text; }, 700));
        l->addWidget(action);
        _rows->addWidget(box);
    };
    std::set<qint64> linkedTx;
    const Json links = asMapList(field(data, "links"));
    for (const Json &link : links) {
        linkedTx.insert(asInt(field(link, "tx_id")));
        const qint64 linkId = asInt(field(link, "id"));
        auto *icon = new PvIcon(kCardLink, 14, PvFixed::color(PvFixed::green600));
        auto *action = new PvIconButton(kCardUnlink, busy ? std::function<void()>() : [this, linkId] { unlink(linkId); },
                                        {.size = 30, .tooltip = PV_TR_NOOP(QStringLiteral("Délier"))});
        action->setObjectName(QStringLiteral("bankCardUnlink"));
        QString counterpart = cardText(link, "counterpart");
        row(icon, (counterpart.isEmpty() ? QStringLiteral("-") : counterpart) + QStringLiteral(" · ") + cardText(link, "date"),
            cardText(link, "communication"), cardText(link, "amount"), action, true);
    }
    int shown = 0;
    for (const Json &s : asMapList(field(data, "suggestions"))) {
        const qint64 tx = asInt(field(s, "tx_id"));
        if (linkedTx.count(tx))
            continue;
        ++shown;
        const double score = asDouble(field(s, "score"));
        auto *badge = new PvBadge(QString::number(qint64(std::lround(score))) + QStringLiteral(" %"),
                                  {.variant = score >= 60 ? PvBadgeVariant::success : PvBadgeVariant::warning});
        badge->setObjectName(QStringLiteral("bankCardScore"));
        QStringList sub{cardText(s, "communication")};
        sub += asStringList(field(s, "reasons"));
        const std::optional<double> amount = asDoubleOrNull(field(s, "suggested_raw"));
        auto *action = new PvButton(PV_TR_NOOP(QStringLiteral("Lier")), busy ? std::function<void()>() : [this, tx, amount] { link(tx, amount); },
                                    {.size = PvButtonSize::sm, .icon = kCardLink, .loading = _busy == tx,
                                     .color = payments_style::cardAction(PvTheme::of(this))});
        action->setObjectName(QStringLiteral("bankCardLinkButton"));
        QString counterpart = cardText(s, "counterpart");
        row(badge, joined({counterpart.isEmpty() ? QStringLiteral("-") : counterpart, cardText(s, "date"), cardText(s, "bank")}),
            joined(sub), cardText(s, "amount"), action, false);
    }
    for (const Json &c : asMapList(field(data, "card_suggestions"))) {
        ++shown;
        const qint64 lineId = asInt(field(c, "line_id"));
        auto *square = new PayBox([c](const PvTheme &, bool) {
            return PayBox::Look{.fill = hexColor(cardText(c, "brand_bg"), PvFixed::color(PvFixed::slate600)),
                                .border = QColor(), .borderWidth = 0, .radius = 8};
        });
        square->setFixedSize(28, 28);
        auto *sq = new QHBoxLayout(square);
        sq->setContentsMargins(0, 0, 0, 0);
        sq->addWidget(new PvIcon(brandIcon(cardText(c, "icon")), 14,
                                 hexColor(cardText(c, "brand_fg"), PvFixed::color(PvFixed::white))),
                      0, Qt::AlignCenter);
        QStringList sub{cardText(c, "city")};
        sub += asStringList(field(c, "reasons"));
        const std::optional<double> amount = asDoubleOrNull(field(c, "suggested_raw"));
        auto *action = new PvButton(PV_TR_NOOP(QStringLiteral("Lier")), busy ? std::function<void()>() : [this, lineId, amount] { linkCard(lineId, amount); },
                                    {.size = PvButtonSize::sm, .icon = kCardCredit, .loading = _busy == lineId + kCardLineMarker,
                                     .color = payments_style::cardAction(PvTheme::of(this))});
        QString merchant = cardText(c, "merchant");
        row(square, joined({merchant.isEmpty() ? QStringLiteral("-") : merchant, cardText(c, "card"), cardText(c, "date")}),
            joined(sub), cardText(c, "amount"), action, false);
    }
    if (links.empty() && shown == 0)
        _rows->addWidget(new PvLabel(pv::tr(QStringLiteral("Aucune transaction bancaire ni opération carte correspondante pour le "
                                                           "moment (montant, date, communication).")),
                                     [](const PvTheme &t) { return PvText::sans(12.5, t.textSecondary); }, 3));
    if (asDouble(field(data, "remaining_raw")) > 0.009 || links.empty()) {
        _rows->addSpacing(2);
        auto *box = new PayBox([](const PvTheme &t, bool) {
            return PayBox::Look{.fill = t.surface, .border = t.border, .borderWidth = 1, .radius = 12};
        });
        box->setObjectName(QStringLiteral("bankCardManualBox"));
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(PvSpace::s3, PvSpace::s3, PvSpace::s3, PvSpace::s3);
        l->setSpacing(PvSpace::s3);
        l->addWidget(new PvIcon(kCardHand, 18, payments_style::cardAction(PvTheme::of(this))));
        auto *texts = new QVBoxLayout;
        texts->addWidget(cardLabel(pv::tr(QStringLiteral("Pas de paiement bancaire détecté ?")), 13,
                                   [](const PvTheme &t) { return t.text; }, 600));
        texts->addWidget(new PvLabel(pv::tr(QStringLiteral("Enregistrer un paiement manuel : carte bancaire, compte bancaire, espèces…")),
                                     [](const PvTheme &t) { return PvText::sans(12, t.textSecondary); }, 2));
        l->addLayout(texts, 1);
        auto *manualButton = new PvButton(PV_TR_NOOP(QStringLiteral("Paiement manuel")), busy ? std::function<void()>() : [this] { manual(); },
                                          {.size = PvButtonSize::sm, .icon = kCardPlus, .loading = _busy == 0,
                                           .color = payments_style::cardAction(PvTheme::of(this))});
        manualButton->setObjectName(QStringLiteral("bankCardManual"));
        l->addWidget(manualButton);
        _rows->addWidget(box);
    }
}

} // namespace pv::documents
