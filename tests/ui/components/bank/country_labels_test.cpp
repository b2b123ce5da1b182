#include "../component_test_support.h"

#include "core/i18n/pv_i18n.h"
#include "ui/components/bank/country_labels.h"

#include <QFile>

namespace pv::test {
namespace {

TEST(BankVisualsCountries, CountryNames)
{
    struct Row
    {
        const char *code, *language, *name;
    };
    const std::vector<Row> rows = {
        {"be", "nl", "België"},          {" BE ", "fr", "Belgique"},     {"DE", "nl_BE", "Duitsland"},
        {"NL", "de", "Niederlande"},     {"LU", "it", "Lussemburgo"},    {"FR", "pt", "França"},
        {"NL", "es", "Países Bajos"},    {"BE", "ja", "Belgium"},        {"QQ", "fr", "QQ"},
        {"", "fr", ""},                  {"   ", "de", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.code) + "/" + row.language);
        EXPECT_EQ(pvCountryNameIn(QString::fromUtf8(row.code), QString::fromLatin1(row.language)),
                  QString::fromUtf8(row.name));
    }
    // Beyond the picker rows, the bundled region table answers (when setup installed it).
    if (QFile::exists(QStringLiteral(":/assets/cldr/de.json"))) {
        EXPECT_EQ(pvCountryNameIn(QStringLiteral("AE"), QStringLiteral("de")), QStringLiteral("Vereinigte Arabische Emirate"));
        EXPECT_EQ(pvCountryNameIn(QStringLiteral("EZ"), QStringLiteral("de")), QStringLiteral("Eurozone"));
        EXPECT_EQ(pvCountryNameIn(QStringLiteral("001"), QStringLiteral("de")), QStringLiteral("001"));
    }
    // The interface language picks the table.
    EXPECT_EQ(pvCountryName(QStringLiteral("be")), pvCountryNameIn(QStringLiteral("be"), PvI18n::instance().language()));
}

class BankCountryFilterTest : public WindowTest
{
};

TEST_F(BankCountryFilterTest, SelectedChipIsHighlightedAndInert)
{
    QStringList picked;
    auto *filter = new PvBankCountryFilter(QStringLiteral("LU"), [&](const QString &code) { picked.append(code); },
                                           {QStringLiteral("BE"), QStringLiteral("FR"), QStringLiteral("LU"),
                                            QStringLiteral("NL"), QStringLiteral("DE")},
                                           window.get());
    filter->setGeometry(10, 10, 600, filter->height());
    filter->show();
    settle();
    struct Row
    {
        const char *code;
        bool selected;
        QStringList afterTap;
    };
    for (const Row &row : {Row{"LU", true, {}}, Row{"DE", false, {QStringLiteral("DE")}}}) {
        SCOPED_TRACE(row.code);
        picked.clear();
        QWidget *chip = filter->chip(QString::fromLatin1(row.code));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->property("selected").toBool(), row.selected);
        click(chip);
        EXPECT_EQ(picked, row.afterTap);
        const QImage look = chip->grab().toImage();
        const QColor edge = look.pixelColor(look.width() / 2, 0);
        EXPECT_EQ(edge.rgb() == PvTheme::of().accent.rgb() || look.pixelColor(look.width() / 2, 1).rgb() ==
                                                                   PvTheme::of().accent.rgb(),
                  row.selected);
    }
    // The third chip is the selected one.
    EXPECT_GT(filter->chip(QStringLiteral("LU"))->x(), filter->chip(QStringLiteral("FR"))->x());
}

} // namespace
} // namespace pv::test
