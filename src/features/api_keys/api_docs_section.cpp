#include "features/api_keys/api_docs_section.h"

#include "core/i18n/pv_i18n.h"
#include "features/api_keys/api_column_grid.h"
#include "features/api_keys/api_docs_content.h"
#include "features/api_keys/api_keys_style.h"
#include "features/api_keys/api_reference.h"
#include "features/api_keys/api_reference_views.h"
#include "theme/pv_breakpoint.h"
#include "theme/pv_radius.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/paint_utils.h"
#include "ui/views/api_docs/api_docs.h"
#include "ui/views/layout/hairline.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pv::api_keys {

namespace {

QVBoxLayout *docStack(QWidget *w)
{
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(QMargins());
    v->setSpacing(0);
    return v;
}

void docGap(QVBoxLayout *v, int px) { v->addSpacing(px); }

// A small chip of the group header (resource key or badge).
class DocChip : public QWidget
{
public:
    DocChip(const QString &text, bool mono, QColor darkInk, QColor lightInk, QColor base)
        : _text(text), _mono(mono), _dark(darkInk), _light(lightInk), _base(base)
    {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        setMinimumWidth(24);
        setAccessibleName(text);
    }
    QString text() const { return _text; }
    PvTextStyle style() const
    {
        const bool dark = PvTheme::of(this).isDark;
        const QColor ink = dark ? _dark : _light;
        return _mono ? PvText::mono(ink, 9) : PvText::xxs(ink, 500);
    }
    QSize sizeHint() const override
    {
        return QSize(qCeil(pvTextWidth(style(), _text)) + 2 * 6 + 1, qCeil(style().lineHeightPx()) + 2 * 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(pvRoundedPath(QRectF(rect()), PvRadius::rSm),
                   pvAlpha(_base, PvTheme::of(this).isDark ? 0.18 : 0.10));
        pvDrawText(p, QRectF(rect()).adjusted(6, 0, -6, 0), style(), _text);
    }

private:
    QString _text;
    bool _mono;
    QColor _dark, _light, _base;
};

class DocGroupHeader : public QWidget
{
public:
    explicit DocGroupHeader(const ApiResourceGroup &group)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
        row->setSpacing(0);
        row->addWidget(new PvIcon(group.icon, 12, group.color));
        row->addSpacing(PvSpace::s2);
        row->addWidget(new PvLabel(group.title, [](const PvTheme &t) { return PvText::xs(t.textSecondary, 600); }), 1);
        if (group.resource) {
            auto *chip = new DocChip(*group.resource, true, ApiStyle::of(PvFixed::indigo300),
                                  ApiStyle::of(PvFixed::indigo600), ApiStyle::indigo());
            chip->setObjectName(QStringLiteral("resource"));
            chip->setToolTip(pv::tr(QStringLiteral("Permission vérifiée : {resource}"),
                                    {{QStringLiteral("resource"), *group.resource}}));
            row->addWidget(chip);
            row->addSpacing(PvSpace::s1_5);
        }
        const QString badge = group.badge ? *group.badge : group.resource ? QString() : apiAnyValidKeyBadge();
        if (!badge.isEmpty()) {
            auto *chip = new DocChip(badge, false, ApiStyle::of(PvFixed::amber400), ApiStyle::of(PvFixed::amber600),
                                  ApiStyle::amber());
            chip->setObjectName(QStringLiteral("badge"));
            row->addWidget(chip, 0);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), PvTheme::of(this).tableHeaderFill);
    }
};

