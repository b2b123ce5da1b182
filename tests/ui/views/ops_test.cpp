#include "ui/components/component_test_support.h"

#include "core/api/api_exception.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "ui/components/text_field.h"
#include "ui/components/toast.h"
#include "ui/views/layout/layout_primitives.h"
#include "ui/views/ops/date_field.h"
#include "ui/views/ops/ops_shared.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace pv::test {
namespace {

const QString nnbsp(QChar(0x202F));
const QString nbsp(QChar(0x00A0));

TEST(OpsFormats, MoneyNumbersDatesAndTimes)
{
    EXPECT_EQ(opsMoney(std::nullopt), QStringLiteral("0,00") + nbsp + QStringLiteral("€"));
    EXPECT_EQ(opsMoney(1234567.891), QStringLiteral("1") + nnbsp + QStringLiteral("234") + nnbsp + QStringLiteral("567,89") +
                                         nbsp + QStringLiteral("€"));
    EXPECT_EQ(opsNumber(1234.5), QStringLiteral("1") + nnbsp + QStringLiteral("234,5"));
    EXPECT_EQ(opsNumber(2.0), QStringLiteral("2"));
    EXPECT_EQ(opsNumber(-0.1239), QStringLiteral("-0,124"));
    EXPECT_EQ(opsInt(2.5), QStringLiteral("3"));
    EXPECT_EQ(opsInt(-2.5), QStringLiteral("-3"));
    EXPECT_EQ(opsDateSlash(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
    EXPECT_EQ(opsDateDash(QDate(2025, 3, 5)), QStringLiteral("05-03-2025"));
    EXPECT_EQ(opsDateDash(std::nullopt), QString());
    EXPECT_EQ(opsApiDate(QDate(2025, 3, 5)), QStringLiteral("2025-03-05"));
    EXPECT_EQ(opsTime(QDateTime(QDate(2025, 3, 5), QTime(9, 7))), QStringLiteral("09:07"));
    EXPECT_EQ(opsLongDate(QDate(2025, 10, 6)), QStringLiteral("lundi 6 octobre 2025"));
}

TEST(OpsFormats, RelativeTimesOnTheApplicationClock)
{
    FakeClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC));
    const auto ago = [&](qint64 seconds) { return opsRelative(clock.now().addSecs(-seconds)); };
    EXPECT_EQ(ago(50), QStringLiteral("il y a 0 min"));
    EXPECT_EQ(ago(59 * 60), QStringLiteral("il y a 59 min"));
    EXPECT_EQ(ago(6 * 86400), QStringLiteral("il y a 6 j"));
    EXPECT_EQ(ago(29 * 86400), QStringLiteral("il y a 4 sem."));
    EXPECT_EQ(ago(31 * 86400), QStringLiteral("il y a 1 mois"));
    EXPECT_EQ(ago(364 * 86400), QStringLiteral("il y a 11 mois"));
    EXPECT_EQ(ago(400 * 86400), QStringLiteral("il y a 1 an"));
    EXPECT_EQ(ago(800 * 86400), QStringLiteral("il y a 2 ans"));
    EXPECT_EQ(ago(-3600), QStringLiteral("à l'instant"));
    EXPECT_EQ(opsRelative(std::nullopt), QString());
}

TEST(OpsRules, SourcesSignsAndPurchases)
{
    EXPECT_EQ(opsSourceLabel(QStringLiteral("Bank_Sync")), QStringLiteral("Sync bancaire"));
    EXPECT_EQ(opsSourceLabel(std::nullopt), QStringLiteral("Interne"));

    OpsTxFacts income{100, 100, std::nullopt, QStringLiteral("a-2025-001"), Json::object()};
    EXPECT_EQ(opsTxSigned(income), -100); // a credit note
    OpsTxFacts supplier{100, 100, std::nullopt, std::nullopt, Json{{"supplier_id", 4}}};
    EXPECT_EQ(opsTxSigned(supplier), -100);
    OpsTxFacts expense{50, -50, std::nullopt, std::nullopt, Json::object()};
    EXPECT_EQ(opsTxSigned(expense), -50);
    OpsTxFacts sale{80, 80, 3, QStringLiteral("F-1"), Json{{"supplier_id", nullptr}}};
    EXPECT_EQ(opsTxSigned(sale), 80);
    EXPECT_FALSE(opsTxIsPurchase(expense)); // no document
    expense.documentId = 12;
    EXPECT_TRUE(opsTxIsPurchase(expense));
}

TEST(OpsLinks, AbsoluteAddressesAndOnlyWebLinksOpen)
{
    const auto base = opsAbsUrl(QStringLiteral(" /storage/a.png "));
    ASSERT_TRUE(base);
    EXPECT_TRUE(base->endsWith(QStringLiteral("/storage/a.png")));
    EXPECT_FALSE(base->contains(QStringLiteral("//storage")));
    EXPECT_EQ(opsAbsUrl(QStringLiteral("https://x.be/a")), QStringLiteral("https://x.be/a"));
    EXPECT_TRUE(opsAbsUrl(QStringLiteral("HTTPS://x.be/a"))->endsWith(QStringLiteral("/HTTPS://x.be/a")));
    EXPECT_FALSE(opsAbsUrl(QString()));

    QList<QUrl> opened;
    const auto saved = opsUrlLauncher;
    opsUrlLauncher = [&](const QUrl &u) {
        opened << u;
        return true;
    };
    for (const QString &u : {QStringLiteral("https://pelvaro.example/help"), QStringLiteral("file:///etc/passwd"),
                             QStringLiteral("javascript:alert(1)"), QStringLiteral("smb://server/share"),
                             QStringLiteral("http://"), QStringLiteral("http://x.be/a")})
        runTask(opsOpenUrl(u));
    opsUrlLauncher = saved;
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).host(), QStringLiteral("pelvaro.example"));
    EXPECT_EQ(opened.at(1).scheme(), QStringLiteral("http"));
}

