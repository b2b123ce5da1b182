#include "features/tags/mobile_search_page.h"

#include "core/i18n/pv_i18n.h"
#include "features/common/rows/tap_row.h"
#include "features/common/tags/tag_kit.h"
#include "features/tags/mobile_search_controller.h"
#include "theme/pv_space.h"
#include "theme/pv_text.h"
#include "theme/pv_theme.h"
#include "ui/components/button.h"
#include "ui/components/fa_icons.h"
#include "ui/components/icon.h"
#include "ui/components/label.h"
#include "ui/components/text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pv::tags {

namespace {

PvIconData searchGlyph(const char *name) { return FaIcons::byName(QLatin1String(name)).value_or(FaIcons::kDefault); }

// One tappable line: title over an optional subtitle, a chevron at the end.
class SearchLine : public TapRow
{
public:
    SearchLine(const QString &title, const QString &subtitle, std::function<void()> onTap) : TapRow(std::move(onTap))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(20, 12, 20, 12);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *head = new PvLabel(title, [](const PvTheme &t) { return PvText::base(t.text, 500); });
        head->setTextFormat(Qt::PlainText);
        texts->addWidget(head);
        if (!subtitle.isEmpty()) {
            auto *sub = new PvLabel(subtitle, [](const PvTheme &t) { return PvText::s13(t.textSecondary); });
            sub->setTextFormat(Qt::PlainText);
            texts->addWidget(sub);
        }
        row->addLayout(texts, 1);
        row->addWidget(new PvLabel(QStringLiteral("›"), [](const PvTheme &t) { return PvText::base(t.textMuted); }));
    }
};

PvLabel *heading(const QString &text)
{
    auto *label = new PvLabel(text, [](const PvTheme &t) { return PvText::xl(t.accent, 600); });
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(20, 18, 20, 6);
    return label;
}

} // namespace

MobileSearchPage::MobileSearchPage(ApiClient &api, SearchRouting routing, QSettings *preferences, QWidget *parent)
    : QWidget(parent), _controller(new MobileSearchController(api, std::move(routing), preferences, this))
{
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, PvSpace::s2, 0, 0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(16, 0, 16, 0);
    PvIconButtonOptions closeLook;
    closeLook.size = 46;
    closeLook.round = true;
    closeLook.tooltip = PV_TR_NOOP(QStringLiteral("Fermer"));
    top->addWidget(new PvIconButton(searchGlyph("xmark"), [this] { emit closed(); }, closeLook));
    auto *title = PvLabel::translated(QStringLiteral("Recherche"), [](const PvTheme &t) { return PvText::lg(t.text); });
    title->setAlignment(Qt::AlignCenter);
    top->addWidget(title, 1);
    top->addSpacing(46);
    outer->addLayout(top);

    PvTextFieldOptions field;
    field.hint = PV_TR_NOOP(QStringLiteral("Que recherchez-vous ?"));
    // The leading glyph says which search runs: a tag in tag mode.
    _glyph = new PvIcon(searchGlyph("magnifying-glass"), 24);
    field.prefix = _glyph;
    field.autofocus = true;
    field.onChanged = [this](const QString &text) { _controller->setText(text); };
    field.onSubmitted = [this](const QString &text) { _controller->submit(text); };
    _field = new PvTextField(field);
    auto *box = new QHBoxLayout;
    box->setContentsMargins(16, 18, 16, 0);
    box->addWidget(_field);
    outer->addLayout(box);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    _list = new QVBoxLayout(content);
    _list->setContentsMargins(0, 0, 0, 24);
    _list->setSpacing(0);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    connect(_controller, &MobileSearchController::changed, this, &MobileSearchPage::_refresh);
    connect(_controller, &MobileSearchController::closeRequested, this, &MobileSearchPage::closed);
    _controller->start();
    _refresh();
}

void MobileSearchPage::_refresh()
{
    _tagGlyph = _controller->tagMode();
    _glyph->setIcon(_tagGlyph ? tagIcon() : searchGlyph("magnifying-glass"));
    while (QLayoutItem *item = _list->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const auto status = [this](const QString &text) {
        auto *label = new PvLabel(text, [](const PvTheme &t) { return PvText::sm(t.textSecondary); }, 2);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(20, 28, 20, 28);
        _list->addWidget(label);
    };
    if (_controller->term().size() >= 2) {
        const auto &result = _controller->result();
        if (result) {
            for (const SearchGroup &group : result->groups) {
                _list->addWidget(heading(group.label.isEmpty() ? group.type : group.label));
                for (const SearchItem &item : group.items) {
                    _list->addWidget(new SearchLine(item.title, item.subtitle.value_or(QString()),
                                                    [this, item] { _controller->openHit(item); }));
                }
            }
        }
        if (_controller->searching() && (!result || result->groups.isEmpty()))
            status(QStringLiteral("…"));
        else if (_controller->failed())
            status(pv::tr(QStringLiteral("La recherche a échoué")));
        else if (result && result->error == QLatin1String("no_shop"))
            status(pv::tr(QStringLiteral("Aucune boutique par défaut")));
        else if (result && result->groups.isEmpty())
            status(pv::tr(QStringLiteral("Aucun résultat pour « {q} »."), {{QStringLiteral("q"), _controller->term()}}));
        else if (result)
            status((result->total == 1 ? pv::tr(QStringLiteral("1 résultat"))
                                       : pv::tr(QStringLiteral("{n} résultats"), {{QStringLiteral("n"), result->total}}))
                   + QStringLiteral(" · ") + pv::tr(QStringLiteral("{ms} ms"), {{QStringLiteral("ms"), result->tookMs}}));
    } else {
        _list->addWidget(heading(pv::tr(QStringLiteral("Recherches récentes"))));
        if (_controller->recents().isEmpty())
            status(pv::tr(QStringLiteral("Il n'y a actuellement aucune recherche récente.")));
        for (const QString &recent : _controller->recents()) {
            _list->addWidget(new SearchLine(recent, QString(), [this, recent] {
                _field->setText(recent);
                _controller->setText(recent);
            }));
        }
        _list->addWidget(heading(pv::tr(QStringLiteral("Accès rapides"))));
        for (const QuickEntry &entry : mobileQuickEntries()) {
            const QString route = QString::fromLatin1(entry.route);
            _list->addWidget(new SearchLine(pv::tr(QString::fromUtf8(entry.label)), QString(),
                                            [this, route] { _controller->openQuick(route); }));
        }
    }
    _list->addStretch(1);
}

} // namespace pv::tags
