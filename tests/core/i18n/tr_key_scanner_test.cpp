#include "core/i18n/tr_key_scanner.h"

#include <gtest/gtest.h>

namespace {

QStringList texts(const pv::test::TrScan &scan)
{
    QStringList out;
    for (const auto &key : scan.keys)
        out << key.text;
    return out;
}

} // namespace

TEST(TrKeyScanner, FindsTheLiteralKeysOfEveryCallForm)
{
    const QString source = QString::fromUtf8(R"SRC(
// pv::tr("in a comment") is not a key
/* pv::tr("nor in a block comment") */
QString tr(const QString &text, const TrParams &params);
void f()
{
    label->setText(pv::tr("Nouvelle facture"));
    auto a = pv::tr(
        "Réf. {reference}",
        {{"reference", ref}});
    auto b = pv::tr("Première partie, "
                    "seconde partie");
    auto c = pv::trN(count, "{n} facture", "{n} factures", {{"n", count}});
    auto d = pv::tr(QStringLiteral("Enregistré"));
    auto e = pv::tr(u"Guillemets \"droits\"\u00a0!"_s);
    auto g = pv::tr(u8"Échéance");
    auto h = pv::tr(dynamicText);
    auto i = pv::tr("Préfixe " + suffix);
    static const char *labels[] = {PV_TR_NOOP("Brouillon"), PV_TR_NOOP("Payée")};
    auto j = QStringLiteral("pv::tr(\"inside a text\")");
    auto k = pv::tr(R"(Brut "cité")");
    return pv::tr("Retourné");
}
)SRC");
    const auto scan = pv::test::scanTrKeys(source);
    EXPECT_EQ(texts(scan), (QStringList{
                               "Nouvelle facture",
                               "Réf. {reference}",
                               "Première partie, seconde partie",
                               "{n} facture",
                               "{n} factures",
                               "Enregistré",
                               "Guillemets \"droits\"\u00a0!",
                               "Échéance",
                               "Brouillon",
                               "Payée",
                               "Brut \"cité\"",
                               "Retourné",
                           }));
    EXPECT_TRUE(scan.unqualified.empty());
    EXPECT_TRUE(scan.problems.isEmpty());
    ASSERT_EQ(scan.keys.size(), 12u);
    EXPECT_EQ(scan.keys[1].line, 8); // the line of the call
}

TEST(TrKeyScanner, FlagsUnqualifiedCallsAndUndecodableTexts)
{
    const auto scan = pv::test::scanTrKeys(QStringLiteral(
        "void W::f() {\n  setWindowTitle(tr(\"Titre\"));\n  x = QObject::tr(\"Autre\");\n"
        "  return tr(\"Trois\");\n  y = pv::tr(\"Bad \\q escape\");\n}\n"));
    ASSERT_EQ(scan.unqualified.size(), 3u);
    EXPECT_EQ(scan.unqualified[0].line, 2);
    EXPECT_EQ(scan.unqualified[1].line, 3);
    EXPECT_EQ(scan.unqualified[2].line, 4);
    EXPECT_EQ(scan.problems.size(), 1);
}
