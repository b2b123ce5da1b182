#pragma once

#include "theme/pv_fixed_colors.h"
#include "ui/components/button.h"
#include "ui/components/icon.h"
#include "ui/views/cards/card.h"
#include "ui/views/date_range/date_range.h"

#include <QLinearGradient>

// Small shared pieces of the showcase page's sections.
namespace pv::showcase {

using F = PvIconData::Font;
constexpr PvIconData faSolid(char32_t c) { return {c, F::faSolid}; }
constexpr PvIconData faRegular(char32_t c) { return {c, F::faRegular}; }

// Glyphs of the general icon set.
constexpr PvIconData kAdd{0xE145};
constexpr PvIconData kLink{0xE157};
constexpr PvIconData kDownload{0xE2C4};
constexpr PvIconData kUpload{0xE2C6};
constexpr PvIconData kChevronDown{0xE5CF};
constexpr PvIconData kChevronUp{0xE5CE};
constexpr PvIconData kBack{0xE5C4};
constexpr PvIconData kCustomise{0xE99B};
constexpr PvIconData kVisibilityOff{0xE8F5};
constexpr PvIconData kMail{0xE0E1};
constexpr PvIconData kLock{0xE899};
constexpr PvIconData kTune{0xE429};
constexpr PvIconData kInfo{0xE88F};
constexpr PvIconData kCheckCircle{0xE92D};
constexpr PvIconData kWarning{0xE002};
constexpr PvIconData kBell{0xE7F5};
constexpr PvIconData kClose{0xE5CD};
constexpr PvIconData kClock{0xE8B5};
constexpr PvIconData kInbox{0xE156};
constexpr PvIconData kSend{0xE163};
constexpr PvIconData kBolt{0xEA0B};
constexpr PvIconData kHelp{0xE8FD};
constexpr PvIconData kQrCode{0xEF6B};
constexpr PvIconData kOpenInNew{0xE89E};
constexpr PvIconData kApple{0xF179, F::faBrands};

inline QColor fixed(QRgb c) { return PvFixed::color(c); }
inline QLinearGradient diagonal(QRgb from, QRgb to) { return pvBoxGradient({fixed(from), fixed(to)}); }

inline PvButton *button(const QString &label, PvButtonOptions o, std::function<void()> action = [] {})
{
    return new PvButton(label, std::move(action), o);
}

// Lets a layout give `w` less than its natural minimum width (phone pages).
inline QWidget *narrowable(QWidget *w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    w->setSizePolicy(policy);
    return w;
}

inline QWidget *withWidth(QWidget *w, int width)
{
    w->setFixedWidth(width);
    return w;
}

inline const QList<PvDatePreset> &presets()
{
    static const QList<PvDatePreset> list{PvDatePreset::today,     PvDatePreset::last7,     PvDatePreset::last30,
                                          PvDatePreset::thisMonth, PvDatePreset::lastMonth, PvDatePreset::thisYear,
                                          PvDatePreset::all};
    return list;
}

// Sample names of the showcase.
inline QString garage() { return QStringLiteral("Garage Peeters"); }
inline QString bakery() { return QStringLiteral("Boulangerie Lemaire"); }
inline QString techFirm() { return QStringLiteral("Claes IT Services"); }
inline QString practice() { return QStringLiteral("Cabinet médical Wouters"); }
inline QString florist() { return QStringLiteral("Fleurs de Saison"); }
inline QString restaurant() { return QStringLiteral("Trattoria Da Marco"); }
inline QString bankOne() { return QStringLiteral("Banque Horizon"); }
inline QString bankTwo() { return QStringLiteral("Banque du Littoral"); }

} // namespace pv::showcase
