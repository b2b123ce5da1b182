#include "ui/components/bank/country_labels.h"

#include "core/i18n/pv_i18n.h"
#include "core/process/process_state.h"
#include "theme/pv_theme.h"
#include "ui/components/avatar.h"
#include "ui/components/hover.h"
#include "ui/components/paint_utils.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QtMath>

namespace pv {

namespace {

using RegionNames = QHash<QString, QString>;

// The rows the bank pickers show, known even without the CLDR tables.
const QHash<QString, RegionNames> &builtInRegions()
{
    static const QHash<QString, RegionNames> table = [] {
        QHash<QString, RegionNames> t;
        const char *codes[] = {"BE", "FR", "LU", "NL", "DE"};
        const std::pair<const char *, std::array<const char *, 5>> rows[] = {
            {"de", {"Belgien", "Frankreich", "Luxemburg", "Niederlande", "Deutschland"}},
            {"en", {"Belgium", "France", "Luxembourg", "Netherlands", "Germany"}},
            {"es", {"Bélgica", "Francia", "Luxemburgo", "Países Bajos", "Alemania"}},
            {"fr", {"Belgique", "France", "Luxembourg", "Pays-Bas", "Allemagne"}},
            {"it", {"Belgio", "Francia", "Lussemburgo", "Paesi Bassi", "Germania"}},
            {"nl", {"België", "Frankrijk", "Luxemburg", "Nederland", "Duitsland"}},
            {"pt", {"Bélgica", "França", "Luxemburgo", "Países Baixos", "Alemanha"}},
        };
        for (const auto &[lang, names] : rows)
            for (size_t i = 0; i < names.size(); ++i)
                t[QString::fromLatin1(lang)][QString::fromLatin1(codes[i])] = QString::fromUtf8(names[i]);
        return t;
    }();
    return table;
}

// The region names read so far, per language.
QHash<QString, RegionNames> &loadedRegions()
{
    static QHash<QString, RegionNames> loaded;
    return loaded;
}
const ProcessReset loadedRegionsReset("country names", [] { loadedRegions().clear(); });

// A language's region names: the bundled CLDR table, read once, over the built-in rows.
const RegionNames &regionNames(const QString &language)
{
    QHash<QString, RegionNames> &loaded = loadedRegions();
    auto it = loaded.find(language);
    if (it != loaded.end())
        return *it;
    RegionNames names = builtInRegions().value(language);
    QFile file(QStringLiteral(":/assets/cldr/%1.json").arg(language));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject territories = QJsonDocument::fromJson(file.readAll())
                                            .object()[QStringLiteral("main")].toObject()[language].toObject()
                                                [QStringLiteral("localeDisplayNames")].toObject()[QStringLiteral("territories")]
                                            .toObject();
        static const QRegularExpression region(QStringLiteral("^[A-Z]{2}$"));
        for (auto entry = territories.begin(); entry != territories.end(); ++entry)
            if (region.match(entry.key()).hasMatch())
                names.insert(entry.key(), entry.value().toString());
    }
    return *loaded.insert(language, names);
}

constexpr const char *kCountryLanguages[] = {"de", "en", "es", "fr", "it", "nl", "pt"};

} // namespace

QString pvCountryNameIn(const QString &code, const QString &language)
{
    const QString region = code.trimmed().toUpper();
    if (region.isEmpty())
        return QString();
    static const QRegularExpression separator(QStringLiteral("[-_]"));
    const QString lang = language.toLower().section(separator, 0, 0);
    bool known = false;
    for (const char *l : kCountryLanguages)
        known = known || lang == QLatin1String(l);
    if (known)
        if (const QString name = regionNames(lang).value(region); !name.isEmpty())
            return name;
    if (const QString name = regionNames(QStringLiteral("en")).value(region); !name.isEmpty())
        return name;
    return region;
}

QString pvCountryName(const QString &code) { return pvCountryNameIn(code, PvI18n::instance().language()); }

// ---- PvCountryLabel ------------------------------------------------------------

PvCountryLabel::PvCountryLabel(const QString &countryCode, PvTextStyle style, qreal flagSize, qreal gap, QWidget *parent)
    : QWidget(parent), _code(countryCode), _style(std::move(style)), _flagSize(flagSize), _gap(gap)
{
    _flag = new PvFlag(countryCode.trimmed().toLower(), flagSize, std::nullopt, 2, this);
    _flag->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(name());
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize PvCountryLabel::sizeHint() const
{
    const qreal height = std::max<qreal>(_flag->sizeHint().height(), _style.lineHeightPx());
    return QSize(qCeil(_flagSize + _gap + pvTextWidth(_style, name())) + 1, qCeil(height));
}

void PvCountryLabel::paintEvent(QPaintEvent *)
{
    const QSize flag = _flag->sizeHint();
    _flag->setGeometry(0, (height() - flag.height()) / 2, flag.width(), flag.height());
    QPainter p(this);
    const qreal left = _flagSize + _gap;
    pvDrawText(p, QRectF(left, 0, width() - left, height()), _style, name());
}

// ---- PvBankCountryFilter ---------------------------------------------------------

namespace {

class CountryChip : public QWidget
{
public:
    CountryChip(const QString &code, bool selected, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), _selected(selected), _hover(new PvHover(this))
    {
        const PvTheme &t = PvTheme::of(this);
        PvTextStyle style = PvText::sans(12, selected ? t.accentInk : t.textSecondary,
                                         {.weight = selected ? 600 : 400, .height = 16.0 / 12});
        _label = new PvCountryLabel(code, style, 16, 6, this);
        _label->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QSize inner = _label->sizeHint();
        setFixedSize(inner.width() + 20 + 2, inner.height() + 12 + 2);
        _label->setGeometry(11, 7, inner.width(), inner.height());
        setObjectName(code);
        setAccessibleName(_label->name());
        setProperty("selected", selected);
        if (!selected)
            _hover->setOnTap(std::move(onTap));
        _hover->setOnHoverChanged([this](bool) { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PvTheme &t = PvTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath pill = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0);
        if (_selected)
            p.fillPath(pill, pvAlpha(t.accent, t.isDark ? 0.22 : 0.10));
        else if (_hover->hovered())
            p.fillPath(pill, t.hover);
        p.setPen(QPen(_selected ? t.accent : t.border, 1));
        p.drawPath(pill);
    }

private:
    bool _selected;
    PvHover *_hover;
    PvCountryLabel *_label;
};

} // namespace

PvBankCountryFilter::PvBankCountryFilter(const QString &selected, std::function<void(const QString &)> onChanged,
                                         QStringList countries, QWidget *parent)
    : QWidget(parent), _selected(selected)
{
    auto *row = new QWidget;
    auto *chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (const QString &code : countries) {
        auto *chip = new CountryChip(code, code.compare(selected, Qt::CaseInsensitive) == 0,
                                     [onChanged, code] { if (onChanged) onChanged(code); }, row);
        chips->addWidget(chip);
        _chips.append(chip);
    }
    chips->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(row);
    scroll->viewport()->setAutoFillBackground(false);
    row->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    setFixedHeight(row->sizeHint().height());
}

QWidget *PvBankCountryFilter::chip(const QString &code) const
{
    for (QWidget *c : _chips)
        if (c->objectName().compare(code, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

} // namespace pv
