#include "features/offline/offline_notice_host.h"
#include "features/offline/offline_op_label.h"
#include "features/offline/offline_texts.h"
#include "features/offline/sync_anomaly.h"
#include "features/offline/sync_pill_state.h"
#include "offline/queue/offline_queue.h"
#include "offline/sync/sync_engine.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_theme.h"

#include <gtest/gtest.h>

namespace pv::test {

using offline::SyncAnomalyLevel;

TEST(OfflineUiAnomaly, FirstRuleThatAppliesWins)
{
    const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    const QDateTime dayAgo = now.addSecs(-24 * 3600);
    struct Row
    {
        const char *name;
        int errors;
        int conflicts;
        std::optional<QDateTime> last;
        bool online;
        std::optional<SyncPhase> phase;
        SyncAnomalyLevel level;
        const char *message;
    };
    const Row rows[] = {
        {"offline hides everything", 3, 2, dayAgo.addDays(-3), false, SyncPhase::error, SyncAnomalyLevel::none, ""},
        {"refused beats conflicts", 3, 2, now, true, SyncPhase::done, SyncAnomalyLevel::error,
         "Des modifications faites sur cet appareil ont été refusées par le serveur"},
        {"conflicts", 0, 1, now, true, SyncPhase::done, SyncAnomalyLevel::error,
         "Des modifications sont en conflit et attendent votre choix"},
        {"failed run", 0, 0, now, true, SyncPhase::error, SyncAnomalyLevel::warning, "La dernière synchronisation a échoué"},
        {"stuck waiting", 0, 0, now, true, SyncPhase::waitingNetwork, SyncAnomalyLevel::warning,
         "La synchronisation attend le réseau alors que vous êtes en ligne"},
        {"running with an old sync", 0, 0, dayAgo.addDays(-5), true, SyncPhase::running, SyncAnomalyLevel::none, ""},
        {"never synced", 0, 0, std::nullopt, true, SyncPhase::idle, SyncAnomalyLevel::none, ""},
        {"exactly a day", 0, 0, dayAgo, true, SyncPhase::done, SyncAnomalyLevel::none, ""},
        {"a day and a second", 0, 0, dayAgo.addSecs(-1), true, SyncPhase::done, SyncAnomalyLevel::warning,
         "Aucune synchronisation réussie depuis plus de 24 h"},
        {"no engine", 0, 0, std::nullopt, true, std::nullopt, SyncAnomalyLevel::none, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const offline::SyncAnomaly anomaly =
            offline::syncAnomalyOf(row.errors, row.conflicts, row.last, row.online, row.phase, now);
        EXPECT_EQ(anomaly.level, row.level);
        EXPECT_EQ(anomaly.message, QString::fromUtf8(row.message));
    }
    EXPECT_EQ(offline::syncAnomalyFromController(nullptr, now), offline::SyncAnomaly{});
}

TEST(OfflineUiPill, StateTable)
{
    const PvTheme &theme = PvTheme::light();
    const QColor amber = QColor::fromRgba(PvFixed::amber500);
    struct Row
    {
        const char *name;
        offline::SyncPillInputs in;
        bool visible;
        const char *label;
        QColor color;
        bool spinning;
        int badge;
    };
    auto with = [](std::optional<SyncPhase> phase, auto... edits) {
        offline::SyncPillInputs in;
        in.setUp = true;
        in.phase = phase;
        (edits(in), ...);
        return in;
    };
    const Row rows[] = {
        {"not set up", offline::SyncPillInputs{}, false, "", QColor(), false, 0},
        {"offline", with(SyncPhase::running, [](auto &i) { i.online = false; }), false, "", QColor(), false, 0},
        {"all synced", with(SyncPhase::done), false, "", QColor(), false, 0},
        {"idle after a full run", with(SyncPhase::idle, [](auto &i) { i.fullSyncDone = true; }), false, "", QColor(), false, 0},
        {"running, ratio over one", with(SyncPhase::running, [](auto &i) { i.ratio = 1.004; }), true, "100 %", theme.accent, true, 0},
        {"running two thirds", with(SyncPhase::running, [](auto &i) { i.ratio = 0.666; }), true, "67 %", theme.accent, true, 0},
        {"paused", with(SyncPhase::paused), true, "En pause", amber, false, 0},
        {"waiting", with(SyncPhase::waitingNetwork), true, "Réseau…", amber, false, 0},
        {"error", with(SyncPhase::error), true, "Erreur", QColor::fromRgba(PvFixed::red500), false, 0},
        {"pending while done", with(SyncPhase::done, [](auto &i) { i.pending = 3; i.errors = 1; }), true, "3", amber, false, 1},
        {"only conflicts", with(SyncPhase::done, [](auto &i) { i.conflicts = 2; }), true, "À vérifier", amber, false, 2},
        {"before the first full run", with(SyncPhase::idle), true, "Synchroniser", theme.textMuted, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const offline::SyncPillState state = offline::syncPillState(row.in, theme);
        EXPECT_EQ(state.visible, row.visible);
        if (!row.visible)
            continue;
        EXPECT_EQ(state.label, QString::fromUtf8(row.label));
        EXPECT_EQ(state.color, row.color);
        EXPECT_EQ(state.spinning, row.spinning);
        EXPECT_EQ(state.badge, row.badge);
    }
    offline::SyncPillInputs failing = with(SyncPhase::error);
    failing.lastError = QStringLiteral("HTTP 502");
    EXPECT_EQ(offline::syncPillState(failing, theme).tooltip, QStringLiteral("HTTP 502"));
}

TEST(OfflineUiLabels, OperationLabels)
{
    struct Row
    {
        const char *name;
        Json op;
        const char *label;
    };
    const Row rows[] = {
        {"document from the snapshot", Json{{"entity", "document"}, {"provisional_number", "F-0004"},
                                            {"payload", {{"_local", {{"type_label", "Facture"}, {"customer_name", "Dupont"}}}}}},
         "Facture F-0004 · Dupont"},
        {"document without number", Json{{"entity", "document"}, {"payload", {{"company", "ACME"}}}}, "Document · ACME"},
        {"customer blank name takes company", Json{{"entity", "customer"},
                                                  {"payload", {{"_local", {{"name", "  "}, {"company", "Brasserie"}}}}}},
         "Client Brasserie"},
        {"payment amount", Json{{"entity", "payment"}, {"payload", {{"amount", 12.5}}}}, "Paiement 12.5"},
        {"product without name", Json{{"entity", "product"}, {"payload", Json::object()}}, "Produit"},
        {"unknown entity", Json{{"entity", "product_categories"}, {"payload", {{"name", "x"}}}}, "product_categories"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(offline::offlineOpLabel(row.op), QString::fromUtf8(row.label));
    }
}

TEST(OfflineUiLabels, ConflictDifferences)
{
    Json payload = Json::object();
    Json server = Json::object();
    for (int i = 1; i <= 8; ++i) {
        const std::string key = "f" + std::to_string(i);
        payload[key] = "mine" + std::to_string(i);
        server[key] = "theirs" + std::to_string(i);
    }
    Json op{{"payload", payload}, {"result", {{"server", server}}}};
    std::vector<offline::OpDiff> diffs = offline::offlineOpDiffs(op);
    ASSERT_EQ(diffs.size(), 6u);
    EXPECT_EQ(diffs.front(), (offline::OpDiff{"f1", "mine1", "theirs1"}));
    EXPECT_EQ(diffs.back().field, QStringLiteral("f6"));

    Json mixed{{"payload", {{"_local", {{"a", 1}}}, {"force", true}, {"_force", true}, {"name", " Dupont "},
                            {"lines", Json::array({1})}, {"meta", {{"k", 1}}}, {"note", ""}, {"city", "Liège"}}},
               {"result", {{"server", {{"force", false}, {"_force", false}, {"name", "Dupont"}, {"lines", Json::array()},
                                       {"meta", {{"k", 2}}}, {"note", "vu"}, {"city", nullptr}}}}}};
    diffs = offline::offlineOpDiffs(mixed);
    ASSERT_EQ(diffs.size(), 2u);
    EXPECT_EQ(diffs[0], (offline::OpDiff{"note", "∅", "vu"}));
    EXPECT_EQ(diffs[1], (offline::OpDiff{"city", "Liège", "∅"}));
    EXPECT_TRUE(offline::offlineOpDiffs(Json{{"payload", payload}, {"result", {{"server", "x"}}}}).empty());
}

TEST(OfflineUiTexts, FiguresAndLines)
{
    struct Mb
    {
        qint64 bytes;
        const char *text;
    };
    for (const Mb &row : {Mb{0, "0,0 Mo"}, Mb{15728640, "15 Mo"}, Mb{5242880, "5,0 Mo"}}) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(offline::megabytesText(row.bytes), QString::fromUtf8(row.text));
    }
    EXPECT_EQ(offline::countText(1234567), QStringLiteral("1\u00A0234\u00A0567"));

    struct Shares
    {
        qint64 db, files;
        int dbShare, fileShare;
    };
    for (const Shares &row : {Shares{500, 0, 980, 0}, Shares{0, 500, 0, 1000}, Shares{1, 1048576, 20, 980},
                              Shares{0, 0, 0, 0}, Shares{300, 700, 300, 700}}) {
        SCOPED_TRACE(row.db);
        EXPECT_EQ(offline::storageShares(row.db, row.files), std::make_pair(row.dbShare, row.fileShare));
    }

    EXPECT_EQ(offline::queueLine(1, 2), QStringLiteral("1 opération sera envoyée à la reconnexion. 2 à vérifier."));
    EXPECT_EQ(offline::queueLine(0, 2), QStringLiteral("Aucune opération en attente."));
    EXPECT_EQ(offline::queueLine(4, 0), QStringLiteral("4 opérations seront envoyées à la reconnexion."));

    const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(15, 0)).toUTC();
    const QDateTime sameDay = now.addSecs(-90 * 60);
    EXPECT_EQ(offline::timeWithAge(sameDay, now),
              sameDay.toLocalTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" (il y a 1 h)"));
    const QDateTime yesterday = now.addDays(-1);
    EXPECT_EQ(offline::timeWithAge(yesterday, now),
              yesterday.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QStringLiteral(" (il y a 1 j)"));
    EXPECT_EQ(offline::ageText(now.addSecs(-59), now), QStringLiteral("à l'instant"));
    EXPECT_EQ(offline::ageText(now.addSecs(-5 * 60), now), QStringLiteral("il y a 5 min"));

    EXPECT_EQ(offline::stockLine(std::nullopt), QStringLiteral("Chargement…"));
    EXPECT_EQ(offline::stockLine(QMap<QString, qint64>{}),
              QStringLiteral("Aucune donnée enregistrée sur cet appareil pour le moment."));
    const QString stock = offline::stockLine(QMap<QString, qint64>{{QStringLiteral("customers"), 3}, {QStringLiteral("files"), 2}});
    EXPECT_TRUE(stock.contains(QStringLiteral(" : 3 · Fichiers (PDF, pièces) : 2. "))) << stock.toStdString();
}

} // namespace pv::test

namespace pv::test {

TEST(OfflineUiNotices, RenumberTapTargets)
{
    struct Row
    {
        RenumberEvent event;
        const char *target;
    };
    const Row rows[] = {
        {RenumberEvent{QStringLiteral("document"), std::nullopt, QStringLiteral("P-1"), QStringLiteral("F-9"), 57},
         "/documents/invoices/57"},
        {RenumberEvent{QStringLiteral("document"), QStringLiteral("credit-notes"), QStringLiteral("P-2"), QStringLiteral("NC-3"), 8},
         "/documents/credit-notes/8"},
        {RenumberEvent{QStringLiteral("document"), std::nullopt, QStringLiteral("P-3"), QStringLiteral("F-10"), 0}, "/sync"},
        {RenumberEvent{QStringLiteral("payment"), std::nullopt, QStringLiteral("1"), QStringLiteral("2"), 12}, "/sync"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.target);
        EXPECT_EQ(offline::OfflineNoticeHost::renumberTarget(row.event), QString::fromLatin1(row.target));
    }
}

} // namespace pv::test
