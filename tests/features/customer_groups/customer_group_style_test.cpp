#include "data/models/parties/customer_groups.h"
#include "data/repositories/repositories.h"
#include "features/customer_groups/customer_group_icons.h"
#include "features/customer_groups/customer_group_style.h"
#include "features/customer_groups/customer_groups_cache.h"
#include "features/customer_groups/group_icon_grid.h"
#include "features/customer_groups/group_icon_picker.h"
#include "core/api/api_client.h"
#include "core/process/process_state.h"
#include "theme/pv_fonts.h"

#include <QRawFont>
#include <QSet>
#include <gtest/gtest.h>

namespace pv::customer_groups {

namespace {

CustomerGroup groupOf(const QString &token, const QString &name)
{
    CustomerGroup group;
    group.token = token;
    group.name = name;
    return group;
}

} // namespace

TEST(CustomerGroupStyle, ColoursReadAsOpaqueHexOrAlphaFirstAndFallBackToIndigo)
{
    const struct
    {
        std::optional<QString> stored;
        QRgb expected;
    } rows[] = {
        {QStringLiteral("#6366F1"), 0xFF6366F1},
        {QStringLiteral("6366f1"), 0xFF6366F1},
        {QStringLiteral("  #6366f1  "), 0xFF6366F1},
        {QStringLiteral("#abc"), 0xFFAABBCC},
        {QStringLiteral("80ff0000"), 0x80FF0000},
        {QStringLiteral("#ec4899"), 0xFFEC4899},
        {QStringLiteral("##22c55e"), 0xFF22C55E},
        {QString(), 0xFF6366F1},
        {QStringLiteral("12345"), 0xFF6366F1},
        {QStringLiteral("#zz11aa"), 0xFF6366F1},
        {QStringLiteral("#1234567890"), 0xFF6366F1},
        {std::nullopt, 0xFF6366F1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(customerGroupColor(row.stored).rgba(), row.expected);
    }
}

TEST(CustomerGroupStyle, PaletteHasTwelveColoursInOrderWithLabels)
{
    const auto palette = customerGroupColors();
    ASSERT_EQ(palette.size(), 12);
    EXPECT_EQ(palette.first().first, QStringLiteral("#6366f1"));
    EXPECT_EQ(palette.first().second, QStringLiteral("Indigo"));
    EXPECT_EQ(palette[6].first, QStringLiteral("#22c55e"));
    EXPECT_EQ(palette.last().first, QStringLiteral("#1e293b"));
    EXPECT_EQ(palette.last().second, QStringLiteral("Ardoise"));
    QSet<QString> values;
    for (const auto &[value, label] : palette) {
        SCOPED_TRACE(value.toStdString());
        values.insert(value);
        // Every palette value reads back as itself, opaque.
        EXPECT_EQ(customerGroupColor(value).name(), value);
        EXPECT_FALSE(label.isEmpty());
    }
    EXPECT_EQ(values.size(), 12);
}

TEST(CustomerGroupStyle, IconNamesAndClassesReadFromStoredTexts)
{
    const struct
    {
        std::optional<QString> stored;
        QString name;
        QString glyphOf; // the table entry whose glyph is shown
    } rows[] = {
        {QStringLiteral("fa-solid fa-users"), QStringLiteral("users"), QStringLiteral("users")},
        {QStringLiteral("fas fa-users"), QStringLiteral("users"), QStringLiteral("users")},
        {QStringLiteral("users"), QStringLiteral("users"), QStringLiteral("users")},
        {QStringLiteral("fa-users fa-solid"), QStringLiteral("users"), QStringLiteral("users")},
        {QStringLiteral("fa-regular fa-star"), QStringLiteral("star"), QStringLiteral("star")},
        {QStringLiteral("fa-solid fa-user-tie"), QStringLiteral("user-tie"), QStringLiteral("user-tie")},
        {QStringLiteral(""), QStringLiteral("users"), QStringLiteral("users")},
        {QStringLiteral("   "), QStringLiteral("users"), QStringLiteral("users")},
        {QStringLiteral("fa-solid"), QStringLiteral("users"), QStringLiteral("users")},
        {QStringLiteral("fas"), QStringLiteral("users"), QStringLiteral("users")},
        {std::nullopt, QStringLiteral("users"), QStringLiteral("users")},
        {QStringLiteral("fa-solid fa-unknown"), QStringLiteral("unknown"), QStringLiteral("users")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(customerGroupIconName(row.stored), row.name);
        EXPECT_EQ(customerGroupIcon(row.stored), *customerGroupIconGlyph(row.glyphOf));
    }
    EXPECT_EQ(customerGroupIconClass(QStringLiteral("star")), QStringLiteral("fa-solid fa-star"));
}

TEST(CustomerGroupStyle, IconTableGlyphsAreUniqueAndInTheBundledFont)
{
    PvFonts::loadBundled();
    const QList<CustomerGroupIconEntry> &table = customerGroupIconTable();
    ASSERT_EQ(table.size(), 194);
    EXPECT_EQ(table.first().name, QStringLiteral("bars"));
    EXPECT_EQ(table.last().name, QStringLiteral("restroom"));
    const QRawFont solid = QRawFont::fromFont(pvIconFont(PvIconData{0xF007, PvIconData::Font::faSolid}, 32));
    const QRawFont regular = QRawFont::fromFont(pvIconFont(PvIconData{0xF007, PvIconData::Font::faRegular}, 32));
    ASSERT_TRUE(solid.isValid());
    ASSERT_TRUE(regular.isValid());
    QSet<QString> names;
    QSet<char32_t> codes;
    int regularCount = 0;
    for (const CustomerGroupIconEntry &entry : table) {
        SCOPED_TRACE(entry.name.toStdString());
        names.insert(entry.name);
        codes.insert(entry.glyph.codePoint);
        ASSERT_FALSE(entry.glyph.isNull());
        const bool isRegular = entry.glyph.font == PvIconData::Font::faRegular;
        regularCount += isRegular ? 1 : 0;
        EXPECT_TRUE((isRegular ? regular : solid).supportsCharacter(uint(entry.glyph.codePoint)));
    }
    EXPECT_EQ(names.size(), 194);
    EXPECT_EQ(codes.size(), 194);
    // 45 entries ask for the regular style; the free font has no regular
    // house, truck, cloud or camera, which are drawn solid.
    EXPECT_EQ(regularCount, 41);
    for (const char *name : {"star", "heart", "bell", "chart-bar", "eye"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(customerGroupIconGlyph(QString::fromLatin1(name))->font, PvIconData::Font::faRegular);
    }
    for (const char *name : {"house", "truck", "cloud", "camera", "users"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(customerGroupIconGlyph(QString::fromLatin1(name))->font, PvIconData::Font::faSolid);
    }
    // A few code points pinned by the font itself.
    EXPECT_EQ(customerGroupIconGlyph(QStringLiteral("bars"))->codePoint, char32_t(0xF0C9));
    EXPECT_EQ(customerGroupIconGlyph(QStringLiteral("users"))->codePoint, char32_t(0xF0C0));
    EXPECT_EQ(customerGroupIconGlyph(QStringLiteral("user-group"))->codePoint, char32_t(0xF500));
    EXPECT_EQ(customerGroupIconGlyph(QStringLiteral("star"))->font, PvIconData::Font::faRegular);
}

TEST(CustomerGroupStyle, PickerSearchShowsMatchingNamesInTableOrder)
{
    const struct
    {
        QString search;
        QStringList expected;
    } rows[] = {
        {QStringLiteral("CART"), {QStringLiteral("cart-shopping"), QStringLiteral("cart-plus")}},
        {QStringLiteral("  user  "),
         {QStringLiteral("user"), QStringLiteral("users"), QStringLiteral("user-gear"), QStringLiteral("user-shield"),
          QStringLiteral("user-tie"), QStringLiteral("user-plus"), QStringLiteral("user-minus"),
          QStringLiteral("user-group"), QStringLiteral("user-tag"), QStringLiteral("user-check")}},
        {QStringLiteral("zzz-none"), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.search.toStdString());
        GroupIconPicker picker(QStringLiteral("fa-solid fa-star"));
        picker.setSearch(row.search);
        QStringList shown;
        for (const CustomerGroupIconEntry &entry : picker.grid()->entries())
            shown.append(entry.name);
        EXPECT_EQ(shown, row.expected);
        EXPECT_EQ(picker.showsEmpty(), row.expected.isEmpty());
    }
    // The empty search shows the whole table and the tooltips name the icons.
    GroupIconPicker picker(QStringLiteral("fa-solid fa-star"));
    EXPECT_EQ(picker.grid()->tileCount(), 194);
    EXPECT_EQ(picker.grid()->tooltipOf(0), QStringLiteral("fa-bars"));
}

TEST(CustomerGroupStyle, MemberMetaJoinsWhatIsPresent)
{
    const struct
    {
        std::optional<QString> company, email, code;
        bool withCode;
        QString expected;
    } rows[] = {
        {QStringLiteral("Dubois SRL"), QStringLiteral("  "), QStringLiteral("C-12"), true,
         QStringLiteral("Dubois SRL \u00B7 C-12")},
        {QStringLiteral("Dubois SRL"), QStringLiteral("  "), QStringLiteral("C-12"), false, QStringLiteral("Dubois SRL")},
        {QStringLiteral("Dubois SRL"), QStringLiteral("a@b.be"), QStringLiteral("C-12"), true,
         QStringLiteral("Dubois SRL \u00B7 a@b.be \u00B7 C-12")},
        {std::nullopt, std::nullopt, std::nullopt, true, QString()},
        {std::nullopt, QStringLiteral(" a@b.be"), std::nullopt, true, QStringLiteral(" a@b.be")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.expected.toStdString());
        CustomerGroupMember member;
        member.company = row.company;
        member.email = row.email;
        member.code = row.code;
        EXPECT_EQ(customerGroupMemberMeta(member, row.withCode), row.expected);
    }
}

TEST(CustomerGroupStyle, CacheKeepsGroupsByTokenAndEmptiesOnCompanySwitchAndSignOut)
{
    CustomerGroupsCache::clear();
    CustomerGroupsCache::putAll({groupOf(QStringLiteral("a"), QStringLiteral("VIP")),
                                 groupOf(QString(), QStringLiteral("Sans jeton")),
                                 groupOf(QStringLiteral("b"), QStringLiteral("Revendeurs"))});
    EXPECT_EQ(CustomerGroupsCache::tokens(), (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    CustomerGroupsCache::putAll({groupOf(QStringLiteral("a"), QStringLiteral("VIP+"))});
    ASSERT_TRUE(CustomerGroupsCache::get(QStringLiteral("a")));
    EXPECT_EQ(CustomerGroupsCache::get(QStringLiteral("a"))->name, QStringLiteral("VIP+"));
    EXPECT_EQ(CustomerGroupsCache::tokens().size(), 2);
    const auto removed = CustomerGroupsCache::remove(QStringLiteral("b"));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->name, QStringLiteral("Revendeurs"));
    EXPECT_FALSE(CustomerGroupsCache::get(QStringLiteral("b")));
    EXPECT_FALSE(CustomerGroupsCache::remove(QStringLiteral("b")));

    // The company switch clears the registry's caches, this one included.
    ApiClient client(QStringLiteral("http://127.0.0.1:9/api/mobile"));
    Repositories repos(client);
    repos.clearCaches();
    EXPECT_TRUE(CustomerGroupsCache::tokens().isEmpty());
    EXPECT_FALSE(CustomerGroupsCache::get(QStringLiteral("a")));

    // So does the sign-out.
    CustomerGroupsCache::putAll({groupOf(QStringLiteral("c"), QStringLiteral("Grossistes"))});
    ProcessState::resetSession();
    EXPECT_FALSE(CustomerGroupsCache::get(QStringLiteral("c")));
}

} // namespace pv::customer_groups