class DocGroupCard : public QWidget
{
public:
    DocGroupCard(const ApiResourceGroup &group, QList<QWidget *> &descriptions)
    {
        setObjectName(QStringLiteral("group"));
        setAccessibleName(group.title);
        auto *v = docStack(this);
        v->setContentsMargins(1, 1, 1, 1);
        v->addWidget(new DocGroupHeader(group));
        if (group.endpoints.isEmpty() && group.emptyNote) {
            v->addWidget(new PvHairline);
            auto *note = new PvLabel(*group.emptyNote, [](const PvTheme &t) { return PvText::xs11(t.textFaint); }, 0);
            note->setObjectName(QStringLiteral("emptyNote"));
            note->setStyleFn([](const PvTheme &t) {
                PvTextStyle s = PvText::xs11(t.textFaint);
                s.italic = true;
                return s;
            });
            note->setContentsMargins(PvSpace::s3, PvSpace::s2, PvSpace::s3, PvSpace::s2);
            v->addWidget(note);
        }
        for (const ApiEndpoint &endpoint : group.endpoints) {
            v->addWidget(new PvHairline);
            auto *row = new QWidget;
            row->setObjectName(QStringLiteral("endpoint"));
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(PvSpace::s3, 7, PvSpace::s3, 7);
            h->setSpacing(PvSpace::s2);
            h->addWidget(new ApiMethodPill(endpoint.method, 9, 48));
            auto *path = new QLabel(endpoint.path);
            path->setObjectName(QStringLiteral("path"));
            path->setTextFormat(Qt::PlainText);
            path->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            path->setFont(PvText::mono({}, 11).font());
            QPalette pal = path->palette();
            pal.setColor(QPalette::WindowText, PvTheme::of().textMuted);
            path->setPalette(pal);
            path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            h->addWidget(path, 3);
            auto *description = new PvLabel(endpoint.description, [](const PvTheme &t) {
                return PvText::sans(10, t.textFaint, {.height = 1.3});
            });
            description->setObjectName(QStringLiteral("description"));
            description->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            h->addWidget(description, 2);
            descriptions.append(description);
            v->addWidget(row);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(PvTheme::of(this).border, 1));
        p.drawPath(pvRoundedPath(box, PvRadius::rBase));
    }
    void resizeEvent(QResizeEvent *) override
    {
        // Children stay inside the rounded frame.
        setMask(QRegion(pvRoundedPath(QRectF(rect()), PvRadius::rBase).toFillPolygon().toPolygon()));
    }
};

class DocAmberNotice : public QWidget
{
public:
    DocAmberNotice()
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(PvSpace::s3, PvSpace::s2_5, PvSpace::s3, PvSpace::s2_5);
        row->setSpacing(PvSpace::s2);
        auto *icon = new PvIcon(PvIconData{0xF3ED, PvIconData::Font::faSolid}, 12, ApiStyle::amber());
        icon->setContentsMargins(0, PvSpace::s0_5, 0, 0);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(PvSpace::s0_5);
        texts->addWidget(new PvLabel(pv::tr(QStringLiteral("Portée des données")), [](const PvTheme &t) {
            return PvText::xs(ApiStyle::of(t.isDark ? PvFixed::amber300 : PvFixed::amber900), 600);
        }));
        texts->addWidget(new PvLabel(
            pv::tr(QStringLiteral("Chaque clé API est liée à un shop. Seules les données de ce shop sont accessibles. Il n'est pas possible d'accéder aux données d'un autre shop.")),
            [](const PvTheme &t) {
                return PvText::xs11(ApiStyle::of(t.isDark ? PvFixed::amber300 : PvFixed::amber700)).withHeight(1.5);
            },
            0));
        row->addLayout(texts, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const bool dark = PvTheme::of(this).isDark;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = pvRoundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), PvRadius::rBase);
        p.fillPath(path, dark ? pvAlpha(ApiStyle::amber(), 0.12) : ApiStyle::of(PvFixed::amber50));
        p.setPen(QPen(dark ? pvAlpha(ApiStyle::amber(), 0.3) : ApiStyle::of(PvFixed::amber200), 1));
        p.drawPath(path);
    }
};

