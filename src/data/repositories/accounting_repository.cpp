#include "data/repositories/accounting_repository.h"

#include "core/auth/sensitive_auth.h"
#include "core/i18n/pv_i18n.h"
#include "core/tutorial/tutorial_signals.h"
#include "data/repositories/refusals.h"

namespace pv {

QCoro::Task<QList<AccountingIntegration>> AccountingRepository::integrations()
{
    auto pending = api().get(QStringLiteral("/accounting-integrations"));
    const Json answer = co_await std::move(pending);
    const std::optional<qint64> defaultId = asIntOrNull(field(answer, "default_id"));
    co_return mapList(rows(answer, {"integrations", "data"}),
                      [&defaultId](const Json &row) { return AccountingIntegration::fromJson(row, defaultId); });
}

QCoro::Task<Json> AccountingRepository::accountantMandates(QString locale)
{
    const Json query{{"locale", locale.toStdString()}};
    auto pending = api().get(QStringLiteral("/accountant-mandates"), ApiGetOptions().withQuery(query));
    co_return co_await std::move(pending);
}

namespace {

QString shopPath(qint64 shopId, const char *tail)
{
    return QStringLiteral("/shops/") + BaseRepository::seg(shopId) + QStringLiteral("/accounting") + QLatin1String(tail);
}

QString connectorPath(qint64 id, const char *tail)
{
    return QStringLiteral("/accounting-integrations/") + BaseRepository::seg(id) + QLatin1String(tail);
}

void announce(TutorialSignal signal)
{
    try {
        TutorialSignals::emitSignal(signal);
    } catch (...) {
        // The tutorial never costs the caller a write that succeeded.
    }
}

} // namespace

// ---- Accountant firms of a shop ------------------------------------------------

QCoro::Task<ShopAccountingLinks> AccountingRepository::links(qint64 shopId)
{
    auto pending = api().get(shopPath(shopId, ""));
    const Json answer = co_await std::move(pending);
    co_return ShopAccountingLinks::fromJson(answer);
}

QCoro::Task<QList<FiduciarySearchResult>> AccountingRepository::search(qint64 shopId, QString text)
{
    const Json query{{"q", text.toStdString()}};
    auto pending = api().get(shopPath(shopId, "/search"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    co_return mapList(rows(answer, {"results", "data"}), FiduciarySearchResult::fromJson);
}

QCoro::Task<ApiAck> AccountingRepository::link(qint64 shopId, qint64 fiduciaryId, std::optional<Json> access)
{
    Json body = clean(Json{{"fiduciary_id", fiduciaryId}, {"access", access ? *access : Json()}});
    auto pending = api().post(shopPath(shopId, "/link"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    ApiAck result = co_await std::move(acknowledged);
    announce(TutorialSignal::accountantShared);
    co_return result;
}

QCoro::Task<ApiAck> AccountingRepository::invite(qint64 shopId, Json body)
{
    auto pending = api().post(shopPath(shopId, "/invite"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> AccountingRepository::unlink(qint64 shopId, qint64 fiduciaryId)
{
    auto pending = api().del(shopPath(shopId, "/unlink/") + seg(fiduciaryId));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> AccountingRepository::setDefault(qint64 shopId, qint64 fiduciaryId)
{
    auto pending = api().post(shopPath(shopId, "/set-default"), Json{{"fiduciary_id", fiduciaryId}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

// ---- Mandates and sharing of the company file ------------------------------------

QCoro::Task<void> AccountingRepository::acceptAccountantMandate(bool canEdit, qint64 fiduciaryId, QString locale,
                                                                bool canSend, QString textVersion)
{
    const QString reason = pv::tr("Confirmez le mandat donné à votre comptable.");
    auto confirming = SensitiveAuth::require(reason);
    co_await std::move(confirming);
    Json body{{"fiduciary_id", fiduciaryId},
              {"accepted", true},
              {"text_version", textVersion.toStdString()},
              {"locale", locale.toStdString()},
              {"levels", Json{{"edit", canEdit}, {"send", canSend}}}};
    auto pending = api().post(QStringLiteral("/accountant-mandates/accept"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
}

QCoro::Task<void> AccountingRepository::revokeAccountantMandate(qint64 mandateId)
{
    const QString reason = pv::tr("Confirmez le retrait du mandat.");
    auto confirming = SensitiveAuth::require(reason);
    co_await std::move(confirming);
    auto pending =
        api().post(QStringLiteral("/accountant-mandates/") + seg(mandateId) + QStringLiteral("/revoke"));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
}

QCoro::Task<Json> AccountingRepository::dossierSharing(QString locale)
{
    const Json query{{"locale", locale.toStdString()}};
    auto pending = api().get(QStringLiteral("/dossier-sharing"), ApiGetOptions().withQuery(query));
    co_return co_await std::move(pending);
}

QCoro::Task<void> AccountingRepository::updateDossierSharing(qint64 fiduciaryId, Json values)
{
    Json body{{"fiduciary_id", fiduciaryId}, {"values", std::move(values)}};
    auto pending = api().put(QStringLiteral("/dossier-sharing"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
}

QCoro::Task<QList<Json>> AccountingRepository::searchTransferFirms(QString text)
{
    const Json query{{"q", text.toStdString()}};
    auto pending = api().get(QStringLiteral("/dossier-sharing/search"), ApiGetOptions().withQuery(query));
    const Json answer = co_await std::move(pending);
    QList<Json> firms;
    const Json &results = field(answer, "results");
    if (results.is_null())
        co_return firms;
    if (!results.is_array())
        throw ApiException(0, pv::tr("Réponse inattendue du serveur."), QStringLiteral("unexpected_answer"));
    for (const Json &entry : results) {
        if (!entry.is_object())
            throw ApiException(0, pv::tr("Réponse inattendue du serveur."), QStringLiteral("unexpected_answer"));
        firms.append(entry);
    }
    co_return firms;
}

QCoro::Task<void> AccountingRepository::requestDossierTransfer(TransferRequest request)
{
    Json body{{"from_fiduciary_id", request.fromFiduciaryId},
              {"to_fiduciary_id", nullable(request.toFiduciaryId)},
              {"invite_email", nullable(request.inviteEmail)},
              {"invite_name", nullable(request.inviteName)},
              {"include_messenger", request.includeMessenger},
              {"former_access_days", request.formerAccessDays},
              {"effective_on", request.effectiveOn ? text(apiDate(*request.effectiveOn)) : Json()},
              {"confirmed", true}};
    auto pending = api().post(QStringLiteral("/dossier-sharing/transfers"), std::move(body));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
}

QCoro::Task<void> AccountingRepository::cancelDossierTransfer(qint64 transferId)
{
    auto pending =
        api().post(QStringLiteral("/dossier-sharing/transfers/") + seg(transferId) + QStringLiteral("/cancel"));
    const Json answer = co_await std::move(pending);
    raiseRefusal(answer);
}

// ---- Accounting-software connectors ------------------------------------------------

QCoro::Task<ApiAck> AccountingRepository::saveConfig(qint64 connectorId, Json config)
{
    auto pending = api().post(connectorPath(connectorId, "/config"), std::move(config));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> AccountingRepository::saveCredentials(qint64 connectorId, QString user, QString password)
{
    Json body{{"user", user.toStdString()}, {"password", password.toStdString()}};
    auto pending = api().post(connectorPath(connectorId, "/credentials"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    ApiAck result = co_await std::move(acknowledged);
    if (result.success)
        announce(TutorialSignal::integrationConnected);
    co_return result;
}

QCoro::Task<ApiAck> AccountingRepository::sendOne(qint64 connectorId, qint64 documentId)
{
    auto pending = api().post(connectorPath(connectorId, "/send"), Json{{"document_id", documentId}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> AccountingRepository::sendAll(qint64 connectorId)
{
    auto pending = api().post(connectorPath(connectorId, "/send-all"));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> AccountingRepository::duplicateDecision(qint64 connectorId, qint64 duplicateId,
                                                            QString decision)
{
    auto pending = api().post(connectorPath(connectorId, "/duplicates/") + seg(duplicateId),
                              Json{{"action", decision.toStdString()}});
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<ApiAck> AccountingRepository::importRun(qint64 connectorId, bool dry, std::optional<QDate> from,
                                                    QStringList kinds, std::optional<QDate> to)
{
    Json body{{"from", from ? text(apiDate(*from)) : Json()},
              {"to", to ? text(apiDate(*to)) : Json()},
              {"kinds", textList(kinds)},
              {"dry", dry}};
    auto pending = api().post(connectorPath(connectorId, "/import"), std::move(body));
    auto acknowledged = ack(std::move(pending));
    co_return co_await std::move(acknowledged);
}

QCoro::Task<Json> AccountingRepository::importProgress(qint64 connectorId)
{
    auto pending = api().get(connectorPath(connectorId, "/import-progress"));
    co_return co_await std::move(pending);
}

QCoro::Task<Json> AccountingRepository::periodSync(QString period, QStringList types, bool dry)
{
    Json body{{"period", period.toStdString()}, {"types", textList(types)}, {"dry", dry}};
    auto pending = api().post(QStringLiteral("/accounting-integrations/period-sync"), std::move(body));
    co_return co_await std::move(pending);
}

} // namespace pv