TEST(OpsDebouncer, TheLatestCallPerKeyRunsAndPendingRunsDieWithTheOwner)
{
    FakeClock clock;
    QStringList ran;
    auto owner = std::make_unique<QObject>();
    auto *debouncer = new OpsDebouncer(std::chrono::milliseconds(350), owner.get());
    debouncer->run(QStringLiteral("search"), [&] { ran << QStringLiteral("first"); });
    debouncer->run(QStringLiteral("form"), [&] { ran << QStringLiteral("form"); });
    clock.advance(std::chrono::milliseconds(100));
    debouncer->run(QStringLiteral("search"), [&] { ran << QStringLiteral("second"); });
    clock.advance(std::chrono::milliseconds(250));
    EXPECT_EQ(ran, (QStringList{"form"})); // another key is never held up
    clock.advance(std::chrono::milliseconds(99));
    EXPECT_EQ(ran, (QStringList{"form"}));
    clock.advance(std::chrono::milliseconds(1)); // 350 ms after the second call
    EXPECT_EQ(ran, (QStringList{"form", "second"}));
    EXPECT_FALSE(debouncer->isPending(QStringLiteral("search")));

    debouncer->run(QStringLiteral("search"), [&] { ran << QStringLiteral("late"); });
    owner.reset();
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(ran.size(), 2);
}

class OpsWidgetsTest : public WindowTest
{
};

TEST_F(OpsWidgetsTest, ErrorsBecomeToastsExceptAnExpiredSession)
{
    PvToast::discardAll();
    opsReportError(window.get(), std::make_exception_ptr(ApiException(401, QStringLiteral("Non autorisé"))));
    EXPECT_TRUE(PvToast::list().empty());
    opsReportError(window.get(), std::make_exception_ptr(ApiException(422, QStringLiteral("Montant invalide."))),
                   QStringLiteral("ignoré"));
    ASSERT_EQ(PvToast::list().size(), 1u);
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Montant invalide."));
    EXPECT_EQ(PvToast::list().back()->options.type, PvToastType::error);
    opsReportError(window.get(), std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Une erreur est survenue. Réessayez."));
    pvReportError(window.get(), std::make_exception_ptr(std::runtime_error("boom")), std::nullopt,
                  QStringLiteral("Une erreur est survenue. Veuillez réessayer."));
    EXPECT_EQ(PvToast::list().back()->message, QStringLiteral("Une erreur est survenue. Veuillez réessayer."));
    PvToast::discardAll();
}

QCoro::Task<std::optional<QDate>> pickDay(std::optional<QDate> day)
{
    co_return day;
}

TEST_F(OpsWidgetsTest, DateFieldShowsDashedDatesAndOpensThePickerWithinLimits)
{
    std::optional<PvDatePickRequest> asked;
    std::optional<QDate> answer = QDate(2024, 7, 5);
    pvSetDatePicker([&](QWidget *, PvDatePickRequest r) {
        asked = r;
        return pickDay(answer);
    });
    std::optional<QDate> changed;
    PvDateField *field = DateField(QStringLiteral("Date d'émission"), std::nullopt, [&](QDate d) { changed = d; }, true);
    field->setParent(window.get());
    field->show();
    settle();
    EXPECT_EQ(field->shownText(), QString());
    QTest::mouseClick(field->field()->input(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->first, QDate(2000, 1, 1));
    EXPECT_EQ(asked->last, QDate(2100, 1, 1));
    EXPECT_EQ(changed, QDate(2024, 7, 5));
    field->setValue(*changed);
    EXPECT_EQ(field->field()->text(), QStringLiteral("05-07-2024"));

    // A dismissed picker changes nothing; a disabled field never opens.
    answer.reset();
    changed.reset();
    field->open();
    settle();
    EXPECT_FALSE(changed);
    asked.reset();
    PvDateField *off = OpsDateField(std::nullopt, [](QDate) {}, {.enabled = false});
    off->setParent(window.get());
    off->open();
    settle();
    EXPECT_FALSE(asked);
    pvSetDatePicker(nullptr);
}

TEST_F(OpsWidgetsTest, PageBodyDropsItsTopPaddingInsideTheShellFrame)
{
    auto *plain = new OpsPage(new QLabel(QStringLiteral("x")));
    auto *framed = new OpsPage(new QLabel(QStringLiteral("y")), {.padding = QMargins(10, 30, 10, 10)});
    auto *frame = new PvShellFrame(framed, window.get());
    plain->setParent(window.get());
    EXPECT_EQ(plain->paddingNow(), QMargins(24, 24, 24, 24));
    EXPECT_EQ(framed->paddingNow(), QMargins(10, 0, 10, 10));
    EXPECT_EQ(PvShellFrame::top(frame, 24), 24);
    EXPECT_EQ(OpsRowReveal::delayFor(25), 150);
    EXPECT_EQ(OpsRowReveal::delayFor(3), 45);
}

} // namespace
} // namespace pv::test