class DocErrorRow : public QWidget
{
public:
    explicit DocErrorRow(const ApiErrorRow &error)
    {
        setObjectName(QStringLiteral("error"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(PvSpace::s2_5, PvSpace::s2, PvSpace::s2_5, PvSpace::s2);
        row->setSpacing(PvSpace::s2);
        row->addWidget(new PvLabel(error.code, [](const PvTheme &t) {
            return PvText::mono(ApiStyle::of(t.isDark ? PvFixed::red400 : PvFixed::red600), 11, 700);
        }), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new PvLabel(error.name, [](const PvTheme &t) {
            return PvText::sans(11, t.textSecondary, {.weight = 600, .height = 1.35});
        }));
        texts->addWidget(new PvLabel(error.description, [](const PvTheme &t) {
            return PvText::sans(9, t.textFaint, {.height = 1.25});
        }, 2));
        row->addLayout(texts, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(pvRoundedPath(QRectF(rect()), PvRadius::rBase), PvTheme::of(this).surfaceAlt);
    }
};

QWidget *docText(const QString &s) { return apiParagraph(s); }

QWidget *docTip(const QString &s) { return apiDocTip(s); }

} // namespace

ApiDocsSection::ApiDocsSection(std::optional<QString> sampleKey, QWidget *parent)
    : QWidget(parent), _sampleKey(std::move(sampleKey)), _base(apiBaseUrl())
{
    auto *v = docStack(this);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(PvSpace::s0_5, 0, 0, PvSpace::s2_5);
    header->setSpacing(PvSpace::s2);
    header->addWidget(new PvIcon(PvIconData{0xF518, PvIconData::Font::faSolid}, 12,
                                 PvTheme::of().ink(ApiStyle::indigo())));
    header->addWidget(new PvLabel(pv::tr(QStringLiteral("Documentation API")),
                                  [](const PvTheme &t) { return PvText::sm(t.text, 600); }),
                      1);
    v->addLayout(header);

    struct Section
    {
        char32_t glyph;
        QString title;
        QString subtitle;
        QWidget *body;
    };
    const QList<Section> sections = {
        {0xF023, pv::tr(QStringLiteral("Authentification")),
         pv::tr(QStringLiteral("Header Authorization ou X-API-Key, exemples curl")), authentication()},
        {0xF3ED, pv::tr(QStringLiteral("Portée et permissions")),
         pv::tr(QStringLiteral("Un shop par clé, méthodes autorisées par ressource (403 sinon)")), scope()},
        {0xF4D7, pv::tr(QStringLiteral("Endpoints disponibles")),
         pv::tr(QStringLiteral("Général, clients, fournisseurs, documents, produits, entreprises")), endpoints()},
        {0xF5FD, pv::tr(QStringLiteral("Pagination et réponses")),
         pv::tr(QStringLiteral("JSON, {n} résultats par page"), {{QStringLiteral("n"), kApiPageSize}}), pagination()},
        {0xF071, pv::tr(QStringLiteral("Codes d'erreur")), QStringLiteral("401 · 403 · 404 · 422 · 429 · 500"), errors()},
        {0xF625, pv::tr(QStringLiteral("Limites")),
         pv::tr(QStringLiteral("{n} req/min par clé (Bearer), {m} req/min par IP (X-API-Key)"),
                {{QStringLiteral("n"), kApiBearerLimit}, {QStringLiteral("m"), kApiKeyHeaderLimit}}),
         limits()},
    };
    for (int i = 0; i < sections.size(); ++i) {
        if (i > 0)
            docGap(v, PvSpace::s2_5);
        auto *section = new ApiDocSection(PvIconData{sections[i].glyph, PvIconData::Font::faSolid}, sections[i].title,
                                          sections[i].subtitle, sections[i].body, i == 0);
        _sections.append(section);
        v->addWidget(section);
    }
    applyWidth();
}

QList<ApiCodeBlock *> ApiDocsSection::codeBlocks() const { return findChildren<ApiCodeBlock *>(); }

QWidget *ApiDocsSection::grid(int wideColumns, int spacing, const QList<QWidget *> &children)
{
    auto *holder = new QWidget;
    auto *layout = new ApiColumnGrid(wideColumns, spacing, holder);
    for (QWidget *child : children)
        layout->addWidget(child);
    _grids.append({layout, wideColumns});
    return holder;
}

QWidget *ApiDocsSection::authentication()
{
    const QString prefix = QString::fromLatin1(kApiKeyPrefix);
    const QString key = apiDocKey(_sampleKey);
    const ApiCurlExamples curl = apiCurlExamples(key, _base);
    auto *body = new QWidget;
    auto *v = docStack(body);
    v->addWidget(apiTextLine({pv::tr(QStringLiteral("Ajoutez votre clé API dans le header")),
                              new ApiCode(QStringLiteral("Authorization: Bearer ") + prefix + QStringLiteral("...")),
                              pv::tr(QStringLiteral("ou")),
                              new ApiCode(QStringLiteral("X-API-Key: ") + prefix + QStringLiteral("...")),
                              pv::tr(QStringLiteral("de chaque requête HTTPS. Les réponses sont en JSON."))}));
    const QString example = pv::tr(QStringLiteral("Exemple"));
    docGap(v, PvSpace::s2_5);
    v->addWidget(new ApiCodeBlock(example + QStringLiteral(" · GET"), curl.get, ApiStyle::green()));
    docGap(v, PvSpace::s2);
    v->addWidget(new ApiCodeBlock(example + QStringLiteral(" · X-API-Key"), curl.keyHeader, ApiStyle::violet()));
    docGap(v, PvSpace::s2);
    v->addWidget(new ApiCodeBlock(example + QStringLiteral(" · POST"), curl.post, ApiStyle::blue()));
    docGap(v, PvSpace::s2_5);
    auto *keyTip = docTip(apiKeyTip(_sampleKey));
    keyTip->setObjectName(QStringLiteral("keyTip"));
    v->addWidget(keyTip);
    docGap(v, PvSpace::s1_5);
    auto *baseTip = docTip(apiBaseTip(_base, apiHostUrl()));
    baseTip->setObjectName(QStringLiteral("baseTip"));
    v->addWidget(baseTip);
    return body;
}

QWidget *ApiDocsSection::scope()
{
    auto *body = new QWidget;
    auto *v = docStack(body);
    v->addWidget(docText(pv::tr(QStringLiteral("L'API Pelvaro vous permet d'accéder et de gérer les données de votre shop. Seules les données du shop associé à la clé API sont accessibles."))));
    docGap(v, PvSpace::s3);
    v->addWidget(new DocAmberNotice);
    docGap(v, 14);
    v->addWidget(new PvLabel(pv::tr(QStringLiteral("Méthodes HTTP")).toUpper(),
                             [](const PvTheme &t) { return PvText::tiny(t.textFaint, 600); }));
    docGap(v, PvSpace::s2);
    QList<QWidget *> tiles;
    for (const char *method : {"GET", "POST", "PUT", "DELETE"})
        tiles.append(new ApiMethodTile(QString::fromLatin1(method)));
    v->addWidget(grid(4, PvSpace::s2, tiles));
    docGap(v, PvSpace::s3);
    v->addWidget(docText(pv::tr(QStringLiteral("Chaque clé autorise, par ressource, les méthodes cochées lors de sa création (modifiables ensuite sans changer la clé). Une requête hors permissions est refusée avec un 403 ; une clé désactivée répond 401 immédiatement, sans être supprimée."))));
    docGap(v, PvSpace::s2_5);
    v->addWidget(new ApiCodeBlock(QStringLiteral("403 · GET /api/v1/products"), apiSampleAnswer('A', _base),
                                  ApiStyle::redSoft()));
    docGap(v, PvSpace::s2_5);
    v->addWidget(docTip(apiMethodNote()));
    docGap(v, PvSpace::s1_5);
    v->addWidget(docTip(pv::tr(QStringLiteral("Les routes « Général » et « Entreprises » demandent seulement une clé valide, quelle que soit sa matrice de permissions."))));
    return body;
}

QWidget *ApiDocsSection::endpoints()
{
    auto *body = new QWidget;
    auto *v = docStack(body);
    const QList<ApiResourceGroup> groups = apiDocGroups();
    for (int i = 0; i < groups.size(); ++i) {
        if (i > 0)
            docGap(v, PvSpace::s2_5);
        v->addWidget(new DocGroupCard(groups[i], _descriptions));
    }
    return body;
}

QWidget *ApiDocsSection::pagination()
{
    auto *body = new QWidget;
    auto *v = docStack(body);
    v->addWidget(apiTextLine(
        {pv::tr(QStringLiteral("Les listes sont paginées ({n} par page). Utilisez"), {{QStringLiteral("n"), kApiPageSize}}),
         new ApiCode(QStringLiteral("?page=2")), pv::tr(QStringLiteral("pour naviguer ;")),
         new ApiCode(QStringLiteral("?per_page=")),
         pv::tr(QStringLiteral("(max. {max}) et"), {{QStringLiteral("max"), kApiMaxPageSize}}),
         new ApiCode(QStringLiteral("?search=")),
         pv::tr(QStringLiteral("sont acceptés sur les clients et les fournisseurs."))}));
    docGap(v, PvSpace::s2_5);
    v->addWidget(grid(3, PvSpace::s2,
                      {apiDocInfoTile(pv::tr(QStringLiteral("URL de base")), _base),
                       apiDocInfoTile(pv::tr(QStringLiteral("Format de réponse")), QStringLiteral("JSON · UTF-8")),
                       apiDocInfoTile(pv::tr(QStringLiteral("Pagination")),
                                      pv::tr(QStringLiteral("{n} par page"), {{QStringLiteral("n"), kApiPageSize}}))}));
    docGap(v, PvSpace::s2_5);
    v->addWidget(docText(pv::tr(QStringLiteral("Toutes les réponses sont en JSON. Les erreurs retournent un code HTTP approprié avec un message d'erreur."))));
    docGap(v, PvSpace::s2_5);
    v->addWidget(new ApiCodeBlock(QStringLiteral("GET /api/v1/customers"), apiSampleAnswer('D', _base),
                                  ApiStyle::grayLight()));
    docGap(v, PvSpace::s2);
    v->addWidget(new ApiCodeBlock(QStringLiteral("GET /api/v1/documents/invoices"), apiSampleAnswer('E', _base),
                                  ApiStyle::grayLight()));
    return body;
}

QWidget *ApiDocsSection::errors()
{
    auto *body = new QWidget;
    auto *v = docStack(body);
    QList<QWidget *> rows;
    for (const ApiErrorRow &error : apiDocErrors())
        rows.append(new DocErrorRow(error));
    v->addWidget(grid(3, PvSpace::s1_5, rows));
    docGap(v, PvSpace::s2_5);
    v->addWidget(new ApiCodeBlock(QStringLiteral("401"), apiSampleAnswer('B', _base), ApiStyle::redSoft()));
    docGap(v, PvSpace::s2);
    v->addWidget(new ApiCodeBlock(QStringLiteral("403"), apiSampleAnswer('A', _base), ApiStyle::redSoft()));
    docGap(v, PvSpace::s2);
    v->addWidget(new ApiCodeBlock(QStringLiteral("404"), apiSampleAnswer('C', _base), ApiStyle::amberSoft()));
    docGap(v, PvSpace::s2);
    v->addWidget(new ApiCodeBlock(QStringLiteral("422"), apiSampleAnswer('F', _base), ApiStyle::amberSoft()));
    return body;
}

QWidget *ApiDocsSection::limits()
{
    auto *body = new QWidget;
    auto *v = docStack(body);
    v->addWidget(grid(3, PvSpace::s2,
                      {apiDocInfoTile(pv::tr(QStringLiteral("Rate limit")),
                                      pv::tr(QStringLiteral("{n} req/min"), {{QStringLiteral("n"), kApiBearerLimit}})),
                       apiDocInfoTile(pv::tr(QStringLiteral("Dépassement")), QStringLiteral("429 Too Many Requests")),
                       apiDocInfoTile(pv::tr(QStringLiteral("Taille de page")), QStringLiteral("25 · max. 100"))}));
    docGap(v, PvSpace::s2_5);
    v->addWidget(docText(pv::tr(
        QStringLiteral("Limite : {n} requêtes par minute et par clé envoyée en Authorization: Bearer (en-têtes X-RateLimit-Limit / X-RateLimit-Remaining) ; {m} par minute et par adresse IP avec le seul header X-API-Key. Au-delà, attendez la durée indiquée par l'en-tête Retry-After avant de réessayer."),
        {{QStringLiteral("n"), kApiBearerLimit}, {QStringLiteral("m"), kApiKeyHeaderLimit}})));
    docGap(v, PvSpace::s2);
    v->addWidget(docText(pv::tr(QStringLiteral("Une clé = un shop. Les méthodes DELETE ne sont pas exposées ; la suppression de documents est impossible par API. La clé complète n'est affichée qu'une fois : régénérez-la si elle est perdue ou compromise."))));
    return body;
}

void ApiDocsSection::applyWidth()
{
    const bool phone = PvBreakpoint::of(this) == PvBreakpoint::mobile;
    if (_applied && phone == _phone)
        return;
    _applied = true;
    _phone = phone;
    for (const auto &[layout, wide] : _grids)
        layout->setColumns(phone ? 1 : wide);
    for (QWidget *description : _descriptions)
        description->setVisible(!phone);
}

void ApiDocsSection::resizeEvent(QResizeEvent *) { applyWidth(); }
void ApiDocsSection::showEvent(QShowEvent *) { applyWidth(); }

} // namespace pv::api_keys
