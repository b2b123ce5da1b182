#include "features/common/offline/offline_views.h"
#include "offline/sync/sync_engine.h"
#include "theme/pv_fixed_colors.h"
#include "theme/pv_fonts.h"
#include "theme/pv_theme.h"
#include "theme/pv_theme_host.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace pv {
namespace {

TEST(OfflineViews, LocalResponseOnlyWhenTheGatewayMarkedIt)
{
    struct Row
    {
        const char *name;
        Json answer;
        bool local;
    };
    const Row rows[] = {
        {"marked", Json{{"_offline", true}, {"data", Json::array()}}, true},
        {"marked false", Json{{"_offline", false}}, false},
        {"text true", Json{{"_offline", "true"}}, false},
        {"number", Json{{"_offline", 1}}, false},
        {"server answer", Json{{"data", Json::array()}}, false},
        {"not a map", Json::array({Json{{"_offline", true}}}), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isLocalResponse(row.answer), row.local);
    }
}

// The card's state, first that applies, and its detail line.
TEST(OfflineViews, DataCardStates)
{
    const PvTheme &theme = PvTheme::light();
    OfflineDataInputs ready;
    ready.setUp = true;
    ready.phase = SyncPhase::idle;
    struct Row
    {
        const char *name;
        std::function<void(OfflineDataInputs &)> set;
        QString title;
        QRgb color;
        int badge;
        QString detail;
    };
    const QString encrypted = QStringLiteral("Vos données sont enregistrées chiffrées (AES-256) sur cet appareil pour "
                                             "rester consultables sans connexion.");
    const Row rows[] = {
        {"not set up", [](OfflineDataInputs &in) { in.setUp = false; }, QStringLiteral("Initialisation…"),
         theme.textMuted.rgba(), 0, encrypted},
        {"running", [](OfflineDataInputs &in) { in.phase = SyncPhase::running; in.ratio = 1.004; in.online = false; },
         QStringLiteral("Synchronisation en cours · 100 %"), theme.accent.rgba(), 0, encrypted},
        {"offline beats pause", [](OfflineDataInputs &in) { in.phase = SyncPhase::paused; in.online = false; },
         QStringLiteral("En attente du réseau"), PvFixed::amber500, 0, encrypted},
        {"paused", [](OfflineDataInputs &in) { in.phase = SyncPhase::paused; }, QStringLiteral("En pause"),
         PvFixed::amber500, 0, encrypted},
        {"error with conflicts",
         [](OfflineDataInputs &in) { in.phase = SyncPhase::error; in.conflicts = 1; in.errors = 2; in.pending = 4; },
         QStringLiteral("Erreur"), PvFixed::red500, 3, QStringLiteral("4 modification(s) en attente · 3 à vérifier")},
        {"up to date, never incremental",
         [](OfflineDataInputs &in) { in.fullSyncDone = true; in.fetched = 1234; }, QStringLiteral("À jour"),
         PvFixed::emerald500, 0, QStringLiteral("1 234 éléments disponibles hors ligne")},
        {"never synchronised", [](OfflineDataInputs &) {}, QStringLiteral("Jamais synchronisé"), theme.textMuted.rgba(), 0,
         encrypted},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        OfflineDataInputs in = ready;
        row.set(in);
        const OfflineDataCardState state = offlineDataCardState(in, theme);
        EXPECT_EQ(state.title, row.title);
        EXPECT_EQ(state.color.rgba(), row.color);
        EXPECT_EQ(state.badge, row.badge);
        EXPECT_EQ(state.detail, row.detail);
    }
    OfflineDataInputs dated = ready;
    dated.fullSyncDone = true;
    dated.lastIncremental = QDateTime(QDate(2026, 3, 4), QTime(9, 5));
    EXPECT_EQ(offlineDataCardState(dated, theme).title, QStringLiteral("À jour · 04/03 09:05"));
}

// Without a controller the card says it is starting; the notice, note and
// pending mark in both themes.
TEST(OfflineViews, Shots)
{
    PvFonts::loadBundled();
    QDir().mkpath(QStringLiteral("shots"));
    for (bool dark : {false, true}) {
        PvThemeHost::instance().apply(dark);
        for (int width : {1280, 390}) {
            QWidget host;
            host.resize(width, 300);
            auto *column = new QVBoxLayout(&host);
            auto *card = new OfflineDataCard(nullptr, {}, &host);
            column->addWidget(card);
            column->addWidget(new OfflineInlineNotice(
                QStringLiteral("Hors ligne : l'envoi de messages et de pièces jointes reprendra à la reconnexion."), 0, &host));
            column->addWidget(new OfflineDataNote(4, &host));
            column->addWidget(new PendingSyncIcon(14, 2, &host));
            column->addStretch(1);
            host.show();
            QApplication::processEvents();
            EXPECT_EQ(card->state().title, QStringLiteral("Initialisation…"));
            EXPECT_TRUE(host.grab().toImage().save(QStringLiteral("shots/offline_views_%1_%2.png")
                                                       .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                            width > 600 ? QStringLiteral("wide") : QStringLiteral("narrow"))));
        }
    }
    PvThemeHost::instance().apply(false);
}

} // namespace
} // namespace pv
